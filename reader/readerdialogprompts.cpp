// TReaderDialogPrompts: the reader's real message box and dialogs.
#include "reader/readerdialogprompts.h"

#include "core/printing/pagesprintdialog.h"
#include "reader/aboutform.h"
#include "reader/customsplashform.h"
#include "reader/eb_noteinfoform.h"
#include "reader/inputpebform.h"
#include "ui/modalresult.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>

// Answers the window's questions with real modal dialogs, each method running one box and turning
// its result into the plain value the caller expects. Where a choice can be cancelled, the answer
// is an empty optional or false, so the caller needs no dialog codes. The dialogs built here live
// on the stack with m_window as parent and are gone when the method returns.
void TReaderDialogPrompts::showMessage(MessageKind kind, const QString &text)
{
    ShowMessageBox(kind, text);
}

std::optional<QString> TReaderDialogPrompts::askPassword(const QString &caption, const QString &prompt)
{
    QString typed;
    // Cancelling gives no value at all, which keeps it apart from an empty password that was
    // confirmed.
    if (!InputPassword(typed, caption, prompt, true, m_window))
        return std::nullopt;
    return typed;
}

std::optional<QString> TReaderDialogPrompts::chooseBookFile(TBookFileRequest &request)
{
    QFileDialog dialog(m_window, request.title, request.folder, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt adds this to a typed name without a suffix, so "notes" is looked up as "notes.qbe".
    dialog.setDefaultSuffix(QStringLiteral("qbe"));
    const QStringList filters = dialog.nameFilters();
    // The request counts filters from 1 and the list from 0: index 2 selects filters[1]. An index
    // outside the list leaves the dialog's own first choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Converts back to counting from 1. A filter that is not found gives -1 + 1 = 0, which the
    // range check above ignores the next time. Reached only after a file was chosen, so cancelling
    // leaves the request unchanged.
    request.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return dialog.selectedFiles().first();
}

int TReaderDialogPrompts::showCoverSplash(const QString &title, const QImage &cover, bool fadeIn)
{
    TcustomSplashForm splash(m_window);
    // Must come before exec, which returns only once the splash is closed.
    splash.setBook(title, cover, fadeIn);
    return splash.exec();
}

std::optional<TColor> TReaderDialogPrompts::chooseColor(TColor current)
{
    const QColor chosen = QColorDialog::getColor(colorToQColor(current), m_window);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return qColorToColor(chosen);
}

void TReaderDialogPrompts::showAbout()
{
    TAboutForm about(m_window);
    about.exec();
}

void TReaderDialogPrompts::showDocumentInformation(const TNoteInformation &information)
{
    TEB_NoteInfoForm form(information, m_window);
    form.exec();
}

bool TReaderDialogPrompts::askPrint(QPrinter &printer, int pageCount)
{
    return RunPagesPrintDialog(printer, pageCount, m_window);
}

void TReaderDialogPrompts::askPrinterSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, m_window);
    // The result is not needed: the dialog changes the printer itself when accepted and leaves it
    // alone when cancelled.
    dialog.exec();
}

// A stand-alone eBook here is a program without an extension.
std::optional<QString> TReaderDialogPrompts::chooseEBookProgramFile(const QString &folder, const QString &fileName)
{
    QFileDialog dialog(m_window, QString(), QDir(folder).filePath(fileName), QStringLiteral("eBook Programs (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Keeps Qt's question before an existing file is picked, so the caller receives a name the
    // user agreed to replace.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

bool TReaderDialogPrompts::askOpenLocalFile(const QString &path)
{
    const QString question
        = path + QStringLiteral("\r\n\r\nThis link of the book opens a file on this computer. Open it?");
    // Only the Open button counts as consent; every other result of the box leaves the file
    // unopened.
    return AskTwoChoices(mkConfirmation, question, QString(), QStringLiteral("&Open"), QStringLiteral("Do &Not Open"))
        == mrYes;
}
