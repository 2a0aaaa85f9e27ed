// TOutlineContext: what the outline's command classes share of their window: its tree, document and prompts.
#pragma once

#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/documentview.h"
#include "editor/window/editorprompts.h"
#include "editor/window/editorsettings.h"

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
