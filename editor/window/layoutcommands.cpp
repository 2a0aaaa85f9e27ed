// TLayoutCommands: saving, opening and applying window layouts.
#include "editor/window/layoutcommands.h"

#include "dialogs/layoutentries.h"
#include "editor/window/actionregistry.h"
#include "platform/programfolder/programfolder.h"

#include <QFileInfo>

namespace {

const QString UntitledLayout = QStringLiteral("Untitled.qbw");

} // namespace

TLayoutCommands::TLayoutCommands(TLayoutContext context)
    : m_context(std::move(context))
{
}

void TLayoutCommands::registerActions(TActionRegistry &actions)
{
    using When = TEnabledWhen;
    // The lambdas keep this pointer, so the object has to outlive the registered actions.
    actions.add({ "qbaSaveCurrentLayout", "Save Current Layout", {}, When::Always, "view", "", "0267" },
        [this] { qbaSaveCurrentLayoutExecute(); });
    actions.add({ "qbaSaveLayoutAs", "Save Current Layout As...", {}, When::Always, "view" },
        [this] { qbaSaveLayoutAsExecute(); });
    actions.add({ "qbaOpenLayout", "Open an Existing Layout", {}, When::Always, "view", "", "0268" },
        [this] { qbaOpenLayoutExecute(); });
    actions.add(
        { "qbaChooseLayout", "Choose a Layout...", {}, When::Always, "view" }, [this] { qbaChooseLayoutExecute(); });
}

QString TLayoutCommands::SaveLayout(const QString &fileName) const
{
    return writeWindowLayoutFile(fileName, m_context.capture(), !m_context.startMaximized);
}

QString TLayoutCommands::LoadLayout(const QString &fileName) const
{
    // The layout is applied only when one was read, so a failed read leaves the window as it was.
    const TLayoutFileRead read = readWindowLayoutFile(fileName, { m_context.storeColumns });
    if (read.layout)
        m_context.apply(*read.layout);
    return read.error;
}

void TLayoutCommands::saveCurrentLayoutFile() const
{
    // With no path to write to, nothing is saved; an error text from SaveLayout is dropped.
    if (const std::optional<QString> path = currentLayoutWritePath(m_context.folder))
        SaveLayout(*path);
}

// The window's own file can be read from one place and written to another, so both paths are ruled
// out. Paths are made absolute first, so a relative name is recognised too; that comparison minds
// case, unlike the one with UntitledLayout.
bool TLayoutCommands::isNamedLayout(const QString &fileName) const
{
    if (fileName.isEmpty() || fileName.compare(UntitledLayout, Qt::CaseInsensitive) == 0)
        return false;
    const QString canonical = QFileInfo(fileName).absoluteFilePath();
    for (const std::optional<QString> &own :
        { currentLayoutReadPath(m_context.folder), currentLayoutWritePath(m_context.folder) })
        if (own && QFileInfo(*own).absoluteFilePath() == canonical)
            return false;
    return true;
}

QString TLayoutCommands::layoutsFolder() const
{
    // The file name is only there to get a full path; its folder is kept and the name dropped.
    // Without a path to write to, the result is empty.
    const std::optional<QString> folder = layoutWritePath(m_context.folder, QStringLiteral("x.qbw"));
    return folder ? QFileInfo(*folder).absolutePath() : QString();
}

void TLayoutCommands::qbaSaveCurrentLayoutExecute()
{
    const QString current = m_context.currentLayoutFileName();
    // With no layout the user named there is nothing to overwrite, so the command turns into the
    // one that asks for a file.
    if (!isNamedLayout(current)) {
        qbaSaveLayoutAsExecute();
        return;
    }
    if (const QString error = SaveLayout(current); !error.isEmpty()) {
        m_context.prompts.showLayoutError(current + QStringLiteral("\n\n") + error);
        return;
    }
    m_context.addRecentLayout(current);
}

namespace {

// The label and its pattern are parted by a bar; the save and open dialogs share this filter.
const QString LayoutFilter = QStringLiteral("Quillbox Window Layout(*.qbw)|*.qbw");
const QString LayoutExtension = QStringLiteral("qbw");

} // namespace

TFileDialogRequest layoutSaveDialog(const QString &startFolder)
{
    TFileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save Layout");
    request.initialFolder = startFolder;
    request.defaultExtension = LayoutExtension;
    request.filter = LayoutFilter;
    return request;
}

TFileDialogRequest layoutOpenDialog(const QString &startFolder)
{
    TFileDialogRequest request;
    request.title = QStringLiteral("Zarn Quillbox Pro - Open a Quillbox Window Layout");
    request.initialFolder = startFolder;
    request.defaultExtension = LayoutExtension;
    request.filter = LayoutFilter;
    return request;
}

void TLayoutCommands::qbaSaveLayoutAsExecute()
{
    const QString current = m_context.currentLayoutFileName();
    // Starts beside the current layout if the user named one: D:/Work/a.qbw starts in D:/Work.
    // Otherwise it starts in the layouts folder.
    const QString start = isNamedLayout(current) ? QFileInfo(current).absolutePath() : layoutsFolder();
    const QString chosen = m_context.prompts.askLayoutFileToSave(start);
    if (chosen.isEmpty())
        return;
    if (const QString error = SaveLayout(chosen); !error.isEmpty()) {
        // After a failed write no layout is current, so the next plain save asks for a file again.
        m_context.setCurrentLayoutFileName(UntitledLayout);
        m_context.prompts.showLayoutError(chosen + QStringLiteral("\n\n") + error);
        return;
    }
    m_context.setCurrentLayoutFileName(chosen);
    m_context.addRecentLayout(chosen);
}

void TLayoutCommands::qbaOpenLayoutExecute()
{
    // The folder that readPath finds comes first; layoutsFolder, taken from the write path, is the
    // fallback.
    const QString chosen = m_context.prompts.askLayoutFileToOpen(
        m_context.folder.readPath(QStringLiteral("Layouts")).value_or(layoutsFolder()));
    if (chosen.isEmpty())
        return;
    if (const QString error = LoadLayout(chosen); !error.isEmpty()) {
        m_context.prompts.showLayoutError(error);
        return;
    }
    // Reached only without an error, so an unreadable file leaves the current name and the recent
    // list alone.
    m_context.setCurrentLayoutFileName(chosen);
    m_context.addRecentLayout(chosen);
}

// Cancelling returns false before anything is stored. Otherwise the start-up setting is stored
// first, then the layout's name, and the layout itself is loaded only for the command; at start-up
// just the name is set here.
bool TLayoutCommands::qbaChooseLayoutExecute(bool fromCommand)
{
    TLayoutChooserRequest request;
    request.layouts = ReadLayoutEntries(m_context.folder);
    request.currentLayoutFileName = m_context.currentLayoutFileName();
    // Without the callback the setting counts as off.
    request.showAtStartup = m_context.showChooserAtStartup && m_context.showChooserAtStartup();
    request.fromCommand = fromCommand;
    const std::optional<TLayoutChoice> choice = m_context.prompts.chooseLayout(request);
    if (!choice)
        return false;
    if (m_context.setShowChooserAtStartup)
        m_context.setShowChooserAtStartup(choice->showAtStartup);
    // OK with no layout chosen still counts as a choice: the setting above is already stored, and
    // the current layout stays.
    if (choice->layoutFileName.isEmpty())
        return true;
    m_context.setCurrentLayoutFileName(choice->layoutFileName);
    if (!fromCommand)
        return true;
    if (const QString error = LoadLayout(choice->layoutFileName); !error.isEmpty()) {
        m_context.prompts.showLayoutError(error);
        return true;
    }
    m_context.addRecentLayout(choice->layoutFileName);
    return true;
}
