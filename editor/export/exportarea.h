// TExportArea: the "&File" menu's export, printing and publishing commands.
#pragma once

#include "editor/export/contentexport.h"
#include "editor/export/exportcontext.h"
#include "editor/export/printcommands.h"
#include "editor/export/publishcommand.h"
#include "editor/window/editorarea.h"

// Owns the export, printing and publishing parts and registers their commands as actions; all
// three work on the one context stored here.
class TExportArea : public TEditorArea
{
public:
    explicit TExportArea(TExportContext context);

    void registerActions(TActionRegistry &actions) override;

    TContentExport &contentExport() { return m_contentExport; }
    TPrintCommands &printing() { return m_printing; }
    TPublishCommand &publishing() { return m_publishing; }

private:
    // Must stay the first member: the parts below are constructed with it.
    TExportContext m_context;
    TContentExport m_contentExport;
    TPrintCommands m_printing;
    TPublishCommand m_publishing;
};
