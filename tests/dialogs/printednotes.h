// Short notes printed each on a page of its own, for the tests of the print preview.
#pragma once

#include "core/settings/programsettings.h"
#include "dialogs/itemjoin.h"
#include "dialogs/notesprint.h"
#include "document/outlinedocument.h"
#include "platform/richtext/richdocument.h"
#include "support/notefixtures.h"

#include <QPrinter>
#include <memory>

// One note per name, its name and the lines given as its paragraphs, each on a page of its own.
inline std::shared_ptr<TNotesPrint> printedNotes(
    const QStringList &names, const QStringList &lines = {}, QPageSize::PageSizeId paper = QPageSize::A4)
{
    TOutlineDocument document;
    for (const QString &name : names) {
        TOutlineItem note;
        note.Kind = ItemKind::Note;
        note.Name = name;
        note.ContentStream = NoteFixture::paragraphs(QStringList { name } + lines);
        document.root().appendChild(note);
    }
    RichDocument joined;
    TJoinRequest request;
    request.scope = 1;
    request.forPrinting = true;
    request.separatePages = true;
    const std::vector<TJoinedItem> items = TItemJoin(document, joined).join(request);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(paper));
    return std::make_shared<TNotesPrint>(joined, items, TProgramSettings(), printer, 46086.5);
}
