// TOutlineContext: what the outline's command classes share of their window: its tree, document and prompts.
#pragma once

#include "editor/documentlifecycle.h"
#include "editor/documentview.h"
#include "editor/editorprompts.h"
#include "editor/editorsettings.h"
#include "editor/outlinemodel.h"
#include "editor/outlinetreeview.h"

class TOutlineIcons;

struct TOutlineContext
{
    TOutlineTreeView &tree;
    TDocumentLifecycle &lifecycle;
    TEditorPrompts &prompts;
    TEditorSettings &settings;
    TOutlineIcons &icons;
    // Stores the shown page into its record before records are read as a whole.
    TDocumentView &view;

    TOutlineModel &model() const { return tree.outlineModel(); }
    TOutlineDocument &document() const { return lifecycle.document(); }
    TOutlineNode *focusedNode() const { return tree.focusedNode(); }
    void markModified() const { lifecycle.setIsModified(true); }
};
