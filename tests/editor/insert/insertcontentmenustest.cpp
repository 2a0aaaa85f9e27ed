// The note editor's menus that insert phrases and other notes' content: built level by level from the phrases and
// the outlines, only notes and phrases with content insert, each insert one undo step, entries of another window
// hold ids and do nothing once that window is gone.
#include "editor/insert/insertcontentmenus.h"
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/phrases/phrasespanel.h"
#include "editor/window/actionregistry.h"
#include "support/compressionfixtures.h"
#include "support/rtffixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace {

class InsertContentMenusTest : public EditorWindowTest
{
protected:
    // The every-kind document with a compressed note "Packed" and an RTF note "Styled" in the notebook.
    static DataFileFixture::Document document()
    {
        DataFileFixture::Document document = EditorFixture::everyKind();
        auto packed = EditorFixture::item(1, 8, "Packed", 2, 16);
        packed.contentFormat = 25;
        packed.content = CompressionFixture::compressedContent(RvfFixture::oneParagraph());
        auto styled = EditorFixture::item(1, 9, "Styled", 2, 16);
        styled.contentFormat = 35;
        styled.content = RtfFixture::styledText();
        document.items.insert(document.items.begin() + 6, { packed, styled });
        return document;
    }

    void SetUp() override { openWindow(writeDataFile(QStringLiteral("insert.qbx"), document())); }

    TInsertContentMenus &menus() const { return window->insertContentMenus(); }
    RichViewEdit &note() const { return *window->notePage()->rve(); }

    // The menu's entries, "-" for a separator and "[name]" for a submenu.
    static QStringList texts(const QMenu &menu)
    {
        QStringList texts;
        for (const QAction *entry : menu.actions())
            texts << (entry->isSeparator() ? QStringLiteral("-")
                    : entry->menu()        ? QStringLiteral("[%1]").arg(entry->text())
                                           : entry->text());
        return texts;
    }

    // Opens the submenu of that caption as the user would, which fills it.
    static QMenu &open(const QMenu &menu, const QString &caption)
    {
        for (QAction *entry : menu.actions())
            if (entry->text() == caption && entry->menu()) {
                auto *submenu = entry->menu<QMenu *>();
                emit submenu->aboutToShow();
                return *submenu;
            }
        ADD_FAILURE() << "no submenu " << caption.toStdString();
        return const_cast<QMenu &>(menu);
    }

    static void click(const QMenu &menu, const QString &caption)
    {
        for (QAction *entry : menu.actions())
            if (entry->text() == caption) {
                entry->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << caption.toStdString();
    }
};

TEST_F(InsertContentMenusTest, TheOtherNoteMenuMirrorsTheOutlineAndOnlyNotesInsert)
{
    QMenu menu;
    menus().fillOtherNoteMenu(menu, note());
    EXPECT_EQ(texts(menu), (QStringList { "[Notebook]", "Empty" }));
    QMenu &notebook = open(menu, QStringLiteral("Notebook"));
    EXPECT_EQ(texts(notebook), (QStringList { "Alpha", "Beta", "Picture", "Doodle", "Sketch", "Packed", "Styled" }));
    const QString before = noteText();
    click(notebook, QStringLiteral("Picture"));
    click(menu, QStringLiteral("Empty"));
    EXPECT_EQ(noteText(), before);
}

TEST_F(InsertContentMenusTest, CompressedAndRtfNotesGoInAtTheCaretEachAsOneUndoStep)
{
    QMenu menu;
    menus().fillOtherNoteMenu(menu, note());
    QMenu &notebook = open(menu, QStringLiteral("Notebook"));
    const QString before = noteText();
    click(notebook, QStringLiteral("Packed"));
    const QString withPacked = noteText();
    EXPECT_EQ(withPacked.count(QStringLiteral("Hello")), before.count(QStringLiteral("Hello")) + 1)
        << withPacked.toStdString();
    click(notebook, QStringLiteral("Styled"));
    EXPECT_GT(noteText().size(), withPacked.size());
    note().undo();
    EXPECT_EQ(noteText(), withPacked);
    note().undo();
    EXPECT_EQ(noteText(), before);
}

TEST_F(InsertContentMenusTest, PhrasesInsertFromTheirFoldersAndLeaveTheClipboardAlone)
{
    TPhraseNode hello { 0, 0, TPhraseNode::PhraseKind, QStringLiteral("Hi & bye"), RvfFixture::oneParagraph(), {} };
    TPhraseNode folder { 0, 0, TPhraseNode::FolderKind, QStringLiteral("Greetings"), RvfFixture::oneParagraph(),
        { hello } };
    TPhraseNode empty { 0, 0, TPhraseNode::PhraseKind, QStringLiteral("Nothing"), {}, {} };
    window->phrasesArea().panel().setPhrases({ folder, empty });
    QApplication::clipboard()->setText(QStringLiteral("kept"));

    QMenu menu;
    menus().fillPhrasesMenu(menu, note());
    EXPECT_EQ(texts(menu), (QStringList { "", "-", "[Greetings]", "Nothing" }));
    QMenu &greetings = open(menu, QStringLiteral("Greetings"));
    EXPECT_EQ(texts(greetings), (QStringList { "Greetings", "-", "Hi && bye" }));
    const int before = noteText().count(QStringLiteral("Hello"));
    click(greetings, QStringLiteral("Hi && bye"));
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), before + 1);
    click(greetings, QStringLiteral("Greetings")); // a folder with content inserts too
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), before + 2);
    const QString withPhrases = noteText();
    click(menu, QStringLiteral("Nothing"));
    EXPECT_EQ(noteText(), withPhrases);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST_F(InsertContentMenusTest, TheOtherWindowMenuIsEmptyAloneAndItsEntriesDieWithThatWindow)
{
    QMenu menu;
    menus().fillOtherWindowMenu(menu, note());
    EXPECT_TRUE(menu.actions().isEmpty());

    auto other = std::make_unique<TMainEditor>(settings, &prompts);
    other->show();
    ASSERT_TRUE(other->OpenFile(writeDataFile(QStringLiteral("other.qbx"), EditorFixture::everyKind())));
    menus().fillOtherWindowMenu(menu, note());
    EXPECT_EQ(texts(menu), (QStringList { "[Notebook]", "Empty" }));
    QMenu &notebook = open(menu, QStringLiteral("Notebook"));
    const QString before = noteText();
    click(notebook, QStringLiteral("Alpha"));
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), before.count(QStringLiteral("Hello")) + 1);

    const QString withAlpha = noteText();
    other.reset();
    click(notebook, QStringLiteral("Alpha"));
    EXPECT_EQ(noteText(), withAlpha);
}

// The note editor's and the phrase editor's context menus end with the three menus; the note's menu stays when
// live spelling stops.
TEST_F(InsertContentMenusTest, BothRichTextEditorsContextMenusCarryTheThreeMenus)
{
    window->spellingArea().setSpellAsYouType(true);
    window->spellingArea().setSpellAsYouType(false);
    for (RichViewEdit *editor : { &note(), &window->phrasesArea().panel().editor() }) {
        emit editor->customContextMenuRequested(QPoint(5, 5));
        QMenu *popup = nullptr;
        for (QMenu *menu : editor->findChildren<QMenu *>())
            if (menu->isVisible())
                popup = menu;
        ASSERT_NE(popup, nullptr) << editor->objectName().toStdString();
        const QStringList entries = texts(*popup);
        // The three together, after the editor's own entries (the note's style menus may follow them).
        const qsizetype first = entries.indexOf(QStringLiteral("[Insert Common Phrase]"));
        ASSERT_GT(first, 0);
        EXPECT_EQ(entries.mid(first, 3),
            (QStringList { "[Insert Common Phrase]", "[Insert Content From Other Note]", "[From Other Window]" }));
        popup->close();
        QCoreApplication::processEvents();
    }
}

// The two commands no menu holds take the note from their data (an item id) and insert it where the keyboard is.
TEST_F(InsertContentMenusTest, TheTwoContentCommandsInsertTheNoteTheirDataNamesAtTheFocusedCaret)
{
    QAction &thisWindow = window->actions().get("qbaInsertContentToRVEFromNode");
    QAction &otherWindow = window->actions().get("qbaInsert2ndContentToRVEFromNode");
    for (const QAction *command : { &thisWindow, &otherWindow }) {
        EXPECT_EQ(command->text(), QStringLiteral("Content"));
        EXPECT_EQ(window->actions().category(command->objectName().toStdString()), QStringLiteral("RVE Insert"));
        EXPECT_TRUE(WindowDriving::menuPathTo(*window, *command).isEmpty()) << "no menu holds it";
    }
    window->activateWindow();
    note().setFocus();
    ASSERT_TRUE(note().hasFocus());
    const QString before = noteText();
    thisWindow.trigger();
    EXPECT_EQ(noteText(), before) << "without a note in its data";
    thisWindow.setData(node(QStringLiteral("Packed"))->item.Id);
    thisWindow.trigger();
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), before.count(QStringLiteral("Hello")) + 1);
    note().undo();
    EXPECT_EQ(noteText(), before) << "one undo step";
    thisWindow.setData(node(QStringLiteral("Picture"))->item.Id);
    thisWindow.trigger();
    EXPECT_EQ(noteText(), before) << "only notes insert";

    // The other window's outline: its own ids, nothing while there is no other window or the outline has the
    // focus.
    otherWindow.setData(node(QStringLiteral("Packed"))->item.Id);
    otherWindow.trigger();
    EXPECT_EQ(noteText(), before);
    auto other = std::make_unique<TMainEditor>(settings, &prompts);
    other->show();
    ASSERT_TRUE(other->OpenFile(writeDataFile(QStringLiteral("other.qbx"), EditorFixture::everyKind())));
    window->activateWindow();
    note().setFocus();
    otherWindow.trigger();
    EXPECT_EQ(noteText(), before) << "the other window has no item of that id";
    otherWindow.setData(node(QStringLiteral("Alpha"))->item.Id);
    window->vst()->setFocus();
    otherWindow.trigger();
    EXPECT_EQ(noteText(), before) << "the outline has the focus";
    note().setFocus();
    otherWindow.trigger();
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), before.count(QStringLiteral("Hello")) + 1);
}

} // namespace
