// TCountedPrompts: the window's prompts, counting the boxes and dialogs open at a time.
#pragma once

#include "reader/readerprompts.h"

#include <functional>
#include <memory>

// Every question goes to the prompts it wraps. While one is open the window waits for its user, and what arrives
// meanwhile (a hand-over from a second start) must wait too: openCount() tells, and allClosed runs each time the
// last open one closes.
class TCountedPrompts : public TReaderPrompts
{
public:
    TCountedPrompts(std::unique_ptr<TReaderPrompts> prompts, std::function<void()> allClosed);

    int openCount() const { return m_open; }

    void showMessage(MessageKind kind, const QString &text) override;
    std::optional<QString> askPassword(const QString &caption, const QString &prompt) override;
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
    // Runs one question with the count raised.
    template <typename Ask> auto counted(Ask ask) -> decltype(ask());

    std::unique_ptr<TReaderPrompts> m_prompts;
    std::function<void()> m_allClosed;
    int m_open = 0;
};
