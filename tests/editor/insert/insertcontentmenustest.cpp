// The note editor's menus that insert phrases and other notes' content: built level by level from the phrases and
// the outlines, only notes and phrases with content insert, each insert one undo step, entries of another window
// hold ids and do nothing once that window is gone.
#include "editor/insert/insertcontentmenus.h"
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "editor/insert/itemhintpicture.h"
#include "editor/phrases/phrasesarea.h"
#include "editor/phrases/phrasespanel.h"
#include "editor/window/actionregistry.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/richtext/fontinfo.h"
#include "support/compressionfixtures.h"
#include "support/rtffixtures.h"
#include "support/rvffixtures.h"
#include "ui/outlineicons.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextTable>
#include <QToolTip>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QWindow>
#include <map>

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

// Two bold paragraphs as a phrase's content.
QByteArray boldParagraphs()
{
    RichViewEdit editor;
    editor.insertText(QStringLiteral("Bold one\r\nBold two"));
    editor.selectAll();
    editor.applyStyleConversion([](const TFontInfo &font) {
        TFontInfo bold = font;
        bold.Style |= RichFontStyle::Bold;
        return bold;
    });
    return editor.saveRvf();
}

QByteArray pngPreview()
{
    QImage preview(24, 12, QImage::Format_RGB32);
    preview.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    preview.save(&buffer, "PNG");
    return png;
}

// The menus reached by a right click in the rich-text editors, as the user works them.
class InsertContentMenusWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        DataFileFixture::Document document = EditorFixture::everyKind();
        document.items[3].preview = pngPreview(); // "Picture"
        document.items[4].preview = pngPreview(); // "Doodle"
        // After "Sketch": a note stored compressed and one stored as RTF, each with a bold word.
        auto packed = EditorFixture::item(1, 8, "Packed", 2, 16);
        packed.contentFormat = 25;
        packed.content = CompressionFixture::compressedContent(boldParagraphs());
        auto styled = EditorFixture::item(1, 9, "Styled", 2, 16);
        styled.contentFormat = 35;
        styled.content = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Plain then {\\b Strong} words\\par}";
        document.items.insert(document.items.begin() + 6, { packed, styled });
        openWindow(writeDataFile(QStringLiteral("insert.qbx"), document));
        TPhraseNode phrase { 0, 0, TPhraseNode::PhraseKind, QStringLiteral("Signature"), boldParagraphs(), {} };
        TPhraseNode folder { 0, 0, TPhraseNode::FolderKind, QStringLiteral("Letters"), RvfFixture::oneParagraph(),
            { phrase } };
        window->phrasesArea().panel().setPhrases({ folder });
        focus(QStringLiteral("Alpha"));
        note().moveCursor(QTextCursor::End);
        note().setFocus();
    }

    RichViewEdit &note() const { return *window->notePage()->rve(); }

    static void closeMenus()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    }

    // A right click at the caret of the editor, then through the menus: Down to each submenu's entry and Right to
    // open it, and on the last entry a click of the mouse with the keys held (or, without a caption, the step).
    void chooseFromContextMenu(RichViewEdit &editor, const QStringList &captions, Qt::KeyboardModifiers held = {},
        std::function<void(QMenu &)> atLast = {}) const
    {
        WindowDriving::whenPopup([captions, held, atLast](QMenu &first) {
            QMenu *menu = &first;
            for (qsizetype at = 0; at < captions.size(); ++at) {
                QAction *entry = WindowDriving::entryCaptioned(menu->actions(), captions[at]);
                if (!entry) {
                    ADD_FAILURE() << "no entry " << captions[at].toStdString();
                    closeMenus();
                    return;
                }
                if (at + 1 == captions.size() && !atLast) {
                    // Through the menu's window, as the window system delivers the click with the keys held.
                    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, held, menu->actionGeometry(entry).center());
                    return;
                }
                if (!WindowDriving::keysReach(*menu, entry)) {
                    ADD_FAILURE() << "the keys do not reach " << captions[at].toStdString();
                    closeMenus();
                    return;
                }
                QTest::keyClick(menu, Qt::Key_Right);
                QMenu *submenu = entry->menu();
                if (!submenu || !QTest::qWaitFor([submenu] { return submenu->isVisible(); }, 2000)) {
                    ADD_FAILURE() << "the submenu " << captions[at].toStdString() << " did not open";
                    closeMenus();
                    return;
                }
                menu = submenu;
            }
            atLast(*menu);
            closeMenus();
        });
        editor.setFocus();
        QApplication::setActiveWindow(window.get());
        WindowDriving::rightClick(*editor.viewport(), editor.cursorRect().center());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QCoreApplication::processEvents();
        WindowDriving::dropWaitingSteps();
    }

    bool boldAt(qsizetype position) const
    {
        QTextCursor cursor(note().document());
        cursor.setPosition(int(position) + 1);
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    }
};

// A phrase from the note's context menu: a folder's own entry inserts the folder's content, a phrase held with Ctrl
// comes as plain paragraphs in the caret's style, and without Ctrl with its formatting.
TEST_F(InsertContentMenusWindowTest, APhraseGoesInWithItsFormattingOrWithCtrlAsPlainParagraphs)
{
    const int hellos = noteText().count(QStringLiteral("Hello"));
    chooseFromContextMenu(note(), { "Insert Common Phrase", "Letters", "Letters" });
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), hellos + 1) << noteText().toStdString();

    chooseFromContextMenu(note(), { "Insert Common Phrase", "Letters", "Signature" }, Qt::ControlModifier);
    const QString text = noteText();
    const qsizetype plain = text.indexOf(QStringLiteral("Bold one"));
    ASSERT_GE(plain, 0) << text.toStdString();
    EXPECT_FALSE(boldAt(plain)) << "plain text";
    EXPECT_TRUE(text.mid(plain).contains(QRegularExpression(QStringLiteral("^Bold one[\\r\\n\\x{2029}]+Bold two"))))
        << "two paragraphs: " << text.mid(plain).toStdString();

    chooseFromContextMenu(note(), { "Insert Common Phrase", "Letters", "Signature" });
    const qsizetype formatted = noteText().lastIndexOf(QStringLiteral("Bold one"));
    ASSERT_GT(formatted, plain);
    EXPECT_TRUE(boldAt(formatted));
}

// "Insert Common Phrase" opens with the navy hint about Ctrl and a separator; each entry's hint is its name.
TEST_F(InsertContentMenusWindowTest, ThePhraseMenuStartsWithTheNavyCtrlLabelAndHintsEachEntry)
{
    QString label;
    bool navy = false;
    bool separator = false;
    QStringList hints;
    chooseFromContextMenu(note(), { "Insert Common Phrase" }, {}, [&](QMenu &menu) {
        const QList<QAction *> entries = menu.actions();
        ASSERT_GE(entries.size(), 3);
        auto *labelEntry = qobject_cast<QWidgetAction *>(entries[0]);
        ASSERT_NE(labelEntry, nullptr);
        auto *text = qobject_cast<QLabel *>(labelEntry->defaultWidget());
        ASSERT_NE(text, nullptr);
        label = text->text();
        const QImage shot = text->grab().toImage();
        for (int y = 0; y < shot.height() && !navy; ++y)
            for (int x = 0; x < shot.width() && !navy; ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                navy = pixel.blue() > 90 && pixel.red() < 60 && pixel.green() < 60;
            }
        separator = entries[1]->isSeparator();
        for (QAction *entry : entries.mid(2))
            hints << entry->toolTip();
    });
    EXPECT_EQ(label, QStringLiteral("Hold down CTRL to insert phrase as plain text"));
    EXPECT_TRUE(navy) << "the label is drawn in navy";
    EXPECT_TRUE(separator);
    EXPECT_EQ(hints, QStringList { QStringLiteral("Letters") });
}

// Another note's content from the note's menu, from the phrase editor's menu, into a table cell, and from the
// outline of another window; an image's entry shows its preview beside its text as its hint.
TEST_F(InsertContentMenusWindowTest, AnotherNotesContentGoesWhereTheCaretIs)
{
    const int hellos = noteText().count(QStringLiteral("Hello"));
    chooseFromContextMenu(note(), { "Insert Content From Other Note", "Notebook", "Beta" });
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), hellos + 1);
    note().undo();
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), hellos) << "one undo step";

    QString hint;
    chooseFromContextMenu(note(), { "Insert Content From Other Note", "Notebook" }, {}, [&hint](QMenu &notebook) {
        QAction *picture = WindowDriving::entryCaptioned(notebook.actions(), QStringLiteral("Picture"));
        ASSERT_NE(picture, nullptr);
        const QPoint at = notebook.actionGeometry(picture).center();
        QTest::mouseMove(&notebook, at);
        QHelpEvent help(QEvent::ToolTip, at, notebook.mapToGlobal(at));
        QCoreApplication::sendEvent(&notebook, &help);
        hint = QToolTip::text();
    });
    EXPECT_TRUE(hint.contains(QStringLiteral("<img"))) << hint.left(200).toStdString();

    RichViewEdit &phraseEditor = window->phrasesArea().panel().editor();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowPanelCommons")));
    window->phrasesArea().panel().tree().setCurrentItem(window->phrasesArea().panel().tree().topLevelItem(0));
    phraseEditor.moveCursor(QTextCursor::End);
    chooseFromContextMenu(phraseEditor, { "Insert Content From Other Note", "Notebook", "Beta" });
    EXPECT_EQ(phraseEditor.toPlainText().count(QStringLiteral("Hello")), 2) << phraseEditor.toPlainText().toStdString();

    note().setFocus();
    ASSERT_TRUE(note().insertTable(1, 2));
    chooseFromContextMenu(note(), { "Insert Content From Other Note", "Notebook", "Beta" });
    QTextTable *table = note().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
    cell.setPosition(table->cellAt(0, 0).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    EXPECT_TRUE(cell.selectedText().contains(QStringLiteral("Hello"))) << "into the cell";

    TMainEditor other(settings, &prompts);
    other.show();
    DataFileFixture::Document otherDocument = EditorFixture::everyKind();
    otherDocument.items[1].name = QStringLiteral("Elsewhere");
    ASSERT_TRUE(other.OpenFile(writeDataFile(QStringLiteral("other.qbx"), otherDocument)));
    note().moveCursor(QTextCursor::End);
    const int before = noteText().count(QStringLiteral("Hello"));
    chooseFromContextMenu(note(), { "From Other Window", "Notebook", "Elsewhere" });
    EXPECT_EQ(noteText().count(QStringLiteral("Hello")), before + 1);
}

// In "Insert Common Phrase" a folder shows the outline's picture 184 and a phrase its picture 16.
TEST_F(InsertContentMenusWindowTest, ThePhraseMenuShowsTheFolderAndPhrasePictures)
{
    const auto pictureOf = [](const QAction *entry, const QImage &expected) {
        return entry ? entry->icon().pixmap(expected.size()).toImage().convertToFormat(expected.format()) : QImage();
    };
    const QImage folder = window->icons().treeImage(184);
    const QImage phrase = window->icons().treeImage(16);
    ASSERT_NE(folder, phrase);
    QImage letters;
    QImage signature;
    chooseFromContextMenu(note(), { "Insert Common Phrase", "Letters" }, {}, [&](QMenu &menu) {
        letters = pictureOf(menu.menuAction(), folder);
        signature = pictureOf(WindowDriving::entryCaptioned(menu.actions(), QStringLiteral("Signature")), phrase);
    });
    EXPECT_EQ(letters, folder);
    EXPECT_EQ(signature, phrase);
}

// A note stored compressed and a note stored as RTF, chosen from the note's menu, arrive with their formatting.
TEST_F(InsertContentMenusWindowTest, CompressedAndRtfNotesChosenFromTheMenuArriveWithTheirFormatting)
{
    chooseFromContextMenu(note(), { "Insert Content From Other Note", "Notebook", "Packed" });
    const qsizetype packed = noteText().indexOf(QStringLiteral("Bold one"));
    ASSERT_GE(packed, 0) << noteText().toStdString();
    EXPECT_TRUE(boldAt(packed));
    EXPECT_TRUE(noteText().mid(packed).contains(QStringLiteral("Bold two")));

    note().moveCursor(QTextCursor::End);
    chooseFromContextMenu(note(), { "Insert Content From Other Note", "Notebook", "Styled" });
    const qsizetype strong = noteText().indexOf(QStringLiteral("Strong"));
    ASSERT_GE(strong, 0) << noteText().toStdString();
    EXPECT_TRUE(boldAt(strong));
    EXPECT_FALSE(boldAt(noteText().indexOf(QStringLiteral("Plain then"))));
}

// With this window the program's only editor window, "From Other Window" opens with nothing in it.
TEST_F(InsertContentMenusWindowTest, FromOtherWindowOffersNothingWhileThisWindowIsAlone)
{
    bool opened = false;
    QStringList entries;
    chooseFromContextMenu(note(), { "From Other Window" }, {}, [&](QMenu &menu) {
        opened = true;
        for (const QAction *entry : menu.actions())
            entries << entry->text();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(entries.isEmpty()) << entries.join(QLatin1Char(',')).toStdString();
}

// The picture a hint's rich text shows, decoded from the text.
QImage hintPicture(const QString &hint)
{
    const QRegularExpression source(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    const QRegularExpressionMatch found = source.match(hint);
    return found.hasMatch() ? QImage::fromData(QByteArray::fromBase64(found.captured(1).toLatin1()), "PNG") : QImage();
}

// Whether the picture shows unchanged somewhere in the shot.
bool shows(const QImage &shot, const QImage &picture)
{
    const QImage seen = shot.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + wanted.height() <= seen.height(); ++top)
        for (int left = 0; left + wanted.width() <= seen.width(); ++left)
            if (seen.copy(left, top, wanted.width(), wanted.height()) == wanted)
                return true;
    return false;
}

// The pixels of the picture's region that differ from its top-left pixel, the cleared background.
int drawnPixels(const QImage &picture, const QRect &region)
{
    const QRgb background = picture.pixel(0, 0);
    int drawn = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            drawn += picture.pixel(x, y) != background ? 1 : 0;
    return drawn;
}

// The mouse moved onto the entry and resting there. A menu takes no notice of the mouse until it has moved a few
// times or away from where it was when the menu opened, so it moves within the entry as a hand does.
void hover(QMenu &menu, const QAction &entry)
{
    const QPoint centre = menu.actionGeometry(const_cast<QAction *>(&entry)).center();
    int step = 0;
    do
        QTest::mouseMove(&menu, centre + QPoint(step % 3 - 1, 0));
    while (menu.activeAction() != &entry && ++step < 10);
    EXPECT_EQ(menu.activeAction(), &entry) << entry.text().toStdString();
}

QWidget *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}

// Resting on an entry of "Insert Content From Other Note" shows its hint once the mouse stays there: a note's
// name, type and date drawn in a picture of 165 x 64, an image's and a painting's beside their preview in a
// picture 115 wider and 30 higher than the preview, and the name alone for the other kinds.
TEST_F(InsertContentMenusWindowTest, EachEntryHintsWhatItsItemIs)
{
    const QString added = Delphi::FormatDateTime(QStringLiteral("c"), node(QStringLiteral("Alpha"))->item.Created);
    const QStringList alphaLines { QStringLiteral("Name: \tAlpha"), QStringLiteral("Type: \tQuillbox Rich Text"),
        QStringLiteral("Added: \t") + added };
    const QSize previewHint = QSize(24, 12) + ItemHintPicture::PreviewExtra;
    struct Shown
    {
        QString hint;
        QImage tip;
    };
    std::map<QString, Shown> shown;
    chooseFromContextMenu(note(), { "Insert Content From Other Note", "Notebook" }, {}, [&](QMenu &notebook) {
        for (const char *name : { "Alpha", "Picture", "Doodle", "Sketch" }) {
            QAction *entry = WindowDriving::entryCaptioned(notebook.actions(), QString::fromLatin1(name));
            ASSERT_NE(entry, nullptr) << name;
            const QString before = QToolTip::text();
            hover(notebook, *entry);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return shownToolTip() && QToolTip::text() != before && !QToolTip::text().isEmpty(); }, 5000))
                << name << ": no hint showed";
            QCoreApplication::processEvents();
            shown[QString::fromLatin1(name)] = { QToolTip::text(), shownToolTip()->grab().toImage() };
        }
    });

    const QImage alpha = hintPicture(shown[QStringLiteral("Alpha")].hint);
    ASSERT_EQ(alpha.size(), ItemHintPicture::NoteSize);
    EXPECT_EQ(alpha, ItemHintPicture::ofNote(alphaLines, QToolTip::font(), QToolTip::palette())) << "its three lines";
    const QRect inside = alpha.rect().adjusted(
        ItemHintPicture::Margin, ItemHintPicture::Margin, -ItemHintPicture::Margin, -ItemHintPicture::Margin);
    EXPECT_GT(drawnPixels(alpha, inside), 0);
    EXPECT_EQ(drawnPixels(alpha, alpha.rect()), drawnPixels(alpha, inside)) << "nothing in the margin";
    EXPECT_TRUE(shows(shown[QStringLiteral("Alpha")].tip, alpha)) << "the tip shows the picture";

    for (const char *name : { "Picture", "Doodle" }) {
        SCOPED_TRACE(name);
        const QImage hint = hintPicture(shown[QString::fromLatin1(name)].hint);
        ASSERT_EQ(hint.size(), previewHint);
        EXPECT_EQ(
            hint.copy(ItemHintPicture::Margin, ItemHintPicture::Margin, 24, 12).convertToFormat(QImage::Format_RGB32),
            QImage::fromData(pngPreview()).convertToFormat(QImage::Format_RGB32))
            << "the preview at (5, 5)";
        const int textLeft = ItemHintPicture::Margin + 24 + ItemHintPicture::TextGap;
        EXPECT_GT(drawnPixels(hint, QRect(textLeft, ItemHintPicture::TextTop, hint.width() - textLeft, 20)), 0)
            << "the text right of the preview";
        EXPECT_EQ(drawnPixels(hint, QRect(textLeft, 0, hint.width() - textLeft, ItemHintPicture::TextTop)), 0)
            << "and no higher";
        EXPECT_TRUE(shows(shown[QString::fromLatin1(name)].tip, hint)) << "the tip shows the picture";
    }
    EXPECT_NE(hintPicture(shown[QStringLiteral("Picture")].hint), hintPicture(shown[QStringLiteral("Doodle")].hint))
        << "each names its own item";
    EXPECT_EQ(shown[QStringLiteral("Sketch")].hint, QStringLiteral("Sketch")) << "a drawing's hint is its name";
}

// While a drawing is shown the phrase editor's menus insert nothing: no note's content and no phrase.
TEST_F(InsertContentMenusWindowTest, WhileADrawingIsShownTheMenusInsertNothing)
{
    clickItemRow(QStringLiteral("Sketch"));
    ASSERT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Sketch")));
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, window->actions().get("qbaShowPanelCommons")));
    QTreeWidget &tree = window->phrasesArea().panel().tree();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(0)).center());
    RichViewEdit &phraseEditor = window->phrasesArea().panel().editor();
    const QString before = phraseEditor.toPlainText();
    ASSERT_FALSE(before.isEmpty()) << "the folder's own text";
    phraseEditor.moveCursor(QTextCursor::End);
    chooseFromContextMenu(phraseEditor, { "Insert Content From Other Note", "Notebook", "Beta" });
    chooseFromContextMenu(phraseEditor, { "Insert Common Phrase", "Letters", "Signature" });
    EXPECT_EQ(phraseEditor.toPlainText(), before);
}

} // namespace
