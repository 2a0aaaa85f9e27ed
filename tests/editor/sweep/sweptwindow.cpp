// The editor window as the program makes it, and a save read back.
#include "sweptwindow.h"

#include "document/datafilereader.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinemodel.h"
#include "editor/pages/itemheader.h"
#include "editor/search/notetextcache.h"
#include "editor/window/actionregistry.h"
#include "editor/window/documentlifecycle.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "support/sweep/openedwindowcloser.h"
#include "support/sweep/sweepdocument.h"
#include "support/sweep/windowinput.h"
#include "ui/zarnedit.h"
#include "windowdriving.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The reader's host for the file read back: no password, no icons.
class QuietHost : public TDataFileHost
{
public:
    // Answering with nothing instead of asking keeps the read back free of dialogs that would wait
    // for a user.
    std::optional<QString> askFilePassword(const QString &, const QString &) override { return std::nullopt; }
    TOutlineFontRecord defaultOutlineFont() const override { return {}; }
    std::optional<int32_t> appendCustomIcon(const QByteArray &) override { return std::nullopt; }
};

// "Notebook (0) at 0" for each node in outline order.
QStringList outlineLines(const TOutlineNode &root)
{
    QStringList lines;
    // The walk is called on a non-const node, hence the cast; the lambda takes each node as const
    // and changes nothing.
    const_cast<TOutlineNode &>(root).forEachDescendant([&lines](const TOutlineNode &node, int32_t level) {
        lines.append(QStringLiteral("%1 (%2) at %3").arg(node.item.Name).arg(node.item.Kind).arg(level));
    });
    return lines;
}

const TOutlineNode *nodeWithId(const TOutlineNode &root, int32_t id)
{
    // The walk goes on after a match, so the check on found keeps the first node should an id
    // occur twice. The pointer leads into the given tree and is good only as long as that tree
    // lives.
    const TOutlineNode *found = nullptr;
    const_cast<TOutlineNode &>(root).forEachDescendant([&found, id](const TOutlineNode &node, int32_t) {
        if (!found && node.item.Id == id)
            found = &node;
    });
    return found;
}

QString difference(const QString &shown, const QString &read)
{
    // The whole texts are compared but only their first 200 characters are quoted, so two quotes
    // that look alike mean the difference comes later.
    return shown == read
        ? QString()
        : QStringLiteral("the window shows \"%1\", the file holds \"%2\"").arg(shown.left(200), read.left(200));
}

} // namespace

SweptWindow::SweptWindow()
{
    QFile file(m_folder.filePath(QStringLiteral("swept.qbx")));
    if (file.open(QIODevice::WriteOnly))
        file.write(DataFileFixture::dataFile("4.0", SweepDocument::everyKindOfContent()));
    m_fileName = file.fileName();
    // Closed before the controller exists, so the document is completely on disk when the window
    // opens it.
    file.close();
    m_registry = std::make_unique<Registry>(
        std::make_shared<RegistryFile>(m_folder.filePath(QStringLiteral("registry.json"))));
    // The autostart entry lies in the temporary folder too, which keeps the test away from the
    // user's own autostart files.
    m_autostart = std::make_unique<TAutostartEntry>(
        m_folder.filePath(QStringLiteral("QuillboxPro.desktop")), QStringLiteral("/q"));
    // The controller is given the factory, registry and autostart entry, so these are made first.
    // They are also declared before it in the class, so it is destroyed before them.
    m_controller = std::make_unique<TAppController>(TCommandLine({ m_fileName }), m_factory, *m_registry, *m_autostart);
    // The window comes from the controller's deferred start, which needs a running event loop; the
    // wait runs one for up to 10 seconds. On a timeout the test is marked as failed, but the
    // constructor goes on and window() stays null.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_controller->CurrentMainEditor() != nullptr; }, 10000));
    if (MainEditorWindow *made = m_controller->CurrentMainEditor())
        m_window = dynamic_cast<TMainEditor *>(made);
    if (m_window) {
        m_window->show();
        activateAsTheWindowSystemDoes(*m_window);
        // The pointer is tested again at each turn because the window can be deleted while the
        // loop runs, which sets the QPointer to null.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window && m_window->Ready(); }, 10000))
            << "the window is not ready";
    }
}

SweptWindow::~SweptWindow()
{
    // Keys pressed in the sweep may have opened more windows than the first, so all the listed
    // ones are deleted. This happens in the destructor's body, while the controller, the settings
    // and the folder still exist.
    for (TMainEditor *window : TMainEditor::editorWindows())
        delete window;
}

QList<std::pair<QString, QString>> SweptWindow::saveReadsBack(OpenedWindowCloser &closer) const
{
    // Each early return below gives a single check in place of the list, as the later comparisons
    // mean nothing without a saved and readable file.
    QList<std::pair<QString, QString>> checks;
    if (!m_window)
        return { { QStringLiteral("save"), QStringLiteral("the window is gone") } };
    TMainEditor &window = *m_window;
    // A new document (File > New) has no file yet: its Save asks for a name.
    if (!QFileInfo(window.OpenFilename()).isAbsolute())
        return { { QStringLiteral("save: a new document"), QString() } };
    activateAsTheWindowSystemDoes(window);
    QAction &save = window.actions().get("qbaSaveQbxFile");
    closer.pause();
    // Events still waiting are handled first, so that the command's enabled state read next is up
    // to date.
    QCoreApplication::processEvents();
    // A disabled Save counts as saved, without opening the menu. The IsModified() test below still
    // reports a window that holds changes while its Save is disabled.
    const bool saved = !save.isEnabled() || WindowDriving::chooseCommand(window, save);
    closer.resume();
    closer.waitUntilNothingOpen(5000);
    if (!saved)
        return { { QStringLiteral("save"), QStringLiteral("File > Save could not be chosen") } };
    if (window.IsModified())
        return { { QStringLiteral("save"),
            QStringLiteral("the window still holds unsaved changes after File > Save") } };

    // The file is read into a document of its own, so the comparison is with what is on disk and
    // not with what the window keeps in memory.
    QuietHost host;
    TOutlineDocument read;
    const TDataFileLoadResult loaded = LoadDataFile(window.OpenFilename(), host, read);
    if (!loaded.ok)
        return { { QStringLiteral("save"), QStringLiteral("the saved file does not read: ") + loaded.message } };
    const TOutlineDocument &shown = window.lifecycle().document();
    // Names, kinds and levels are compared in outline order, so a moved item shows up as well as a
    // renamed one.
    checks.append({ QStringLiteral("save: the outline"),
        difference(outlineLines(shown.root()).join(QStringLiteral("; ")),
            outlineLines(read.root()).join(QStringLiteral("; "))) });

    const TOutlineNode *focused = window.focusedNode();
    // Looked up by id, since a name need not be unique in the outline.
    const TOutlineNode *stored = focused ? nodeWithId(read.root(), focused->item.Id) : nullptr;
    if (focused && !stored)
        checks.append({ QStringLiteral("save: the focused item"), QStringLiteral("it is not in the file") });
    // Reached with no focused item, or with one the file lacks. Past this point both focused and
    // stored are set, which the lines below rely on.
    if (!stored)
        return checks;
    // The page is tested as well as the kind, because the note page's text belongs to the focused
    // item only when both agree. Plain text is compared, so a change in formatting alone goes
    // unnoticed.
    if (window.shownPage() == window.notePage() && focused->item.Kind == ItemKind::Note) {
        const QString note = window.notePage()->rve()->richDocument().plainText();
        checks.append({ QStringLiteral("save: the note's text"),
            difference(note, NotePlainText(stored->item.ContentFormat, stored->item.ContentStream)) });
    }
    // The texts come from the header's edit boxes and not from the focused node, so an entry typed
    // there that did not reach the document is reported as a difference.
    const TItemHeader &header = *window.PanelDocHeader();
    checks.append(
        { QStringLiteral("save: the item's author"), difference(header.edAuthor->text(), stored->item.Author) });
    checks.append(
        { QStringLiteral("save: the item's keywords"), difference(header.edKeywords->text(), stored->item.Keywords) });
    checks.append({ QStringLiteral("save: the item's comments"),
        difference(header.edComments->toPlainText(), stored->item.Comments) });
    // For a focused item found in the file there are four checks, or five with the text of a shown
    // note.
    return checks;
}
