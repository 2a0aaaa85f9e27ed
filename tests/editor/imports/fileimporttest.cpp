// Importing files as outline items: the outline files of TreePad and KeyNote, text in its encodings, and each
// import filter chosen in the real open dialog of the window's "Import File..." (other answers scripted).
#include "editor/imports/fileimport.h"
#include "core/settings/programsettings.h"
#include "dialogs/html/htmlpicturesource.h"
#include "document/outlinefilereader.h"
#include "document/outlineitem.h"
#include "editor/board/notebookpage.h"
#include "editor/imports/importsarea.h"
#include "editor/links/hyperlinklistarea.h"
#include "editor/links/hyperlinkrows.h"
#include "editor/links/hyperlinkspanel.h"
#include "editor/marks/anchorsarea.h"
#include "editor/marks/markslistview.h"
#include "editor/window/windowprompts.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscapemodel.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/listinfo.h"
#include "platform/richtext/richformat.h"
#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richtableprops.h"
#include "platform/richtext/richviewedit.h"
#include "realfiledialogprompts.h"
#include "support/drawingfixtures.h"
#include "support/outlinefilefixtures.h"
#include "support/rtffixtures.h"
#include "support/testoutput.h"
#include "windowdriving.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using OutlineFileFixture::Node;

// Flattens the nodes into one string, so a single comparison checks their count, their order and
// all three fields. No nodes give an empty string, which the KeyNote case that starts with "%%"
// relies on. The name goes in first and later arg() calls would fill a marker inside it, so node
// names here must hold no "%1"-like text.
QString described(const std::vector<TImportedNode> &nodes)
{
    QStringList parts;
    for (const TImportedNode &node : nodes)
        parts << QStringLiteral("%1@%2[%3]").arg(node.name).arg(node.level).arg(node.content);
    return parts.join(QLatin1Char(' '));
}

// The outline below the root as "name(child child)" in order.
QString shape(const TOutlineNode &parent)
{
    QStringList parts;
    // Goes down depth first. L0 holding L1 and L1b, with L2 below L1, comes out as "L0(L1(L2)
    // L1b)".
    for (const auto &child : parent.children()) {
        QString part = child->item.Name;
        // A node without children gets no parentheses, so "Empty" in an expected string means a
        // node with nothing below it.
        if (!child->children().empty())
            part += QLatin1Char('(') + shape(*child) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(OutlineFileReader, TreePadNodesKeepTheirLevelsAndTheLastLineIsRead)
{
    const QByteArray file = OutlineFileFixture::treePad(
        {
            { "Top", "0", { "first line", "second line" } },
            { "Child", "1", { "see idnode://Top\\x and IDNODE://top\\ again" } },
            { "Grandchild", "2", {} },
            { "Back", "1", { "b" } },
            { "Last", "0", { "the very end" } },
        },
        false);
    EXPECT_EQ(described(TOutlineFileReader::readTreePad(file)),
        QStringLiteral("Top@0[first line\r\nsecond line] Child@1[see \\x and \\ again] Grandchild@2[] "
                       "Back@1[b] Last@0[the very end]"));

    // A node cut off by the end of the file keeps what it has; a level that is no number is 0.
    EXPECT_EQ(described(TOutlineFileReader::readTreePad("<node>\r\nCut\r\n99999999999\r\ntext")),
        QStringLiteral("Cut@0[text]"));
    // Input without a node gives an empty list rather than one empty node. The window test for
    // "empty.hjt" meets the same situation and expects a message naming the file.
    EXPECT_TRUE(TOutlineFileReader::readTreePad("no nodes here").empty());
}

// KeyNote names lose their ampersands but keep the spaces round them, so "A && B" becomes "A  B"
// with two spaces. RTF and plain content both pass through as text at this stage; the choice of
// note format comes later, when the nodes become items.
TEST(OutlineFileReader, KeyNoteNodesTakeTheirNamesLevelsAndContent)
{
    const std::vector<Node> nodes = {
        { "A && B", "0", { "{\\rtf1 link idnode://A\\ here}" } },
        { "Child", "1", { "plain", "text" } },
    };
    EXPECT_EQ(described(TOutlineFileReader::readKeyNote(OutlineFileFixture::keyNote(nodes))),
        QStringLiteral("A  B@0[{\\rtf1 link \\ here}] Child@1[plain\r\ntext]"));
    EXPECT_EQ(described(TOutlineFileReader::readKeyNote(OutlineFileFixture::keyNote(nodes, false))),
        QStringLiteral("A  B@0[{\\rtf1 link \\ here}] Child@1[plain\r\ntext]"))
        << "without \"%%\" the last line is read too";
    // The marker comes first here, so the well-formed node after it must be ignored and the result
    // is empty.
    EXPECT_EQ(described(TOutlineFileReader::readKeyNote("%%\r\nND=After\r\n%:\r\nx\r\n")), QString())
        << "nothing after \"%%\"";
    // The second node begins at "%+" and has no label lines of its own. It keeps level 2 from the
    // node before but gets an empty name, hence "@2[two]".
    EXPECT_EQ(described(TOutlineFileReader::readKeyNote("nn=A && B\r\nlv=2\r\n%:\r\none\r\n%+\r\n%:\r\ntwo")),
        QStringLiteral("A  B@2[one] @2[two]"))
        << "labels in any case; the name is used once, the level kept";
}

TEST(FileImportText, EachFilterDecodesItsEncoding)
{
    // Each row pairs raw bytes with the filter chosen and the text they must give. A byte order
    // mark outweighs the filter: the row with the UTF-8 mark is read under the ANSI filter and
    // still gives "ok" without stray characters in front.
    const struct
    {
        const char *what;
        // Rows with zero bytes pass their size to QByteArray, because its constructor from a plain
        // C string stops at the first zero. "a\0b" with size 3 would otherwise arrive as one byte
        // and the odd-size case would test nothing.
        QByteArray bytes;
        int filter;
        QString text;
    } cases[] = {
        { "UTF-16LE with a mark", QByteArray("\xFF\xFEH\0\xE9\0", 6), ifTextAutodetect, QStringLiteral("H\u00E9") },
        { "UTF-16BE after FE FF", QByteArray("\xFE\xFF\0H\0\xE9", 6), ifTextAutodetect, QStringLiteral("H\u00E9") },
        { "UTF-16LE found by its zero bytes", QByteArray("a\0b\0c\0", 6), ifTextAutodetect, QStringLiteral("abc") },
        { "odd size is no UTF-16", QByteArray("a\0b", 3), ifTextAutodetect, QString::fromLatin1("a\0b", 3) },
        { "UTF-8", "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80", ifTextAutodetect, QStringLiteral("Grüß 😀") },
        { "UTF-8 with its mark", "\xEF\xBB\xBFok", ifAnsiText, QStringLiteral("ok") },
        { "CP-1252", "\x80 caf\xE9", ifAnsiText, QStringLiteral("€ café") },
        { "Unicode filter without a mark", QByteArray("O\0K\0", 4), ifUnicodeText, QStringLiteral("OK") },
        { "OEM", "\x82t\x82 \xC9\xCD\xBB", ifOemText, QStringLiteral("été ╔═╗") },
    };
    for (const auto &entry : cases) {
        // Names the row in the failure output, since all rows share the one comparison below.
        SCOPED_TRACE(entry.what);
        EXPECT_EQ(TFileImport::decodedText(entry.bytes, entry.filter), entry.text);
    }
}

namespace {

bool hourglassShown()
{
    // The override cursor is null when none is set, so the pointer is tested before its shape is
    // read. An ordinary cursor set on a widget does not count here.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Also notes whether the hourglass was up while each message was shown.
class ImportPrompts : public RealFileDialogPrompts
{
public:
    // Gets one entry for each showMessage call, in call order, so an entry can be matched with the
    // message at the same place in the messages list.
    std::vector<bool> messagesUnderHourglass;
    void showMessage(TMessageKind kind, const QString &text, const QString &topic = {}) override
    {
        // Noted before the call goes on to the base class, so the value is the cursor state the
        // import code left at the moment it asked for the message.
        messagesUnderHourglass.push_back(hourglassShown());
        RealFileDialogPrompts::showMessage(kind, text, topic);
    }
};

// Runs the main window with real file dialogs and recorded messages. The window is a member of the
// base class while the prompts are a member of this one, and C++ destroys derived members first.
// Without the reset in TearDown the window would outlive the prompts it points to.
class FileImportWindowTest : public EditorWindowTest
{
protected:
    // Stands for the fixture's own scripted prompts in this window.
    ImportPrompts prompts;

    // Replaces the base fixture's SetUp without calling it, so the window, its prompts and its
    // open document are all made here.
    void SetUp() override
    {
        window = std::make_unique<TMainEditor>(settings, &prompts);
        // The parent can be set only now: the window needs the prompts in its constructor, and the
        // prompts need the finished window.
        prompts.parent = window.get();
        window->show();
        QCoreApplication::processEvents();
        // The fixture document holds the notebook "Notebook" with Alpha, Beta, Picture, Doodle and
        // Sketch, followed by "Empty" at the top level. The tests use these names for focusing and
        // for expected shapes.
        const QString fileName = writeDataFile(QStringLiteral("imports.qbx"), EditorFixture::everyKind());
        ASSERT_TRUE(window->OpenFile(fileName));
        // Tests that save and reopen read this name back through OpenFilename().
        window->setOpenFilename(fileName);
    }
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }

    // "Import File..." chosen from the window's menu; in the open dialog the filter picked with the keys on its
    // list and the files' names typed.
    void import(const QStringList &files, int filter)
    {
        // Set up before the command is chosen, because a modal dialog keeps the caller waiting
        // until it closes and the step has to run inside that wait. Files and filter are captured
        // by value, so the step does not depend on the caller's variables.
        WindowDriving::whenModal<QFileDialog>([files, filter](QFileDialog &dialog) {
            // "fileTypeCombo" is the object name inside Qt's own file dialog. A native dialog has
            // no such child, and the check below would then fail.
            auto *filters = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(filters, nullptr);
            filters->setFocus();
            // The dialog opens on the filter used last, so Home first brings the list to a known
            // place.
            QTest::keyClick(filters, Qt::Key_Home);
            // Filters count from 1, the first entry in the list. Filter 1 needs no key press and
            // filter 3 needs two presses of Down.
            for (int step = 1; step < filter; ++step)
                QTest::keyClick(filters, Qt::Key_Down);
            // The list of files must not be empty, as constFirst() has no value to return then.
            QString typed = files.constFirst();
            // Several names are typed the way Qt's dialog reads them, each in quotes with a space
            // between: "a.rtf" "b.rtf". A single name goes in bare.
            if (files.size() > 1)
                typed = QLatin1Char('"') + files.join(QStringLiteral("\" \"")) + QLatin1Char('"');
            WindowDriving::typeFileNameAndAccept(dialog, typed);
        });
        window->activateWindow();
        // Brings the actions up to date with the present focus before the command is looked for in
        // the menu.
        window->updateActions();
        // Requests pile up over the whole test, so the count before the command is kept and the
        // check at the end looks for exactly one more. A failed ASSERT in this helper leaves the
        // helper but not the test that called it.
        const size_t asked = prompts.fileRequests.size();
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaImportFile"))));
        WindowDriving::dropWaitingSteps();
        EXPECT_EQ(prompts.fileRequests.size(), asked + 1);
    }
    QString shown() const { return window->notePage()->rve()->toPlainText(); }
    TOutlineNode *focused() const { return window->vst()->focusedNode(); }
    // Whether the outline shows its in-place name editor.
    bool nameBeingEdited() const
    {
        // Pending events run first, since opening or closing the name editor may still be waiting
        // in the queue.
        QCoreApplication::processEvents();
        const QList<QLineEdit *> editors = window->vst()->viewport()->findChildren<QLineEdit *>();
        // Visibility is tested rather than mere presence, because Qt hides a closed item editor
        // and deletes it later. Such a leftover would otherwise count as a name being edited.
        return std::any_of(editors.begin(), editors.end(), [](const QLineEdit *editor) { return editor->isVisible(); });
    }
};

} // namespace

TEST_F(FileImportWindowTest, EachFilterMakesAnItemOfItsKind)
{
    // The page is written as windows-1252 bytes and says so in its meta tag, so "Café" in the note
    // proves that the tag was followed. The picture's address has "%20" where the folder on disk
    // has a space.
    const QString html = writeFile(QStringLiteral("My Page.html"),
        "<html><head><meta charset=\"windows-1252\"><title>t</title></head><body><h1>Caf\xE9</h1>"
        "<img src=\"My%20Page_files/a.png\" alt=\"pic\"></body></html>");
    QDir(folder.path()).mkpath(QStringLiteral("My Page_files"));
    writeFile(QStringLiteral("My Page_files/a.png"), RvfFixture::tinyPng());
    const struct
    {
        const char *what;
        QString file;
        int filter;
        int32_t kind;
        // The row for RTF has an empty text, which any note contains, so that row checks name,
        // kind and icon but not content. The drawing's row skips the text check through its kind.
        const char *text; // the start of the shown note
    } cases[] = {
        { "RTF", writeFile(QStringLiteral("styled.rtf"), RtfFixture::styledText()), ifRtf, 2, "" },
        { "note template", writeFile(QStringLiteral("template.qbp"), RvfFixture::oneParagraph()), ifNoteTemplate, 2,
            "Hello" },
        { "drawing", writeFile(QStringLiteral("sketch.qbd"), drawingfixtures::rectDrawing()), ifDrawing, 5, "" },
        { "text", writeFile(QStringLiteral("plain.txt"), "Line one\r\nLine two"), ifTextAutodetect, 2, "Line one" },
        { "ANSI text", writeFile(QStringLiteral("ansi.txt"), "\x80 caf\xE9"), ifAnsiText, 2, "€ café" },
        { "Unicode text", writeFile(QStringLiteral("wide.txt"), QByteArray("O\0K\0", 4)), ifUnicodeText, 2, "OK" },
        { "OEM text", writeFile(QStringLiteral("oem.txt"), "\x82t\x82 \xC9\xCD\xBB"), ifOemText, 2, "été ╔═╗" },
        { "HTML", html, ifHtml, 2, "Café" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        // An import moves the focus to the new item, so the notebook is focused again before each
        // file. Otherwise the second file would be imported with a note focused, and would go to
        // the top level.
        focus(QStringLiteral("Notebook"));
        import({ entry.file }, entry.filter);
        TOutlineNode *added = focused();
        ASSERT_NE(added, nullptr);
        // completeBaseName() drops just the last suffix, so "My Page.html" gives "My Page" with
        // its space kept.
        EXPECT_EQ(added->item.Name, QFileInfo(entry.file).completeBaseName());
        EXPECT_EQ(added->item.Kind, entry.kind);
        EXPECT_EQ(added->item.ImageIndex, entry.kind == 5 ? 181 : 16);
        EXPECT_EQ(added->parent(), node(QStringLiteral("Notebook"))) << "under the focused notebook";
        EXPECT_TRUE(nameBeingEdited()) << "one file's name is open for editing";
        if (entry.kind == 2)
            EXPECT_TRUE(shown().contains(QString::fromUtf8(entry.text))) << shown().toStdString();
        EXPECT_TRUE(prompts.messages.empty());
    }
    EXPECT_EQ(prompts.fileRequests.back().title, QStringLiteral("Zarn Quillbox Pro - Import a file into Outline"));
    EXPECT_TRUE(prompts.fileRequests.back().multiple);
    // A request records what was offered when the dialog opened, before the keys were pressed. The
    // last request belongs to the HTML file, so it shows the OEM filter picked for the file before
    // it.
    EXPECT_EQ(prompts.fileRequests.back().filterIndex, ifOemText) << "the filter chosen last is offered";
    // Both paths are made canonical, so a temporary folder reached through a symbolic link
    // compares equal to its real path.
    EXPECT_EQ(QDir(prompts.fileRequests.back().initialFolder).canonicalPath(), QDir(folder.path()).canonicalPath())
        << "the folder of the file chosen last is offered";
    // The HTML page, shown last, read its picture from its own folder ("%20" decoded).
    const RichContent content = window->notePage()->rve()->richDocument().content();
    // The bytes are compared with the file's own, so the invalid-picture graphic put in for an
    // unreadable file would not pass.
    bool picture = false;
    for (const RichContentItem &item : content.items)
        picture
            = picture || (item.kind == RichItemKind::Picture && item.object->picture.bytes == RvfFixture::tinyPng());
    EXPECT_TRUE(picture);
}

// The bad file stands between two good ones. The count and the last name together show that the
// failure neither stops the files after it nor leaves an empty item behind.
TEST_F(FileImportWindowTest, SeveralFilesGoTogetherAndOneThatDoesNotReadIsNamed)
{
    const QString good = writeFile(QStringLiteral("good.rtf"), RtfFixture::styledText());
    const QString bad = writeFile(QStringLiteral("bad.rtf"), "this is not RTF");
    const QString other = writeFile(QStringLiteral("other.rtf"), RtfFixture::unicodeText());
    focus(QStringLiteral("Beta"));
    // Kept as a number because the document changes during the import; two of the three files must
    // add to it.
    const int topLevel = int(document().root().children().size());
    import({ good, bad, other }, ifRtf);
    EXPECT_EQ(int(document().root().children().size()), topLevel + 2) << "a focused note sends them to the top level";
    EXPECT_EQ(document().root().children().back()->item.Name, QStringLiteral("other"));
    EXPECT_FALSE(nameBeingEdited()) << "several files: no name is edited";
    // Asserted, not just expected, because the next lines read messages[0].
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("bad.rtf")));
    EXPECT_FALSE(prompts.messages[0].contains(QStringLiteral("good.rtf")));
    EXPECT_TRUE(window->IsModified());
}

// Covers how node levels turn into parents and children, which format each node's content gets and
// which card looks the new items take. The same window then imports a KeyNote file and a file
// without nodes, so the later checks see the items of the earlier imports.
TEST_F(FileImportWindowTest, OutlineFilesBecomeASubtreeAtTheEndOfTheTopLevel)
{
    // Levels 0, 1, 2, 1, 0 go down twice, back up once and back to the top, which gives "L0(L1(L2)
    // L1b) L0b". L0 holds RTF and L1 plain text, so one file shows both outcomes for the format.
    const QString treePad = writeFile(QStringLiteral("tree.hjt"),
        OutlineFileFixture::treePad({
            { "L0", "0", { "{\\rtf1\\ansi RTF text}" } },
            { "L1", "1", { "plain text" } },
            { "L2", "2", {} },
            { "L1b", "1", {} },
            { "L0b", "0", {} },
        }));
    // The window's board makes its new cards in these looks; an imported node's card takes them.
    CellDefaults &cards = window->boardPage()->board().Defaults;
    // The reference points into the board itself, so these lines change the defaults that the
    // import then reads. They have to come before the import, as the looks are compared with the
    // finished items.
    cards.Width = 140;
    cards.Height = 60;
    cards.TitleColor = 0xFF336699;
    cards.HasShadow = true;
    cards.ShadowBlur = 4;
    focus(QStringLiteral("Beta"));
    import({ treePad }, ifTreePad);
    // Beta was focused inside the notebook, yet the nodes land after "Empty" at the top level:
    // outline files do not go under the focused notebook.
    EXPECT_EQ(shape(document().root()),
        QStringLiteral("Notebook(Alpha Beta Picture Doodle Sketch) Empty L0(L1(L2) L1b) L0b"));
    // Of all the imported nodes the first one gets the focus, which is why the note shown below is
    // that of L0.
    EXPECT_EQ(focused()->item.Name, QStringLiteral("L0"));
    EXPECT_EQ(node(QStringLiteral("L0"))->item.ContentFormat, ContentFormat::Rtf);
    EXPECT_EQ(node(QStringLiteral("L1"))->item.ContentFormat, ContentFormat::RichText)
        << "text that is not RTF becomes a plain-text note";
    EXPECT_EQ(shown(), QStringLiteral("RTF text"));
    // One node with content and one without, so an empty node is shown to get the same fields as a
    // filled one.
    for (const char *name : { "L0", "L2" }) {
        SCOPED_TRACE(name);
        const TOutlineItem &record = node(QString::fromLatin1(name))->item;
        EXPECT_EQ(record.Created, 0.0) << "another program's node has no creation date";
        EXPECT_EQ(record.Kind, 2);
        EXPECT_EQ(record.ImageIndex, 16);
        EXPECT_EQ(record.CardWidth, 140);
        EXPECT_EQ(record.CardHeight, 60);
        EXPECT_EQ(record.CardTitleBackColor, 0xFF336699u);
        EXPECT_EQ(record.CardShadowShown, 1);
        EXPECT_EQ(record.ShadowBlur, 4);
        // The body colour and border width were not set above, so they are compared with whatever
        // the board holds rather than with fixed numbers.
        EXPECT_EQ(record.CardBackColor, cards.BodyColor);
        EXPECT_EQ(record.CardBorderWidth, cards.BorderWidth);
        EXPECT_EQ(record.FontColor, NoItemFontColor);
    }
    focus(QStringLiteral("L1"));
    EXPECT_EQ(shown(), QStringLiteral("plain text"));

    // "Deep" has level 3 right after a node of level 0. It becomes a direct child, and no nodes
    // are made up for the skipped levels 1 and 2.
    const QString keyNote = writeFile(QStringLiteral("notes.knt"),
        OutlineFileFixture::keyNote({ { "A && B", "0", { "x" } }, { "Deep", "3", { "y" } } }));
    import({ keyNote }, ifKeyNote);
    EXPECT_TRUE(shape(document().root()).endsWith(QStringLiteral("L0b A  B(Deep)")))
        << "a level more than one deeper makes a child";

    import({ writeFile(QStringLiteral("empty.hjt"), "nothing") }, ifTreePad);
    // Messages are gathered over the whole test, so a count of one also proves that the two
    // imports before this one gave none.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("empty.hjt")));
}

// Rules shown by the rows: a listed extension is matched in either case, the chosen filter stays
// when it lists the extension itself, and an unknown or missing extension leaves the choice alone,
// even a choice of 0. So "plain.txt" is autodetected under RTF but stays OEM text when that was
// chosen.
TEST(FileImportFilter, AFileIsReadByItsExtensionWhenTheChosenFilterDoesNotListIt)
{
    const struct
    {
        const char *file;
        int chosen;
        // The filter that must be used for reading, which may differ from the one chosen.
        int read;
    } cases[] = {
        { "page.html", ifRtf, ifHtml },
        { "page.HTM", ifRtf, ifHtml },
        { "plain.txt", ifRtf, ifTextAutodetect },
        { "plain.txt", ifOemText, ifOemText },
        { "tree.hjt", ifTextAutodetect, ifTreePad },
        { "sketch.qbd", ifRtf, ifDrawing },
        { "letter.rtf", ifHtml, ifRtf },
        { "notes.doc", ifRtf, ifRtf },
        { "notes.doc", 0, 0 },
        { "no extension", ifAnsiText, ifAnsiText },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.file);
        EXPECT_EQ(TFileImport::filterOfFile(QString::fromLatin1(entry.file), entry.chosen), entry.read);
    }
}

// One import mixes kinds with different destinations. The page and the text go under the focused
// notebook, while the TreePad node goes to the top level as in the outline test, even though the
// RTF filter was chosen.
TEST_F(FileImportWindowTest, FilesChosenUnderTheRtfFilterAreReadByTheirExtensions)
{
    const QString html = writeFile(QStringLiteral("page.html"), "<html><body><p>From a page</p></body></html>");
    const QString text = writeFile(QStringLiteral("plain.txt"), "Just text");
    const QString treePad
        = writeFile(QStringLiteral("tree.hjt"), OutlineFileFixture::treePad({ { "Pad", "0", { "pad text" } } }));
    focus(QStringLiteral("Notebook"));
    import({ html, text, treePad }, ifRtf);
    // The stream part runs even when the check passes, in contrast to what its place suggests only
    // if the macro is expanded eagerly; the empty list is therefore tested before messages[0] is
    // read.
    EXPECT_TRUE(prompts.messages.empty())
        << (prompts.messages.empty() ? std::string() : prompts.messages[0].toStdString());
    EXPECT_EQ(node(QStringLiteral("page"))->parent(), node(QStringLiteral("Notebook")));
    EXPECT_EQ(node(QStringLiteral("plain"))->parent(), node(QStringLiteral("Notebook")));
    EXPECT_EQ(node(QStringLiteral("Pad"))->parent(), &document().root());
    focus(QStringLiteral("page"));
    // Trimmed, because this check is about the page's words and not about blank space round them;
    // the plain text below is compared exactly.
    EXPECT_EQ(shown().trimmed(), QStringLiteral("From a page"));
    focus(QStringLiteral("plain"));
    EXPECT_EQ(shown(), QStringLiteral("Just text"));
}

// The table of an imported page is drawn raised with lowered cells lit in the page's light border colour, also
// after the document is saved and opened again.
TEST_F(FileImportWindowTest, AnImportedPageKeepsItsRaisedTableAndLitCells)
{
    const QString page = writeFile(
        QStringLiteral("table.html"), "<table border=2 bordercolorlight=yellow><tr><td>a</td><td>b</td></tr></table>");
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    // Looks the table up afresh at each call. The window and its document are replaced between the
    // rounds, so a pointer kept from the first round would dangle in the second.
    const auto tableShown = [this]() -> QTextTable * {
        for (QTextFrame *frame : window->notePage()->rve()->document()->rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                return table;
        }
        return nullptr;
    };
    // The same checks run twice. The end of the first round saves the document, closes the window
    // and opens the file again, so the second round sees what the file kept.
    for (const char *round : { "imported", "reopened" }) {
        SCOPED_TRACE(round);
        QTextTable *table = tableShown();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->format().borderStyle(), QTextFrameFormat::BorderStyle_Outset);
        // The second cell of the single row. Its bottom and right borders must be yellow and its
        // top and left ones not, which is the reverse of the raised outer border.
        const QTextTableCellFormat cell = table->cellAt(0, 1).format().toTableCellFormat();
        EXPECT_EQ(cell.bottomBorderBrush().color(), QColor(Qt::yellow)) << "a lowered cell is lit below";
        EXPECT_EQ(cell.rightBorderBrush().color(), QColor(Qt::yellow));
        EXPECT_NE(cell.topBorderBrush().color(), QColor(Qt::yellow)) << "and shaded above";
        EXPECT_NE(cell.leftBorderBrush().color(), QColor(Qt::yellow));
        // Wrapped in QLatin1String so that the characters are compared; two plain char pointers
        // would compare as addresses.
        if (QLatin1String(round) == QLatin1String("imported")) {
            // Copied out before the window that holds the name is destroyed further down.
            const QString fileName = window->OpenFilename();
            window->updateActions();
            ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaSaveQbxFile"))));
            // Shows that the save went through before the window is closed and its file read
            // again.
            ASSERT_FALSE(window->IsModified());
            window.reset();
            openWindow(fileName);
            focus(QStringLiteral("table"));
        }
    }
}

// An imported page's headings come in their sizes, bold; the body's text and link colours colour the text and the
// link, and its background picture lies behind the note.
TEST_F(FileImportWindowTest, AnImportedPagesHeadingsAndBodyColoursComeWithIt)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(250, 240, 200));
    tile.save(path(QStringLiteral("tile.png")), "PNG");
    const QString page = writeFile(QStringLiteral("colours.html"),
        "<html><body text=\"#008000\" link=\"#800080\" background=\"tile.png\"><h1>First</h1><h2>Second</h2>"
        "<h3>Third</h3><h6>Sixth</h6><p>Plain <a href=\"https://e.invalid/\">linked</a></p></body></html>");
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    ASSERT_EQ(focused()->item.Name, QStringLiteral("colours"));
    const RichContent content = window->notePage()->rve()->richDocument().content();
    // Maps each run's trimmed text to its style, so "Plain " with its trailing space is found as
    // "Plain". A later run with the same text would replace an earlier one, which is why the texts
    // in the page differ.
    QMap<QString, TFontInfo> styles;
    for (const RichContentItem &item : content.items) {
        if (item.kind == RichItemKind::Text)
            styles[item.text.trimmed()] = content.sheet.TextStyles[item.styleNo];
    }
    const struct
    {
        const char *text;
        // A size of -1 means that the size is not checked, as for the body text and the link;
        // their weight and colour still are.
        int size;
        bool bold;
        const char *colour;
    } cases[] = {
        { "First", 36, true, "#008000" },
        { "Second", 36, true, "#008000" },
        { "Third", 24, true, "#008000" },
        { "Sixth", 12, true, "#008000" },
        { "Plain", -1, false, "#008000" },
        { "linked", -1, false, "#800080" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.text);
        // Asserted first because QMap's operator[] on a missing key inserts a default style, and
        // the checks below would then report misleading values.
        ASSERT_TRUE(styles.contains(QString::fromLatin1(entry.text)));
        const TFontInfo &style = styles[QString::fromLatin1(entry.text)];
        if (entry.size > 0)
            EXPECT_EQ(style.Size, entry.size);
        EXPECT_EQ(style.bold(), entry.bold);
        EXPECT_EQ(colorToQColor(style.Color), QColor(QString::fromLatin1(entry.colour)));
    }
    EXPECT_EQ(content.background.style, RichBackgroundStyle::Tiled);
    EXPECT_FALSE(content.background.picture.isEmpty());
}

// A file dragged from a file manager onto an outline row: the outline takes items only, so the user is told how to
// add the file instead of seeing nothing happen.
TEST_F(FileImportWindowTest, AFileDroppedOnAnOutlineRowIsRefusedWithAMessage)
{
    const QString file = writeFile(QStringLiteral("dropped.rtf"), RtfFixture::styledText());
    focus(QStringLiteral("Beta"));
    const QString before = shape(document().root());
    // Cleared here so that the last check measures the drop alone and not what opening or focusing
    // did before.
    window->lifecycle().setIsModified(false);
    QTreeView *tree = window->vst();
    // visualRect() gives viewport coordinates, and the events below are sent to the viewport, so
    // the point needs no conversion.
    const QPoint point = tree->visualRect(window->outlineModel().indexOf(node(QStringLiteral("Alpha")))).center();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    // Enter, move and drop are sent in the order a real drag brings them, since a view may prepare
    // on entering what it uses later.
    QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    // Qt delivers a drop only where the last move was accepted. The move must therefore be
    // accepted although the drop is going to be refused, or the message would have no chance to
    // appear.
    EXPECT_TRUE(move.isAccepted()) << "the pointer would show a refusal that says nothing";
    QDropEvent drop(QPointF(point), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    // The drop itself stays unaccepted, so the program the file came from is not told that its
    // file was taken, although a move was among the actions offered.
    EXPECT_FALSE(drop.isAccepted());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("\"Import File...\"")))
        << prompts.messages[0].toStdString();
    EXPECT_EQ(shape(document().root()), before);
    EXPECT_FALSE(window->IsModified());
}

// A page's colour and margins, chosen in the real open dialog of "Import File...": the note is shown on that
// colour with its text inside those margins, and keeps both through saving and opening again.
TEST_F(FileImportWindowTest, APagesColourAndMarginsComeWithItAndStay)
{
    // How the four margins come out: left 40 and top 30 are taken as given. The right side ends as
    // 5 and not 12, because marginwidth counts for it and "wide" is no number. The bottom takes
    // the 25 of marginheight.
    const QString page = writeFile(QStringLiteral("margins.html"),
        "<html><body bgcolor=\"#FFF8E0\" topmargin=30 leftmargin=40 rightmargin=12 marginwidth=wide "
        "marginheight=25><p>Inside the margins</p></body></html>");
    // Copied before the next line replaces the window it is read from.
    const QString fileName = window->OpenFilename();
    // This window gets no scripted prompts, so its own open dialog is used. The import() helper
    // cannot serve here, as it counts requests in the fixture's prompts, which this window does
    // not know.
    window = std::make_unique<TMainEditor>(settings, nullptr);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->OpenFile(fileName));
    window->setOpenFilename(fileName);
    window->activateWindow();
    focus(QStringLiteral("Notebook"));
    // No filter is picked in this dialog; just the file's name is typed and accepted.
    WindowDriving::whenModal<QFileDialog>(
        [page](QFileDialog &dialog) { WindowDriving::typeFileNameAndAccept(dialog, page); });
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaImportFile"))));
    WindowDriving::dropWaitingSteps();
    ASSERT_NE(node(QStringLiteral("margins")), nullptr);

    const QColor cream(0xFF, 0xF8, 0xE0);
    for (const char *round : { "imported", "reopened" }) {
        SCOPED_TRACE(round);
        focus(QStringLiteral("margins"));
        // Fetched again in each round, since the window and its note page are new after reopening.
        RichViewEdit &note = *window->notePage()->rve();
        ASSERT_EQ(note.toPlainText().trimmed(), QStringLiteral("Inside the margins"));
        const RichPage &shownPage = note.richDocument().page();
        EXPECT_EQ(colorToQColor(shownPage.color), cream);
        EXPECT_EQ(shownPage.margins, QMargins(40, 30, 5, 25)) << "a width that is no number is 5";
        // Lets layout and painting that are still waiting take place before the viewport is
        // grabbed.
        QCoreApplication::processEvents();
        const QImage shown = note.viewport()->grab().toImage();
        // Three pixels in from the bottom right corner, far from the one short line of text, so
        // the colour must fill the whole view and not just the text's area.
        EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() - 3), cream);
        // The point (20, 20) lies left of the 40 pixel margin and above the 30 pixel one, so no
        // text can cover it and it has to show the page colour.
        EXPECT_EQ(shown.pixelColor(20, 20), cream);
        // A cursor just made for the document stands at its start, so its rectangle shows where
        // the text begins on screen.
        const QRect caret = note.cursorRect(QTextCursor(note.document()));
        EXPECT_GE(caret.left(), 40);
        EXPECT_GE(caret.top(), 30);
        if (QLatin1String(round) == QLatin1String("imported")) {
            window->updateActions();
            ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaSaveQbxFile"))));
            ASSERT_FALSE(window->IsModified());
            window.reset();
            openWindow(fileName);
        }
    }

    // A new note shown after it is on a plain page.
    window->updateActions();
    // The note page is reused for the next note, so a colour or margins left over from the
    // imported page would show up here.
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaAddNote"))));
    ASSERT_NE(window->vst()->focusedNode(), node(QStringLiteral("margins")));
    EXPECT_TRUE(window->notePage()->rve()->richDocument().page().isPlain());
    EXPECT_NE(window->notePage()->rve()->viewport()->grab().toImage().pixelColor(20, 20), QColor(0xFF, 0xF8, 0xE0));
}

namespace {

// Adds nothing to the fixture but gives its test a suite name of its own, so that a test filter
// can select it separately.
class ImportedPageOnX11 : public FileImportWindowTest
{
};

} // namespace

// Saves a picture of the window for a person to look at. The test itself checks that the picture
// could be written and that the page's heading is in the note; it compares no pixels.
TEST_F(ImportedPageOnX11, ANoteWithAnImportedPage)
{
    QDir(folder.path()).mkpath(QStringLiteral("trip_files"));
    QImage photo(160, 90, QImage::Format_RGB32);
    photo.fill(QColor(70, 130, 180));
    photo.save(path(QStringLiteral("trip_files/lake.png")), "PNG");
    const QString page = writeFile(QStringLiteral("trip.html"),
        "<html><body><h1>A Day at the Lake</h1><p>We left at <b>seven</b> and walked along the "
        "<a href=\"https://e.invalid/trail\">north trail</a>.</p><ul><li>bread</li><li>water</li></ul>"
        "<img src=\"trip_files/lake.png\"><table border=1><tr><th>Time</th><th>Place</th></tr>"
        "<tr><td>7:00</td><td>Car park</td></tr><tr><td>9:30</td><td>Summit</td></tr></table></body></html>");
    window->resize(1000, 700);
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    // Ten rounds of at most about 30 milliseconds each give layout and painting time to settle,
    // including events that are queued while others are handled.
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    // The platform goes into the file name, so a run under X11 does not overwrite the picture of
    // another run. Any platform other than xcb is labelled "offscreen".
    const QString platform
        = QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("x11") : QStringLiteral("offscreen");
    EXPECT_TRUE(
        window->grab().save(testOutputPath(QStringLiteral("imported-page-") + platform + QStringLiteral(".png"))));
    EXPECT_TRUE(shown().contains(QStringLiteral("A Day at the Lake")));
}

namespace {

// Reads the first column of the top-level rows in order, so comparing the result checks the number
// of rows as well as their texts.
QStringList modelTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

} // namespace

// With the Anchors and Hyperlinks panels shown, each page imported fills them with its own anchors and links, the
// one before it gone.
TEST_F(FileImportWindowTest, EachImportedPageFillsTheAnchorsAndHyperlinksPanels)
{
    // Both panels are opened before the first import, so they have to follow the change of note by
    // themselves.
    for (const char *panel : { "qbaShowPanelAnchors", "qbaShowPanelHyperlinks" }) {
        window->updateActions();
        ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QString::fromLatin1(panel))));
    }
    // The models are taken once and read after both imports, so the panels must refill the same
    // model rather than set a new one.
    const QAbstractItemModel &anchors = *window->anchorsArea().list()->model();
    const QAbstractItemModel &links = *window->hyperlinkListArea().panel().model();
    const struct
    {
        const char *file;
        QByteArray page;
        QStringList anchors;
        QStringList links;
    } pages[] = {
        { "first.html",
            "<html><body><p><a name=\"start\"></a>Intro with <a href=\"https://e.invalid/one\">one link</a></p>"
            "<p><a name=\"later\"></a>Later, <a href=\"mailto:ann@e.invalid\">mail</a></p></body></html>",
            { "start", "later" }, { "https://e.invalid/one", "ann@e.invalid" } },
        { "second.html",
            "<html><body><p><a name=\"only\"></a>Just <a href=\"http://e.invalid/two\">this</a></p></body></html>",
            { "only" }, { "http://e.invalid/two" } },
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.file);
        focus(QStringLiteral("Notebook"));
        import({ writeFile(QString::fromLatin1(page.file), page.page) }, ifHtml);
        ASSERT_EQ(focused()->item.Name, QFileInfo(QString::fromLatin1(page.file)).completeBaseName());
        // The whole lists are compared, so an anchor left over from the first page would fail the
        // second round.
        EXPECT_EQ(modelTexts(anchors), page.anchors);
        EXPECT_EQ(modelTexts(links), page.links);
    }
}

// A page's lists come in numbered and bulleted as the page has them, its table as a table, each picture in the
// size the page gives it (the other side kept in proportion), and a picture that cannot be read, or that lies on
// the web, as the invalid-picture graphic with the text round it kept.
TEST_F(FileImportWindowTest, AnImportedPagesListsTablesAndPicturesComeAsThePageHasThem)
{
    // Twice as wide as high, so a height worked out from the width differs from the width and from
    // the picture's own height.
    QImage photo(20, 10, QImage::Format_RGB32);
    photo.fill(QColor(30, 140, 60));
    ASSERT_TRUE(photo.save(path(QStringLiteral("photo.png")), "PNG"));
    // Starts with the real PNG signature, so the file looks like a picture by name and by its
    // first bytes and fails only when it is decoded.
    writeFile(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\nthis is no picture");
    // The list items, rows and cells are mostly left unclosed, as HTML allows, so the import has
    // to end them where the next one begins.
    const QString page = writeFile(QStringLiteral("shapes.html"),
        "<html><body><p>Before</p>"
        "<ol start=3><li>three<li>four</ol>"
        "<ul><li>dot<ul><li>ring</ul></ul>"
        "<table border=1><tr><td>a1<td>b1<tr><td>a2<td>b2<td>c2</table>"
        "<p><img src=\"photo.png\" width=40><img src=\"photo.png\" width=30 height=50><img src=\"photo.png\">"
        "<img src=\"broken.png\" width=25 height=15>broken<img src=\"https://e.invalid/far.png\">far</p>"
        "<p>After</p></body></html>");
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    ASSERT_EQ(focused()->item.Name, QStringLiteral("shapes"));
    QCoreApplication::processEvents();

    RichViewEdit &note = *window->notePage()->rve();
    const RichDocument &shown = note.richDocument();
    const RichItemList &items = shown.topLevel();
    QStringList listLines;
    QStringList cells;
    QSize tableSize;
    std::vector<std::pair<QSize, QByteArray>> pictures; // shown size and bytes
    for (int index = 0; index < items.count(); ++index) {
        const RichItem &item = items.item(index);
        // A marker is an item of its own and the entry's text is the item after it, hence index +
        // 1. The line put together reads like "3. three".
        if (item.kind == RichItemKind::ListMarker) {
            listLines << shown.listMarkerText(item.position) + QLatin1Char(' ') + items.text(index + 1).trimmed();
        } else if (item.kind == RichItemKind::Table) {
            // Holds columns as the width and rows as the height, so one comparison covers both.
            tableSize = QSize(item.table->columns(), item.table->rows());
            for (int row = 0; row < item.table->rows(); ++row) {
                for (int column = 0; column < item.table->columns(); ++column) {
                    const RichItemList &cell = items.cell(index, row, column);
                    // A cell that the page did not give has nothing to read and counts as an empty
                    // string. The first row has two cells in a table of three columns, which gives
                    // the "" after "b1".
                    cells << (cell.count() > 0 ? cell.text(0).trimmed() : QString());
                }
            }
        } else if (item.kind == RichItemKind::Picture) {
            // Shown as wide as it is laid out; as high as it is kept (the item's rectangle is its line's height).
            const RichPicture &picture = item.object->picture;
            // The size of the stored bytes, used for the height when the item carries no height of
            // its own.
            const QSize own = QImage::fromData(picture.bytes).size();
            pictures.emplace_back(QSize(qRound(note.itemRect({ &items, index }).width()),
                                      picture.height > 0 ? picture.height : own.height()),
                picture.bytes);
        }
    }
    const QString bullet(QChar(0x2022));
    // A count that is off does not stop the test: value() gives an empty string beyond the end of
    // the list, so the lines below fail without reading out of range.
    EXPECT_EQ(listLines.size(), 4) << listLines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(listLines.value(0), QStringLiteral("3. three"));
    EXPECT_EQ(listLines.value(1), QStringLiteral("4. four"));
    EXPECT_TRUE(listLines.value(2).endsWith(QStringLiteral(" dot"))) << listLines.value(2).toStdString();
    EXPECT_TRUE(listLines.value(3).endsWith(QStringLiteral(" ring"))) << listLines.value(3).toStdString();
    // The first part before a space is the marker alone, so the two bullets are compared without
    // the words after them.
    EXPECT_NE(listLines.value(2).section(QLatin1Char(' '), 0, 0), listLines.value(3).section(QLatin1Char(' '), 0, 0))
        << "a nested list shows another bullet";
    EXPECT_EQ(tableSize, QSize(3, 2)) << "a longer second row widens the table";
    EXPECT_EQ(cells, (QStringList { "a1", "b1", "", "a2", "b2", "c2" }));

    const QByteArray invalid = THtmlPictureSource::invalidPicture().picture.bytes;
    // Asserted because the loop below uses the same index for the pictures and for the five
    // expected rows.
    ASSERT_EQ(pictures.size(), 5u);
    const struct
    {
        const char *what;
        // For the first row, width 40 on a picture of 20 by 10 doubles it, so the height becomes
        // 20. With both sides given the proportion is dropped, hence 30 by 50.
        QSize size;
        bool readable;
    } expected[] = {
        { "width alone: the height follows", QSize(40, 20), true },
        { "both sides given", QSize(30, 50), true },
        { "no size: its own", QSize(20, 10), true },
        { "not a picture", QSize(25, 15), false },
        { "on the web", QSize(20, 20), false },
    };
    for (size_t n = 0; n < pictures.size(); ++n) {
        SCOPED_TRACE(expected[n].what);
        EXPECT_EQ(pictures[n].first, expected[n].size);
        if (expected[n].readable)
            EXPECT_EQ(QImage::fromData(pictures[n].second).pixelColor(3, 3), QColor(30, 140, 60));
        else
            EXPECT_EQ(pictures[n].second, invalid);
    }
    const QString text = note.toPlainText();
    for (const char *kept : { "Before", "broken", "far", "After" })
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept;
}

// With a notebook's items sorted by a click on the Name header, an imported file takes its place among them in that
// order, up and, after a second click, down.
TEST_F(FileImportWindowTest, AnImportedFileTakesItsPlaceAmongItsSortedNeighbours)
{
    // Reads the notebook's children from the document and not from the view, so the order checked
    // is the one in the outline itself.
    const auto children = [this] {
        QStringList names;
        for (const auto &child : node(QStringLiteral("Notebook"))->children())
            names << child->item.Name;
        return names.join(QLatin1Char(' '));
    };
    // The rows build on each other and cannot be swapped. The second click turns the order round,
    // and "aaa" from the first round is still there and stands last.
    const struct
    {
        const char *file;
        const char *order;
    } cases[] = {
        { "aaa.rtf", "aaa Alpha Beta Doodle Picture Sketch" },
        { "mmm.rtf", "Sketch Picture mmm Doodle Beta Alpha aaa" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.file);
        focus(QStringLiteral("Notebook"));
        QHeaderView *header = window->vst()->header();
        ASSERT_FALSE(header->isHidden());
        // The middle of the Name section in the header viewport's coordinates, away from the
        // edges, where a press would start resizing the column.
        const QPoint name(
            header->sectionViewportPosition(OutlineColumn::Name) + header->sectionSize(OutlineColumn::Name) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        import({ writeFile(QString::fromLatin1(entry.file), RtfFixture::styledText()) }, ifRtf);
        // Turned into a std::string, so that the characters are compared with the C string and a
        // failure prints readable names.
        EXPECT_EQ(children().toStdString(), entry.order);
        EXPECT_EQ(focused()->item.Name, QFileInfo(QString::fromLatin1(entry.file)).completeBaseName());
    }
}

// An imported text is scanned for addresses once the scan's delay has passed, as typed text is, and the address
// then shows in the Hyperlinks panel.
TEST_F(FileImportWindowTest, AnImportedTextIsScannedForAddresses)
{
    // Made before the import so that the scan's delay is counted on this clock. No time passes
    // until tick() is called, which keeps the check before the delay free of races.
    FakeClock clock;
    TProgramSettings &program = window->programSettings();
    program.AutoScanForHyperLinks = true;
    // The same number of milliseconds as the tick below, so the scan is due exactly at the end of
    // that step.
    program.AutoScanHyperLinksDelay = 1000;
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("qbaShowPanelHyperlinks"))));
    focus(QStringLiteral("Notebook"));
    import({ writeFile(QStringLiteral("addresses.txt"), "Write to www.example.com today") }, ifTextAutodetect);
    ASSERT_EQ(focused()->item.Name, QStringLiteral("addresses"));
    EXPECT_TRUE(CollectNoteHyperlinks(window->notePage()->rve()->richDocument()).empty()) << "not before the delay";
    clock.tick(1000);
    // The note is checked by itself before the panel is read, so a failure tells whether the scan
    // or the panel missed the address.
    const std::vector<THyperlinkRow> found = CollectNoteHyperlinks(window->notePage()->rve()->richDocument());
    ASSERT_EQ(found.size(), 1u);
    THyperlinksPanel &panel = window->hyperlinkListArea().panel();
    panel.setFocus();
    QTest::keyClick(&panel, Qt::Key_F5);
    ASSERT_EQ(panel.model()->rowCount(), 1);
    EXPECT_EQ(panel.model()->index(0, 0).data().toString(), QStringLiteral("www.example.com"));
}

// The hourglass is up while the chosen files are read and become items, outline files too, and is gone before the
// files that could not be imported are named.
TEST_F(FileImportWindowTest, TheHourglassShowsWhileFilesBecomeItems)
{
    std::vector<std::pair<QString, bool>> added; // each new item's name, and whether the hourglass was up
    TOutlineModel &model = window->outlineModel();
    // The signal arrives directly during the insertion, so the cursor is read at the very moment
    // an item joins the outline. The handler reads the item's name too, which must therefore be
    // set by then.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, window.get(),
        [&added, &model](const QModelIndex &parent, int first, int last) {
            // Both ends of the range belong to it, as Qt defines the signal, hence the <= in the
            // loop.
            for (int row = first; row <= last; ++row)
                added.emplace_back(model.nodeOf(model.index(row, 0, parent))->item.Name, hourglassShown());
        });
    // Both kinds of reading are mixed, single items and outline files, with one failing file of
    // each kind, so the hourglass has to hold from one file to the next.
    const QStringList files = {
        writeFile(QStringLiteral("good.rtf"), RtfFixture::styledText()),
        writeFile(QStringLiteral("tree.hjt"), OutlineFileFixture::treePad({ { "Pad", "0", { "text" } } })),
        writeFile(QStringLiteral("page.html"), "<p>A page</p>"),
        writeFile(QStringLiteral("bad.rtf"), "this is not RTF"),
        writeFile(QStringLiteral("empty.hjt"), "nothing"),
    };
    focus(QStringLiteral("Notebook"));
    import(files, ifRtf);
    const std::vector<std::pair<QString, bool>> expected
        = { { QStringLiteral("good"), true }, { QStringLiteral("Pad"), true }, { QStringLiteral("page"), true } };
    // An exact match also shows that the two failing files added no item, not even for a moment.
    EXPECT_EQ(added, expected);
    ASSERT_EQ(prompts.messages.size(), 1u) << "the files that failed are named together";
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("bad.rtf")));
    EXPECT_TRUE(prompts.messages[0].contains(QStringLiteral("empty.hjt")));
    // One entry that is false: a single message, shown with the hourglass already gone.
    EXPECT_EQ(prompts.messagesUnderHourglass, std::vector<bool> { false });
    EXPECT_FALSE(hourglassShown());
}

namespace {

// One run of the shown note: its text (a tab "\t", a line "<hr>"), its text style, and its paragraph's number and
// alignment.
struct ShownRun
{
    QString text;
    int styleNo = 0;
    TFontInfo style;
    int paragraph = 0;
    RichAlignment alignment = RichAlignment::Left;
};

// Reduces the note's items to the runs the tests compare. Items that are not text, tab or line,
// such as pictures and list markers, are left out, but only after a paragraph they start has been
// counted.
std::vector<ShownRun> shownRuns(const RichContent &content)
{
    std::vector<ShownRun> runs;
    int paragraph = -1;
    RichAlignment alignment = RichAlignment::Left;
    for (const RichContentItem &item : content.items) {
        // The second condition makes the first item open paragraph 0 even if it is not marked as a
        // start. Later items of the paragraph reuse its number and alignment.
        if (item.paraStart || paragraph < 0) {
            ++paragraph;
            alignment = content.sheet.ParaStyles.value(item.paraNo).Alignment;
        }
        // The style is looked up with value(), which gives a default style for a number outside
        // the sheet instead of failing.
        ShownRun run { item.text, item.styleNo, content.sheet.TextStyles.value(item.styleNo), paragraph, alignment };
        if (item.kind == RichItemKind::Tab)
            run.text = QStringLiteral("\t");
        else if (item.kind == RichItemKind::Break)
            run.text = QStringLiteral("<hr>");
        else if (item.kind != RichItemKind::Text || item.text.isEmpty())
            continue;
        runs.push_back(run);
    }
    return runs;
}

} // namespace

// A page's paragraphs, line breaks, alignments, fonts, sub- and superscripts, preformatted text, lines and tabs come
// in as the page has them; its title, styles and scripts do not, and text in the same look shares one text style.
TEST_F(FileImportWindowTest, AnImportedPagesTextComesInItsParagraphsAndFonts)
{
    // The unusual parts each have a purpose: title, style, script and noembed hold words that must
    // not show, the pre block has repeated spaces and a line break, and the spans sit inside bold
    // text to show what a class does to the look.
    const QString page = writeFile(QStringLiteral("text.html"),
        "<html><head><title>Hidden title</title><style>p { color: red }</style><script>var hidden = 1;</script>"
        "</head><body><p>Plain start</p>"
        "<div align=right>Right side</div>"
        "<center>Centred</center>"
        "<p>Line one<br>Line two</p>"
        "<p>H<sub>2</sub>O and x<sup>3</sup> then</p>"
        "<p><font face=\"Georgia, serif\" size=5 color=\"#800000\">Georgia</font> <font size=+2>Bigger</font> "
        "<font size=-1>Smaller</font></p>"
        "<pre>  keep   spaces\nsecond  line</pre>"
        "<hr>"
        "<p>Left<tab>Right</p>"
        "<p><b>Bold <span class=\"highlight\">classed</span> <span class=\"xxxx3\">numbered</span> "
        "<span class=\"note\">four</span></b></p>"
        "<noembed>no embed</noembed>"
        "<p>Plain end</p></body></html>");
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    ASSERT_EQ(focused()->item.Name, QStringLiteral("text"));
    const std::vector<ShownRun> runs = shownRuns(window->notePage()->rve()->richDocument().content());
    // Found by trimmed text, so the runs compared must have words of their own in the page. The
    // untrimmed texts are kept beside it in document order for checks on spaces and neighbours.
    QMap<QString, ShownRun> byText;
    QStringList texts;
    for (const ShownRun &run : runs) {
        byText[run.text.trimmed()] = run;
        texts << run.text;
    }
    const QColor windowText = colorToQColor(clWindowText);
    const struct
    {
        // Expected looks by run. Font size 5 gives 18, while +2 and -1 give 14 and 8 against the
        // plain 10. Sub- and superscript are 7 with a shift of -15 and 15. "numbered" takes the
        // look of the Georgia run, and "classed" loses the bold round it.
        const char *text;
        const char *font;
        int size;
        const char *colour; // none: the window's text colour
        int shift;
        bool bold;
        RichAlignment alignment;
    } cases[] = {
        { "Plain start", "Verdana", 10, nullptr, 0, false, RichAlignment::Left },
        { "Right side", "Verdana", 10, nullptr, 0, false, RichAlignment::Right },
        { "Centred", "Verdana", 10, nullptr, 0, false, RichAlignment::Center },
        { "Line two", "Verdana", 10, nullptr, 0, false, RichAlignment::Left },
        { "2", "Verdana", 7, nullptr, -15, false, RichAlignment::Left },
        { "O and x", "Verdana", 10, nullptr, 0, false, RichAlignment::Left },
        { "3", "Verdana", 7, nullptr, 15, false, RichAlignment::Left },
        { "Georgia", "Georgia", 18, "#800000", 0, false, RichAlignment::Left },
        { "Bigger", "Verdana", 14, nullptr, 0, false, RichAlignment::Left },
        { "Smaller", "Verdana", 8, nullptr, 0, false, RichAlignment::Left },
        { "keep   spaces", "Courier New", 10, nullptr, 0, false, RichAlignment::Left },
        { "Bold", "Verdana", 10, nullptr, 0, true, RichAlignment::Left },
        { "classed", "Verdana", 10, nullptr, 0, false, RichAlignment::Left },
        { "numbered", "Georgia", 18, "#800000", 0, false, RichAlignment::Left },
        { "four", "Verdana", 10, nullptr, 0, true, RichAlignment::Left },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.text);
        // Prints all the runs on failure, because a missing text mostly means that the page was
        // split into runs in another way.
        ASSERT_TRUE(byText.contains(QString::fromLatin1(entry.text))) << texts.join(QLatin1Char('|')).toStdString();
        const ShownRun &run = byText[QString::fromLatin1(entry.text)];
        EXPECT_EQ(run.style.FontName, QString::fromLatin1(entry.font));
        EXPECT_EQ(run.style.Size, entry.size);
        EXPECT_EQ(
            colorToQColor(run.style.Color), entry.colour ? QColor(QString::fromLatin1(entry.colour)) : windowText);
        EXPECT_EQ(run.style.VShift, entry.shift);
        EXPECT_EQ(run.style.bold(), entry.bold);
        EXPECT_EQ(run.alignment, entry.alignment);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("  keep   spaces"))) << "preformatted spaces stay";
    // A line break in the page starts a new paragraph in the note, and so does a line end inside
    // the preformatted text. Sub- and superscripts must not, as the check on "H" and "then" shows.
    EXPECT_NE(byText[QStringLiteral("Line one")].paragraph, byText[QStringLiteral("Line two")].paragraph);
    EXPECT_NE(byText[QStringLiteral("keep   spaces")].paragraph, byText[QStringLiteral("second  line")].paragraph);
    EXPECT_EQ(byText[QStringLiteral("H")].paragraph, byText[QStringLiteral("then")].paragraph);
    const qsizetype tab = texts.indexOf(QStringLiteral("\t"));
    // Rules out both a missing tab, which gives -1, and a tab in first place, which would leave no
    // run before it to read.
    ASSERT_GT(tab, 0);
    EXPECT_EQ(texts.value(tab - 1), QStringLiteral("Left"));
    EXPECT_EQ(texts.value(tab + 1), QStringLiteral("Right"));
    // The texts were filled in step with the runs, so an index found in one list holds for the
    // other.
    EXPECT_EQ(runs[size_t(tab - 1)].paragraph, runs[size_t(tab + 1)].paragraph);
    EXPECT_TRUE(texts.contains(QStringLiteral("<hr>")));
    const QString shownText = shown();
    for (const char *hidden : { "Hidden title", "color: red", "var hidden", "no embed" })
        EXPECT_FALSE(shownText.contains(QLatin1String(hidden))) << hidden;
    // Compares style numbers and not looks, so two equal entries in the style sheet would fail.
    // Alignment belongs to the paragraph, so "Right side" and "Centred" need no text style of
    // their own.
    for (const char *same : { "Right side", "Centred", "O and x", "Plain end" })
        EXPECT_EQ(byText[QLatin1String(same)].styleNo, byText[QStringLiteral("Plain start")].styleNo)
            << same << ": the same look shares its text style";
}

// A page's lists number and bullet their items as the page says: a start, an item's own value, the marker types,
// bullets by depth with each level indented further, the outer list's marker again for text after a nested list,
// and each list beside another in its own list style.
TEST_F(FileImportWindowTest, AnImportedPagesListsNumberAndIndentAsThePageSays)
{
    // The first list starts at 3, which is "c" in letters; the value 10 jumps to "j" and the next
    // item goes on with "k". Text after the inner list gets the outer marker "I." again without
    // counting on to "II.".
    const QString page = writeFile(QStringLiteral("lists.html"),
        "<html><body>"
        "<ol type=a start=3><li>c item<li value=10>j item<li>k item</ol>"
        "<ol type=I><li>roman<ol><li>inner</ol>after inner</ol>"
        "<ul><li>disc<ul><li>circle<ul><li>square</ul></ul></ul>"
        "</body></html>");
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    ASSERT_EQ(focused()->item.Name, QStringLiteral("lists"));
    const RichDocument &shownDocument = window->notePage()->rve()->richDocument();
    const RichItemList &items = shownDocument.topLevel();
    const RichContent content = shownDocument.content();
    QStringList lines;
    std::vector<RichListMarker> markers;
    for (int index = 0; index < items.count(); ++index) {
        const RichItem &item = items.item(index);
        if (item.kind != RichItemKind::ListMarker)
            continue;
        // The text of an entry is the item following its marker, as in the test of lists and
        // pictures above.
        lines << shownDocument.listMarkerText(item.position) + QLatin1Char(' ') + items.text(index + 1).trimmed();
        markers.push_back(items.object(index)->marker);
    }
    EXPECT_EQ(lines,
        (QStringList { "c. c item", "j. j item", "k. k item", "I. roman", "1. inner", "I. after inner",
            QString(QChar(0x2022)) + " disc", "o circle", QString(QChar(0x25AA)) + " square" }));
    // Asserted because the checks below read the markers by number: 0 to 2 belong to the lettered
    // list, 3 to 5 to the roman one with its inner list, and 6 to 8 to the bullets.
    ASSERT_EQ(markers.size(), 9u);
    EXPECT_NE(markers[0].listNo, markers[3].listNo) << "sibling lists have their own list styles";
    EXPECT_NE(markers[3].listNo, markers[6].listNo);
    EXPECT_EQ(markers[4].listNo, markers[3].listNo) << "a nested list is a level of its outer list";
    EXPECT_EQ(markers[4].level, 1);
    EXPECT_EQ(markers[5].level, 0);
    // Read from the style of the innermost bullet. It has three levels although that entry uses
    // one of them, since the nested lists share a single style.
    const QList<TListLevel> &bullets = content.sheet.ListStyles.value(markers[8].listNo).Levels;
    ASSERT_EQ(bullets.size(), 3);
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        // Each level moves 24 further in, with the text one step to the right of its marker: the
        // markers stand at 24, 48 and 72 and the text at 48, 72 and 96.
        EXPECT_EQ(bullets[level].MarkerIndent, 24 * (level + 1));
        EXPECT_EQ(bullets[level].LeftIndent, 24 * (level + 2));
        EXPECT_EQ(bullets[level].ListType, RichListType::Bullet);
    }
    const QList<TListLevel> &roman = content.sheet.ListStyles.value(markers[3].listNo).Levels;
    ASSERT_EQ(roman.size(), 2);
    EXPECT_EQ(roman[0].ListType, RichListType::UpperRoman);
    EXPECT_EQ(roman[1].ListType, RichListType::Decimal);
    // The index in the format counts levels from 0, so 1 is the nested level's own number. That
    // gives "1. inner" without the outer "I" in front.
    EXPECT_EQ(roman[1].FormatString, QStringLiteral("%1:s."));
}

namespace {

// Selects from the cell's first to its last position. Qt puts a paragraph separator character and
// not a line feed between paragraphs, so a cell with more than one paragraph is better searched
// than compared whole.
QString cellText(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Looks at direct child frames alone. Called with the root frame it leaves out tables inside
// cells; called with a table it gives those nested in that table.
std::vector<QTextTable *> tablesIn(QTextFrame *frame)
{
    std::vector<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.push_back(table);
    }
    return tables;
}

} // namespace

// A page's tables come with their sizes, spacing, colours, background pictures, merged cells and vertical
// alignment; a table inside a cell stays in that cell, a table never closed still comes, and cell text starts
// plain although bold text surrounds the table.
TEST_F(FileImportWindowTest, AnImportedPagesTablesKeepTheirCellsAndLooks)
{
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(QColor(200, 220, 240));
    ASSERT_TRUE(tile.save(path(QStringLiteral("tile.png")), "PNG"));
    // Rows and cells are left unclosed and the last table has no end tag. The bold tag opens
    // before the first table and closes after it, so the cells lie inside bold text in the page.
    const QString page = writeFile(QStringLiteral("tables.html"),
        "<html><body><p><b>Bold before"
        "<table border=1 width=\"80%\" bgcolor=\"#FFFFCC\" background=\"tile.png\" backgroundfillstyle=stretched>"
        "<tr valign=bottom><td colspan=2 bgcolor=\"#CCFFCC\" background=\"tile.png\">wide<td>c1"
        "<tr><td rowspan=2 width=50 height=40 bordercolor=red>tall<td>b2<td>c2"
        "<tr><td>b3<td><table cellspacing=5 cellpadding=4 width=120><tr><td>inner</table>after inner"
        "</table>Bold after</b></p>"
        "<table><tr><td>last<td>unclosed"
        "</body></html>");
    focus(QStringLiteral("Notebook"));
    import({ page }, ifHtml);
    ASSERT_EQ(focused()->item.Name, QStringLiteral("tables"));
    RichViewEdit &note = *window->notePage()->rve();
    const std::vector<QTextTable *> tables = tablesIn(note.document()->rootFrame());
    ASSERT_EQ(tables.size(), 2u) << "the table never closed comes last";

    QTextTable &outer = *tables[0];
    ASSERT_EQ(outer.rows(), 3);
    ASSERT_EQ(outer.columns(), 3);
    const QTextTableFormat format = outer.format();
    // The page gives this table neither spacing nor padding, so 2 and 1 are the values used when
    // nothing is said. The inner table states 5 and 4 and is checked for those.
    EXPECT_EQ(format.cellSpacing(), 2);
    EXPECT_EQ(format.cellPadding(), 1);
    EXPECT_EQ(format.width(), QTextLength(QTextLength::PercentageLength, 80));
    EXPECT_EQ(format.background().color(), QColor(0xFF, 0xFF, 0xCC));
    // The picture and the way it fills are kept in a property of the program's own on the table
    // format, beside the colour that Qt's format carries.
    const RichTableProps props = format.property(RichProperty::TableProps).value<RichTableProps>();
    EXPECT_EQ(props.background.style, RichBackgroundStyle::Stretched);
    EXPECT_FALSE(props.background.picture.isEmpty());

    // Positions count spanned cells. "wide" covers columns 0 and 1, so "c1" is at column 2; "tall"
    // covers rows 1 and 2, so the last row's first own cell, "b3", is at column 1. The bottom
    // alignment comes from the first row's tag, and the other rows show the middle.
    const struct
    {
        int row;
        int column;
        const char *text;
        int rowSpan;
        int columnSpan;
        const char *colour; // none: the table's
        QTextCharFormat::VerticalAlignment vAlign;
    } cells[] = {
        { 0, 0, "wide", 1, 2, "#CCFFCC", QTextCharFormat::AlignBottom },
        { 0, 2, "c1", 1, 1, "#FFFFCC", QTextCharFormat::AlignBottom },
        { 1, 0, "tall", 2, 1, "#FFFFCC", QTextCharFormat::AlignMiddle },
        { 1, 2, "c2", 1, 1, "#FFFFCC", QTextCharFormat::AlignMiddle },
        { 2, 1, "b3", 1, 1, "#FFFFCC", QTextCharFormat::AlignMiddle },
    };
    for (const auto &entry : cells) {
        SCOPED_TRACE(entry.text);
        const QTextTableCell cell = outer.cellAt(entry.row, entry.column);
        EXPECT_EQ(cellText(cell), QString::fromLatin1(entry.text));
        EXPECT_EQ(cell.rowSpan(), entry.rowSpan);
        EXPECT_EQ(cell.columnSpan(), entry.columnSpan);
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        EXPECT_EQ(cellFormat.background().color(), QColor(QString::fromLatin1(entry.colour)));
        EXPECT_EQ(cellFormat.verticalAlignment(), entry.vAlign);
        // A Qt cursor reports the format of the character before it, so it moves one step on and
        // then describes the cell's first letter.
        QTextCursor inside = cell.firstCursorPosition();
        inside.movePosition(QTextCursor::NextCharacter);
        EXPECT_NE(inside.charFormat().fontWeight(), QFont::Bold) << "cell text starts plain";
    }
    const RichCellProps wide = outer.cellAt(0, 0).format().property(RichProperty::CellProps).value<RichCellProps>();
    // The fill style "stretched" was given to the table and does not pass to the cell, whose own
    // picture is tiled.
    EXPECT_EQ(wide.background.style, RichBackgroundStyle::Tiled);
    const RichCellProps tall = outer.cellAt(1, 0).format().property(RichProperty::CellProps).value<RichCellProps>();
    EXPECT_EQ(tall.bestWidth, 50);
    EXPECT_EQ(tall.bestHeight, 40);
    EXPECT_EQ(colorToQColor(tall.borderColor), QColor(Qt::red));

    const QTextTableCell holder = outer.cellAt(2, 2);
    // Searched, not compared, because the holder's text also contains the inner table.
    EXPECT_TRUE(cellText(holder).contains(QStringLiteral("after inner")));
    const std::vector<QTextTable *> nested = tablesIn(&outer);
    ASSERT_EQ(nested.size(), 1u);
    // The positions prove that the inner table lies within this cell and not merely somewhere in
    // the outer table.
    EXPECT_GE(nested[0]->firstPosition(), holder.firstPosition());
    EXPECT_LE(nested[0]->lastPosition(), holder.lastPosition());
    EXPECT_EQ(cellText(nested[0]->cellAt(0, 0)), QStringLiteral("inner"));
    EXPECT_EQ(nested[0]->format().cellSpacing(), 5);
    EXPECT_EQ(nested[0]->format().cellPadding(), 4);
    // A bare number in the page is a fixed width, while the "80%" of the outer table stays a
    // percentage.
    EXPECT_EQ(nested[0]->format().width(), QTextLength(QTextLength::FixedLength, 120));

    QTextTable &unclosed = *tables[1];
    ASSERT_EQ(unclosed.columns(), 2);
    EXPECT_EQ(cellText(unclosed.cellAt(0, 0)), QStringLiteral("last"));
    EXPECT_EQ(cellText(unclosed.cellAt(0, 1)), QStringLiteral("unclosed"));

    for (const char *bold : { "Bold before", "Bold after" }) {
        SCOPED_TRACE(bold);
        // A search that finds nothing gives a null cursor, so that is ruled out before the format
        // is read. The cursor found selects the words, and its format is that of the last letter.
        const QTextCursor found = note.document()->find(QString::fromLatin1(bold));
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(found.charFormat().fontWeight(), QFont::Bold);
    }
}
