// TPagesArea: the commands of the page area around the shown item.
#pragma once

#include "editor/window/editorarea.h"

class TItemHeader;
class TzarnTabset;

// The item header's size and the document tabs' scrolling.
class TPagesArea : public TEditorArea
{
public:
    TPagesArea(TItemHeader &header, TzarnTabset &documentTabs);

    void registerActions(TActionRegistry &actions) override;
    void updateActions(TActionRegistry &actions, const TEditorState &state) override;

private:
    TItemHeader &m_header;
    TzarnTabset &m_documentTabs;
};
