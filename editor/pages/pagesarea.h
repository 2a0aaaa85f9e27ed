// TPagesArea: the commands of the page area around the shown item: the item header's size.
#pragma once

#include "editor/window/editorarea.h"

class TItemHeader;

class TPagesArea : public TEditorArea
{
public:
    explicit TPagesArea(TItemHeader &header);

    void registerActions(TActionRegistry &actions) override;

private:
    TItemHeader &m_header;
};
