// TEditorArea: one area of the editor window, bringing its own commands and side panels.
#pragma once

class TActionRegistry;
class TPanelRegistry;
struct TEditorState;

// The window keeps a list of areas; each registers its commands and panels once and sets its commands' checks
// and captions in every update pass, after the registry has applied each command's enabling rule.
struct TEditorArea
{
    virtual ~TEditorArea() = default;
    virtual void registerActions(TActionRegistry &actions) = 0;
    virtual void registerPanels(TPanelRegistry &) { }
    virtual void updateActions(TActionRegistry &, const TEditorState &) { }
};
