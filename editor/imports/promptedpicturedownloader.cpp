// TPromptedPictureDownloader: pasted HTML's web pictures fetched by the window's download dialog.
#include "editor/imports/promptedpicturedownloader.h"

#include "editor/tools/toolsarea.h"

TPromptedPictureDownloader::TPromptedPictureDownloader(
    TToolsPrompts &prompts, std::function<AbstractRegistry *()> registry)
    : m_prompts(prompts)
    , m_registry(std::move(registry))
{
}

bool TPromptedPictureDownloader::download(const QStringList &entries, const QString &cacheFolder)
{
    return m_prompts.downloadUrls({ entries, cacheFolder, true, m_registry() }).has_value();
}
