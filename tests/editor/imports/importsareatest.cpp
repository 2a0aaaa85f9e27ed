// Pasting the clipboard in a chosen form into the note, and "Paste as a New Note...", in a window with scripted
// prompts and a clipboard the test fills.
#include "editor/imports/importsarea.h"
#include "dialogs/html/clipboardhtml.h"
#include "dialogs/paste/pastekinds.h"
#include "editor/imports/htmlpaste.h"
#include "editor/outline/outlineactions.h"
#include "editor/outline/outlineadding.h"
#include "editor/window/editortrayicon.h"
#include "editortesthelpers.h"
#include "windowdriving.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage picture()
{
    QImage image(12, 8, QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels, so the fill is what gives the picture a
    // defined content.
    image.fill(Qt::darkCyan);
    return image;
}

// The clipboard a browser leaves: HTML of a page, its address, and the plain text.
QMimeData *copiedFromBrowser(const QByteArray &html, const QByteArray &source)
{
    // The object is returned without an owner. Tests that pass it to QClipboard::setMimeData()
    // give it away there; a test that only reads it has to delete it itself, as the first one does
    // with a unique_ptr.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/html"), html);
    data->setData(QStringLiteral("text/x-moz-url-priv"), source);
    // The plain text differs from the text of the HTML used in the tests, so a paste that fell
    // back to it would show up in the comparisons.
    data->setText(QStringLiteral("plain"));
    return data;
}

// Lists the class names of the document's pictures in the order of a forward walk. Other items add
// nothing, so an empty list means a note without pictures.
QStringList pictureClasses(const RichDocument &document)
{
    QStringList classes;
    document.walk(RichWalkDirection::Forward, [&classes](const RichItemPosition &position) {
        if (position.list->kind(position.index) == RichItemKind::Picture)
            classes << position.list->object(position.index)->picture.className;
        return true;
    });
    return classes;
}

// Each test gets its own window on a newly written data file. note() asks the window for its
// editor on each call instead of keeping a reference, so it can also be used after a command has
// changed the focused outline item.
class ImportsWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override { openWindow(writeDataFile(QStringLiteral("imports.qbx"), EditorFixture::everyKind())); }
    RichViewEdit &note() const { return *window->notePage()->rve(); }
    // Removes the text through a cursor in the open editor. Tests that compare the whole text of
    // the note call it first, and the loops call it in each round so that one case's paste can't
    // leak into the next.
    void emptyNote()
    {
        note().selectAll();
        note().textCursor().removeSelectedText();
    }
};

} // namespace

TEST(HtmlPaste, TheClipboardsHtmlIsWrappedWithThePagesAddress)
{
    const struct
    {
        const char *what;
        QByteArray html;
        QByteArray source;
        const char *fragment;
        const char *basePath;
    } cases[] = {
        { "UTF-8 with the fragment marked", "<html><body>x<!--StartFragment--><b>Привет 😀</b><!--EndFragment--></body>",
            "http://e.com/dir/page.html\nPage", "<b>Привет 😀</b>", "http://e.com/dir/" },
        { "UTF-16 with a byte-order mark", QByteArray("\xFF\xFE<\0i\0>\0\xE9\0<\0/\0i\0>\0", 18), "", "<i>\xC3\xA9</i>",
            "" },
        { "a local page", "<p>local</p>", "file:///home/u/page.html", "<p>local</p>", "/home/u/" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        std::unique_ptr<QMimeData> data(copiedFromBrowser(entry.html, entry.source));
        // The block is checked by reading it back with TClipboardHtml, so the test depends on the
        // offsets and the address that come out, not on the exact header text.
        const std::optional<QByteArray> block = THtmlPaste::clipboardBlock(*data);
        ASSERT_TRUE(block.has_value());
        const TClipboardHtmlRead read = TClipboardHtml::read(*block);
        ASSERT_TRUE(read.html.has_value()) << read.error.toStdString();
        const QString &html = read.html->html;
        // fragmentStart is the index just before the fragment and fragmentEnd that of its last
        // character. With 9 and 12, mid(10, 3) takes the characters 10, 11 and 12.
        EXPECT_EQ(html.mid(read.html->fragmentStart + 1, read.html->fragmentEnd - read.html->fragmentStart),
            QString::fromUtf8(entry.fragment));
        EXPECT_EQ(read.html->basePath, QString::fromLatin1(entry.basePath));
    }
    // Without an HTML entry there is no block at all, even though the clipboard has text.
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("x"));
    EXPECT_FALSE(THtmlPaste::clipboardBlock(textOnly).has_value());
}

TEST_F(ImportsWindowTest, PasteAsInsertsTheChosenFormAndCancelInsertsNothing)
{
    // A choice of nullopt plays a cancelled dialog. The expected "\xEF\xBF\xBC" is U+FFFC in
    // UTF-8, the one character that stands for an embedded object in a note's plain text, so a
    // picture case must yield exactly one object and no text.
    const struct
    {
        const char *what;
        std::optional<TPasteAsChoice> choice;
        const char *text;
        QStringList pictures;
    } cases[] = {
        { "cancelled", std::nullopt, "", {} },
        { "Unicode text", TPasteAsChoice { pkUnicodeText }, "Привет 😀", {} },
        { "plain text keeps Unicode", TPasteAsChoice { pkPlainText }, "Привет 😀", {} },
        { "bitmap", TPasteAsChoice { pkBitmap }, "\xEF\xBF\xBC", { "TBitmap" } },
        { "JPEG", TPasteAsChoice { pkJpeg, 30, false }, "\xEF\xBF\xBC", { "TJPEGImage" } },
        { "PNG", TPasteAsChoice { pkPng }, "\xEF\xBF\xBC", { "TPNGObject" } },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        emptyNote();
        // The clipboard takes ownership of the data and deletes it when it is replaced, so each
        // round needs a new object.
        auto *data = new QMimeData;
        data->setText(QStringLiteral("Привет 😀"));
        // Text and picture are put on the clipboard together, so every case picks from the same
        // offer and only the choice decides what goes in.
        data->setImageData(picture());
        QGuiApplication::clipboard()->setMimeData(data);
        prompts.pasteChoices = { entry.choice };
        window->importsArea().rvActionPasteSpecial1Execute();
        // The scripted answer is used up only if the dialog was really asked for, which matters
        // most in the cancelled case, where the note stays empty either way.
        EXPECT_TRUE(prompts.pasteChoices.empty());
        EXPECT_EQ(prompts.offeredPasteKinds.back(), (std::vector<int> { 3, 4, 5, 8, 9 }));
        EXPECT_EQ(note().toPlainText(), QString::fromUtf8(entry.text));
        EXPECT_EQ(pictureClasses(note().richDocument()), entry.pictures);
    }
}

TEST_F(ImportsWindowTest, PastedHtmlKeepsItsStylesAndLinksAndReadsNoLocalFileOfAWebPage)
{
    // The file really exists, so its absence can't be the reason why nothing is read from it.
    const QString local = writeFile(QStringLiteral("secret.png"), "not shown");
    emptyNote();
    // "before" and "after" stand outside the fragment markers, so they belong to the page but not
    // to what was copied.
    QGuiApplication::clipboard()->setMimeData(
        copiedFromBrowser("<body><p>before</p><!--StartFragment--><b>Bold</b> <a href=\"/x\">link</a><img src=\"file://"
                + local.toUtf8() + "\" width=4 height=4><!--EndFragment-->after</body>",
            "https://e.com/a/page.html"));
    prompts.pasteChoices = { TPasteAsChoice { pkHtml } };
    window->importsArea().rvActionPasteSpecial1Execute();
    EXPECT_EQ(prompts.offeredPasteKinds.back(), (std::vector<int> { 7, 3, 4 }));
    EXPECT_TRUE(note().toPlainText().contains(QStringLiteral("Bold link"))) << note().toPlainText().toStdString();
    EXPECT_FALSE(note().toPlainText().contains(QStringLiteral("before")));
    // The file address must not be turned into a download request either.
    EXPECT_TRUE(prompts.downloadRequests.empty());
    const RichContent content = note().richDocument().content();
    bool boldFound = false;
    bool linkFound = false;
    for (const RichContentItem &item : content.items) {
        // The styleNo of a text item is an index into TextStyles, so other kinds are skipped
        // before the lookup.
        if (item.kind != RichItemKind::Text)
            continue;
        const TFontInfo &style = content.sheet.TextStyles[item.styleNo];
        boldFound = boldFound || (item.text == QStringLiteral("Bold") && (style.Style & RichFontStyle::Bold));
        linkFound = linkFound || (item.text == QStringLiteral("link") && style.Jump);
    }
    EXPECT_TRUE(boldFound);
    EXPECT_TRUE(linkFound);
}

TEST_F(ImportsWindowTest, PasteAsKeepsTheColoursOfAPagesInlineStyles)
{
    emptyNote();
    QGuiApplication::clipboard()->setMimeData(copiedFromBrowser(
        "<!--StartFragment--><span style=\"color:red\">Red</span> and <span style=\"font-size: 12px; color: "
        "rgb(0, 0, 255)\">Blue</span><!--EndFragment-->",
        "https://e.com/page.html"));
    prompts.pasteChoices = { TPasteAsChoice { pkHtml } };
    // The command is chosen through its action here, not called directly. The note gets the focus
    // and pending events are handled before updateActions(), so that the action's state is worked
    // out for the focused note.
    window->activateWindow();
    note().setFocus();
    QCoreApplication::processEvents();
    window->updateActions();
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, *window->action(QStringLiteral("rvActionPasteSpecial1"))));
    EXPECT_TRUE(prompts.pasteChoices.empty());
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Red and Blue"));
    const RichContent content = note().richDocument().content();
    QMap<QString, TColor> colors;
    for (const RichContentItem &item : content.items) {
        // Text between two spans keeps its blanks, so " and " is trimmed to get the key "and".
        if (item.kind == RichItemKind::Text)
            colors[item.text.trimmed()] = content.sheet.TextStyles[item.styleNo].Color;
    }
    EXPECT_EQ(colors.value(QStringLiteral("Red")), clRed);
    EXPECT_EQ(colors.value(QStringLiteral("Blue")), clBlue);
    // The colour of the first span must not run on into the text after it.
    EXPECT_NE(colors.value(QStringLiteral("and")), clRed);
}

TEST_F(ImportsWindowTest, WebPicturesOfPastedHtmlGoThroughTheDownloadDialogAndAClosedOneKeepsTheText)
{
    emptyNote();
    QGuiApplication::clipboard()->setMimeData(
        copiedFromBrowser("<!--StartFragment-->Before<img src=\"pics/a.png\" width=5 height=5>After<!--EndFragment-->",
            "http://e.invalid/page.html"));
    // A result of nullopt stands for a download dialog that was closed.
    prompts.downloadResults = { std::nullopt };
    window->activateWindow();
    note().setFocus();
    QCoreApplication::processEvents();
    // The key press goes to the widget with the focus, so the test stops here if that isn't the
    // note.
    ASSERT_EQ(QApplication::focusWidget(), &note());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(prompts.downloadRequests.size(), 1u);
    // The relative "pics/a.png" is resolved against the page's address, which comes from the
    // clipboard's source entry.
    EXPECT_EQ(prompts.downloadRequests[0].addresses, QStringList { QStringLiteral("*http://e.invalid/pics/a.png") });
    EXPECT_TRUE(prompts.downloadRequests[0].automatic);
    EXPECT_EQ(note().toPlainText(), QStringLiteral("Before\uFFFCAfter")) << "the text comes with its placeholder";
    // The picture item stays in the note although nothing was downloaded for it.
    EXPECT_EQ(pictureClasses(note().richDocument()).size(), 1);
}

TEST_F(ImportsWindowTest, PasteAsANewNoteAddsANoteAfterTheFocusedOneAndPastesIntoIt)
{
    focus(QStringLiteral("Beta"));
    QGuiApplication::clipboard()->setText(QStringLiteral("From the clipboard"));
    prompts.pasteChoices = { TPasteAsChoice { pkUnicodeText } };
    int nameEdits = 0;
    QObject::connect(window->vst(), &TOutlineTreeView::nameEditingStarted, [&nameEdits] { ++nameEdits; });
    // The command reads the focused item and the clipboard, and takes the scripted answer, so all
    // three are set up before it.
    trigger("qbaAddNoteFromClipboard");
    TOutlineNode *added = window->vst()->focusedNode();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, node(QStringLiteral("Beta")));
    EXPECT_EQ(added->parent(), node(QStringLiteral("Notebook")));
    EXPECT_EQ(added->item.Kind, 2);
    // Only the end is compared, which leaves open what a new note may start with.
    EXPECT_TRUE(note().toPlainText().endsWith(QStringLiteral("From the clipboard")));
    EXPECT_EQ(nameEdits, 0) << "the name is not edited in place";
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->outlineActions().adding().editNameOfNewItems) << "name editing is back on afterwards";

    // The count is taken after the first paste and so already includes that note. Cancelling the
    // second dialog must still leave one more, since the added note isn't taken back.
    const int count = int(node(QStringLiteral("Notebook"))->children().size());
    prompts.pasteChoices = { std::nullopt };
    trigger("qbaAddNoteFromClipboard");
    EXPECT_EQ(int(node(QStringLiteral("Notebook"))->children().size()), count + 1)
        << "the note is added before the dialog asks";
}

TEST_F(ImportsWindowTest, PlainPasteTakesHtmlOnlyWhenNoRichTextOrPictureComesWithIt)
{
    const QByteArray html = "<!--StartFragment--><b>Bold</b> words<!--EndFragment-->";
    // An unset rtf leaves the entry out, while an empty QByteArray adds an entry without bytes;
    // both must let the HTML through. RTF with content and a picture each win over the HTML, and
    // then no bold "Bold" may appear.
    const struct
    {
        const char *what;
        std::optional<QByteArray> rtf;
        bool withPicture;
        const char *text;
        bool bold;
    } cases[] = {
        { "HTML alone", std::nullopt, false, "Bold words", true },
        { "an empty RTF entry", QByteArray(), false, "Bold words", true },
        { "RTF with content", QByteArray("{\\rtf1\\ansi rtf words}"), false, "rtf words", false },
        { "a picture", std::nullopt, true, "\xEF\xBF\xBC", false },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        emptyNote();
        QMimeData *data = copiedFromBrowser(html, "https://e.com/page.html");
        // This tests whether the case has an entry, not whether the entry has content, so the
        // empty one is set as well.
        if (entry.rtf)
            data->setData(QString::fromLatin1(TPasteKinds::RtfMimeType), *entry.rtf);
        if (entry.withPicture)
            data->setImageData(picture());
        QGuiApplication::clipboard()->setMimeData(data);
        window->activateWindow();
        note().setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&note(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(note().toPlainText(), QString::fromUtf8(entry.text));
        bool boldFound = false;
        const RichContent content = note().richDocument().content();
        for (const RichContentItem &item : content.items) {
            boldFound = boldFound
                || (item.kind == RichItemKind::Text && item.text == QStringLiteral("Bold")
                    && (content.sheet.TextStyles[item.styleNo].Style & RichFontStyle::Bold));
        }
        EXPECT_EQ(boldFound, entry.bold);
    }
}

TEST_F(ImportsWindowTest, TheTrayMenuOffersPasteAsANewNote)
{
    QMenu *tray = window->trayIcon().pmSysTray();
    const QList<QAction *> entries = tray->actions();
    const qsizetype showIndex = entries.indexOf(window->trayIcon().showOrMinimizeItem());
    // The entries below are found by counting back from this index, so a wrong index has to stop
    // the test. With 3, the paste entry is at 1 and the separator at 2.
    ASSERT_EQ(showIndex, 3) << "the capture and paste entries and a separator come first";
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Capture Area of Screen..."));
    QAction *entry = entries[showIndex - 2];
    EXPECT_EQ(entry->text(), QStringLiteral("Paste as a New Note..."));
    EXPECT_TRUE(entries[showIndex - 1]->isSeparator());

    focus(QStringLiteral("Beta"));
    const size_t count = node(QStringLiteral("Notebook"))->children().size();
    QGuiApplication::clipboard()->setText(QStringLiteral("From the tray"));
    prompts.pasteChoices = { TPasteAsChoice { pkUnicodeText } };
    // The actions are brought up to date after the clipboard is filled and before the trigger,
    // because a disabled QAction ignores trigger().
    window->updateActions();
    entry->trigger();
    EXPECT_EQ(node(QStringLiteral("Notebook"))->children().size(), count + 1);
    EXPECT_TRUE(note().toPlainText().endsWith(QStringLiteral("From the tray")));
}
