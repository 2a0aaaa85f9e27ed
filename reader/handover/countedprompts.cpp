// TCountedPrompts: passes each question on with the count of open ones raised.
#include "reader/handover/countedprompts.h"

// Wraps another set of prompts so that the number of open questions is known at any moment. Each
// override passes its arguments on unchanged inside counted(), which holds m_open one higher until
// the wrapped call is over. When the count falls back to zero, m_allClosed runs.
TCountedPrompts::TCountedPrompts(std::unique_ptr<TReaderPrompts> prompts, std::function<void()> allClosed)
    : m_prompts(std::move(prompts))
    , m_allClosed(std::move(allClosed))
{
}

// The local Open object ties the count to the scope of the call, so it falls again also when ask()
// throws. One template serves questions with and without a result, since returning a void
// expression is allowed.
template <typename Ask> auto TCountedPrompts::counted(Ask ask) -> decltype(ask())
{
    struct Open
    {
        TCountedPrompts &prompts;
        explicit Open(TCountedPrompts &counted)
            : prompts(counted)
        {
            ++prompts.m_open;
        }
        ~Open()
        {
            // A box opened from within another takes m_open from 1 to 2 and back to 1, where
            // nothing is called; the outer one then brings it to 0. An empty m_allClosed is
            // skipped.
            if (--prompts.m_open == 0 && prompts.m_allClosed)
                prompts.m_allClosed();
        }
    } open(*this);
    return ask();
}

void TCountedPrompts::showMessage(MessageKind kind, const QString &text)
{
    counted([&] { m_prompts->showMessage(kind, text); });
}

std::optional<QString> TCountedPrompts::askPassword(const QString &caption, const QString &prompt)
{
    return counted([&] { return m_prompts->askPassword(caption, prompt); });
}

std::optional<QString> TCountedPrompts::chooseBookFile(TBookFileRequest &request)
{
    return counted([&] { return m_prompts->chooseBookFile(request); });
}

int TCountedPrompts::showCoverSplash(const QString &title, const QImage &cover, bool fadeIn)
{
    return counted([&] { return m_prompts->showCoverSplash(title, cover, fadeIn); });
}

std::optional<TColor> TCountedPrompts::chooseColor(TColor current)
{
    return counted([&] { return m_prompts->chooseColor(current); });
}

void TCountedPrompts::showAbout()
{
    counted([&] { m_prompts->showAbout(); });
}

void TCountedPrompts::showDocumentInformation(const TNoteInformation &information)
{
    counted([&] { m_prompts->showDocumentInformation(information); });
}

bool TCountedPrompts::askPrint(QPrinter &printer, int pageCount)
{
    return counted([&] { return m_prompts->askPrint(printer, pageCount); });
}

void TCountedPrompts::askPrinterSetup(QPrinter &printer)
{
    counted([&] { m_prompts->askPrinterSetup(printer); });
}

std::optional<QString> TCountedPrompts::chooseEBookProgramFile(const QString &folder, const QString &fileName)
{
    return counted([&] { return m_prompts->chooseEBookProgramFile(folder, fileName); });
}

bool TCountedPrompts::askOpenLocalFile(const QString &path)
{
    return counted([&] { return m_prompts->askOpenLocalFile(path); });
}
