// TReaderPrompts: the boxes and dialogs through which the reader's window asks and tells its user.
#pragma once

#include "core/messages/messageboxes.h"
#include "platform/graphics/color.h"
#include "reader/noteinformation.h"

#include <QImage>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// What the Open dialog is opened with, and the filter chosen in it.
struct TBookFileRequest
{
    QString title;
    QString folder;
    QString filter;
    int filterIndex = 1; // from 1
};

// The window talks to the user only through this interface, so tests can answer in its place.
class TReaderPrompts
{
public:
    virtual ~TReaderPrompts() = default;

    virtual void showMessage(MessageKind kind, const QString &text) = 0;
    // InputPassword: the typed text, or nothing when the user cancels.
    virtual std::optional<QString> askPassword(const QString &caption, const QString &prompt) = 0;
    // The Open dialog: the chosen file, or nothing; request.filterIndex becomes the filter chosen.
    virtual std::optional<QString> chooseBookFile(TBookFileRequest &request) = 0;
    // The cover splash, shown modally over the window with the book's title and cover: its modal result
    // (1 "&Open...", 2 "&Close").
    virtual int showCoverSplash(const QString &title, const QImage &cover, bool fadeIn) = 0;
    // The full colour dialog opened on the colour: the chosen colour, or nothing when the user cancels.
    virtual std::optional<TColor> chooseColor(TColor current) = 0;
    // The About box, shown modally.
    virtual void showAbout() = 0;
    // The document information dialog, shown modally.
    virtual void showDocumentInformation(const TNoteInformation &information) = 0;
    // The print dialog for pages 1..pageCount, preset to all of them (no selection choice), which sets the
    // printer; false on Cancel.
    virtual bool askPrint(QPrinter &printer, int pageCount) = 0;
    // The printer set-up dialog, which sets the printer.
    virtual void askPrinterSetup(QPrinter &printer) = 0;
    // The Save dialog of "Save as an EXE...", in the folder with the proposed name: the chosen file, or nothing.
    virtual std::optional<QString> chooseEBookProgramFile(const QString &folder, const QString &fileName) = 0;
    // A book link names a file or folder on this computer: true when the user wants it opened.
    virtual bool askOpenLocalFile(const QString &path) = 0;
};
