// Opening a file from the files explorer.
#include "editor/files/explorerfileopening.h"

#include "editor/files/filesprompts.h"

#include <QFileInfo>

namespace {

// Sends a file to an editor window or to the desktop, chosen by its extension alone. While
// askWhereToOpenFile is set, both ways ask first through the same remembered prompt; otherwise
// they go straight on. The opening itself is done by the callbacks of the context.
QString question(const QString &fileName, const char *text)
{
    return fileName + QStringLiteral("\r\n\r\n") + QString::fromLatin1(text);
}

} // namespace

TExplorerFileOpening::TExplorerFileOpening(TExplorerOpeningContext context)
    : m_context(std::move(context))
{
}

bool TExplorerFileOpening::IsEditorFile(const QString &fileName)
{
    // Only the part after the last dot counts: "notes.old.RTF" gives "rtf" and is an editor file.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("qbp") || suffix == QLatin1String("rtf") || suffix == QLatin1String("qbx")
        || suffix == QLatin1String("rvf");
}

void TExplorerFileOpening::open(const QString &fileName)
{
    if (IsEditorFile(fileName))
        openDataFile(fileName);
    else
        openOtherFile(fileName);
}

void TExplorerFileOpening::openOtherFile(const QString &fileName)
{
    if (m_context.askWhereToOpenFile) {
        const ModalResult answer = m_context.prompts.askRemembered(m_context.askWhereToOpenFile,
            question(fileName, "Would you like to open this file with it's associated application?"),
            { QStringLiteral("&Open"), QStringLiteral("Do &Not Open"), QStringLiteral("&Cancel") });
        // "Do Not Open" and "Cancel" end alike here, as anything but yes opens nothing.
        if (answer != mrYes)
            return;
    }
    const QString failure = m_context.openWithDesktop(fileName);
    if (!failure.isEmpty())
        m_context.showError(fileName + QStringLiteral("\r\n\r\n") + failure);
}

// The answer is kept for the time the question is no longer asked ("Don't show this again.").
void TExplorerFileOpening::openDataFile(const QString &fileName)
{
    // With the question turned off, the answer kept from earlier decides.
    bool inNewWindow = m_context.openFileInNewWindow;
    if (m_context.askWhereToOpenFile) {
        const ModalResult answer = m_context.prompts.askRemembered(m_context.askWhereToOpenFile,
            question(fileName, "Would you like to open the file in this Quillbox window?"),
            { QStringLiteral("&This Window"), QStringLiteral("&New Window"), QStringLiteral("&Cancel") });
        // Cancelling leaves the kept window choice untouched, so it cannot become the silent
        // default.
        if (answer != mrYes && answer != mrNo)
            return;
        inNewWindow = answer == mrNo;
        // The member is a reference, so this writes the controller's own flag and the choice
        // outlasts this object.
        m_context.openFileInNewWindow = inNewWindow;
    }
    if (inNewWindow)
        m_context.openInNewWindow(fileName);
    else
        m_context.openInThisWindow(fileName);
}
