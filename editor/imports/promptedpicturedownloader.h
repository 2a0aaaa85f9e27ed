// TPromptedPictureDownloader: pasted HTML's web pictures fetched by the window's download dialog.
#pragma once

#include "dialogs/html/rvhtmlimporter.h"

#include <functional>

class AbstractRegistry;
struct TToolsPrompts;

class TPromptedPictureDownloader : public THtmlPictureDownloader
{
public:
    TPromptedPictureDownloader(TToolsPrompts &prompts, std::function<AbstractRegistry *()> registry);

    // The dialog in automatic mode; true when it finished every picture.
    bool download(const QStringList &entries, const QString &cacheFolder) override;

private:
    TToolsPrompts &m_prompts;
    std::function<AbstractRegistry *()> m_registry;
};
