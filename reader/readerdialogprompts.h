// TReaderDialogPrompts: the reader's real message box and dialogs.
#pragma once

#include "reader/readerprompts.h"

// The real boxes and dialogs, owned by the window they belong to.
class TReaderDialogPrompts : public TReaderPrompts
{
public:
    explicit TReaderDialogPrompts(QWidget *window)
        : m_window(window)
    {
    }

    void showMessage(MessageKind kind, const QString &text) override;
    std::optional<QString> askPassword(const QString &caption, const QString &prompt) override;
    // The request goes both ways: it sets up the dialog, and its filterIndex is rewritten when a
    // file is chosen.
    std::optional<QString> chooseBookFile(TBookFileRequest &request) override;
    int showCoverSplash(const QString &title, const QImage &cover, bool fadeIn) override;
    std::optional<TColor> chooseColor(TColor current) override;
    void showAbout() override;
    void showDocumentInformation(const TNoteInformation &information) override;
    bool askPrint(QPrinter &printer, int pageCount) override;
    void askPrinterSetup(QPrinter &printer) override;
    std::optional<QString> chooseEBookProgramFile(const QString &folder, const QString &fileName) override;
    bool askOpenLocalFile(const QString &path) override;

private:
    // Borrowed, not owned: nothing here deletes it. It serves as parent of the dialogs, so it has
    // to live at least as long as this object is asked to show any.
    QWidget *m_window;
};
