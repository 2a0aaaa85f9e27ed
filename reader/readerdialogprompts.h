// TReaderDialogPrompts: the reader's real message box, password dialog and Open dialog.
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
    std::optional<QString> chooseBookFile(TBookFileRequest &request) override;
    int showCoverSplash(const QString &title, const QImage &cover, bool fadeIn) override;
    std::optional<TColor> chooseColor(TColor current) override;
    void showAbout() override;
    void showDocumentInformation(const TNoteInformation &information) override;

private:
    QWidget *m_window;
};
