// THelpArea: the commands of the "&Help" menu: help topics, the maker's web site and the about box.
#pragma once

#include "core/utils/makeraddress.h"
#include "editor/window/editorarea.h"

#include <QString>

struct TAboutRequest;

// How the help commands reach the user; the window's prompts open pages and the about box, tests record them.
struct THelpPrompts
{
    virtual ~THelpPrompts() = default;
    virtual void showHelpTopic(const QString &topic) = 0;
    virtual void openAddress(const QString &address) = 0;
    virtual void showAbout(const TAboutRequest &request) = 0;
};

class THelpArea : public TEditorArea
{
public:
    // The maker's web site: the build's own unless given; empty, "Zarn Online" is not shown.
    explicit THelpArea(THelpPrompts &prompts, const QString &makerAddress = MakerWebAddress());

    void registerActions(TActionRegistry &actions) override;

private:
    THelpPrompts &m_prompts;
    QString m_makerAddress;
};
