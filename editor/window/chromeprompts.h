// TChromePrompts: the dialogs of the window's frame commands: help pages, the about box, the settings dialog, the
// layout files and chooser, the toolbar customizer, the tools' statistics, backup and screen capture, the drawing
// commands' text and hyperlink forms, the hyperlink dialog, the Paste-As dialog, the note's font and paragraph
// dialogs, the board's and paintings' forms, the spelling, thesaurus and spelling-options dialogs, the
// flag-marker dialog and the icon library, the search panel's item chooser, and the files explorer's questions and
// folder chooser.
#pragma once

#include "editor/board/boardprompts.h"
#include "editor/drawing/drawingprompts.h"
#include "editor/files/filesprompts.h"
#include "editor/format/formattingprompts.h"
#include "editor/imports/importsprompts.h"
#include "editor/links/hyperlinksarea.h"
#include "editor/marks/itemmarksprompts.h"
#include "editor/search/searcharea.h"
#include "editor/spelling/spellingarea.h"
#include "editor/table/tableprompts.h"
#include "editor/tools/toolsarea.h"
#include "editor/window/chromearea.h"
#include "editor/window/helparea.h"
#include "editor/window/layoutcommands.h"
#include "editor/window/settingsarea.h"

struct TChromePrompts : THelpPrompts,
                        TSettingsPrompts,
                        TLayoutPrompts,
                        TToolbarPrompts,
                        TToolsPrompts,
                        TDrawingPrompts,
                        TLinksPrompts,
                        TImportsPrompts,
                        TFormattingPrompts,
                        TBoardPrompts,
                        TSpellingPrompts,
                        TTablePrompts,
                        TItemMarksPrompts,
                        TSearchPrompts,
                        TFilesPrompts
{
};
