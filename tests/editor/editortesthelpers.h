// Helpers of the editor window tests: fixture data files on disk and a shown window with scripted prompts.
#pragma once

#include "document/outlinedocument.h"
#include "editor/note/notepage.h"
#include "editor/outline/outlinemodel.h"
#include "editor/outline/outlinetreeview.h"
#include "editor/table/tablepanel.h"
#include "editor/window/documentlifecycle.h"
#include "editor/window/maineditor.h"
#include "editor/window/passwordcommands.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "scriptedprompts.h"
#include "support/datafilefixtures.h"
#include "support/rvffixtures.h"
#include "windowdriving.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTextTable>
#include <memory>

namespace EditorFixture {

inline DataFileFixture::Item item(uint32_t depth, uint32_t id, const char *name, uint32_t kind, uint32_t icon)
{
    DataFileFixture::Item item;
    item.depth = depth;
    item.id = id;
    item.name = QString::fromLatin1(name);
    item.kind = kind;
    item.imageIndex = icon;
    return item;
}

// A 4.0 document with every item kind: notebook "Notebook" (expanded) holding the notes "Alpha" and "Beta" (our
// RVF), the image "Picture", the painting "Doodle" and the drawing "Sketch"; then the empty notebook "Empty".
// "Beta" is focused.
inline DataFileFixture::Document everyKind()
{
    DataFileFixture::Document document;
    auto notebook = item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    notebook.content = "board bytes";
    auto alpha = item(1, 2, "Alpha", 2, 16);
    alpha.content = RvfFixture::oneParagraph();
    auto beta = item(1, 3, "Beta", 2, 16);
    beta.content = RvfFixture::oneParagraph();
    auto picture = item(1, 4, "Picture", 3, 183);
    picture.content = "image bytes";
    picture.imageFormat = 2;
    auto doodle = item(1, 5, "Doodle", 4, 182);
    doodle.content = "painting bytes";
    auto sketch = item(1, 6, "Sketch", 5, 181);
    sketch.content = "drawing bytes";
    sketch.preview = "preview bytes";
    document.items = { notebook, alpha, beta, picture, doodle, sketch, item(0, 7, "Empty", 0, 0) };
    document.focusedId = 3;
    return document;
}

} // namespace EditorFixture

// A click on a table cell at the start of its text, the note scrolled to it first as the user scrolls.
inline void clickTableCell(RichViewEdit &editor, QTextTable *part, int row, int column)
{
    const QTextCursor cell = part->cellAt(row, column).firstCursorPosition();
    QScrollBar &bar = *editor.verticalScrollBar();
    for (int turn = 0; turn < 4 && !editor.viewport()->rect().contains(editor.cursorRect(cell)); ++turn) {
        bar.setValue(bar.value() + editor.cursorRect(cell).center().y() - editor.viewport()->height() / 2);
        QCoreApplication::processEvents();
    }
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(cell).center());
}

// The Table panel shown as the user shows it, from the View menu; null when it does not show.
inline TTablePanel *showTablePanel(TMainEditor &window)
{
    if (!WindowDriving::chooseCommand(window, *window.action(QStringLiteral("qbaShowPanelTableProps"))))
        return nullptr;
    QCoreApplication::processEvents();
    auto *panel = window.findChild<TTablePanel *>();
    return panel && panel->isVisible() ? panel : nullptr;
}

class EditorWindowTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    TEditorSettings settings;
    std::unique_ptr<TMainEditor> window;

    QString path(const QString &name) const { return folder.filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString writeDataFile(
        const QString &name, const DataFileFixture::Document &document, const char *version = "4.0") const
    {
        return writeFile(name, DataFileFixture::dataFile(version, document));
    }

    QByteArray readFile(const QString &fileName) const
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TMainEditor &showWindow()
    {
        window = std::make_unique<TMainEditor>(settings, &prompts);
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    // A shown window with the file opened as the Open command opens it.
    TMainEditor &openWindow(const QString &fileName)
    {
        showWindow();
        EXPECT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        return *window;
    }

    // The document with every kind of item, saved by a window under the file password "key"; the window stays.
    QString writeProtectedFile(const QString &name)
    {
        const QString fileName = writeDataFile(name, EditorFixture::everyKind());
        openWindow(fileName);
        prompts.newPasswords = { QStringLiteral("key") };
        window->passwords().qbaSetFilePasswordExecute();
        EXPECT_TRUE(window->lifecycle().qbaSaveQbxFileExecute());
        return fileName;
    }
    TOutlineDocument &document() const { return window->lifecycle().document(); }

    TOutlineNode *node(const QString &name) const
    {
        TOutlineNode *found = nullptr;
        document().root().forEachDescendant([&](TOutlineNode &node, int32_t) {
            if (node.item.Name == name)
                found = &node;
        });
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    void focus(const QString &name) const { window->vst()->focusNode(node(name)); }

    // The item shown as the user shows it: a click on its row in the outline.
    void clickItemRow(const QString &name) const
    {
        TOutlineTreeView &tree = *window->vst();
        const QModelIndex index = window->outlineModel().indexOf(node(name));
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
        QCoreApplication::processEvents();
    }

    // Runs the window's command as a menu click does: after the update pass, and only when it is enabled.
    void trigger(const char *name) const
    {
        QAction *command = window->action(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        window->updateActions();
        ASSERT_TRUE(command->isEnabled()) << name;
        command->trigger();
    }

    QString noteText() const { return window->notePage()->document().plainText(); }

    void typeIntoNote(const QString &text) const
    {
        QTextCursor cursor = window->notePage()->rve()->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
};
