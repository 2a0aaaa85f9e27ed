// The reader's window with its real boxes and dialogs, worked as its user works them: each dialog is found once
// it runs its modal loop, then typed into and clicked.
#include "document/passwordscrambler.h"
#include "modalanswer.h"
#include "platform/richtext/richview.h"
#include "reader/aboutform.h"
#include "reader/coverpicture.h"
#include "reader/customsplashform.h"
#include "reader/eb_noteinfoform.h"
#include "reader/inputpebform.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/pdfpages.h"
#include "support/pdftext.h"
#include "support/picturefixtures.h"
#include "support/qtprinters.h"
#include "support/samplebook.h"
#include "support/standalonebook.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

namespace fx = DataFileFixture;

// Works the reader's window with keys and mouse clicks and answers its dialogs from callbacks. A
// ModalAnswer has to exist before the action that opens its dialog, because that action returns
// only when the modal loop has ended; the blocks inside the tests keep each answer alive just for
// its action. The callback copies what the dialog shows into locals of the test and then closes
// it, and the test checks the locals afterwards. The window comes from realWindow(), and press()
// makes it active again before each command key.
void click(QWidget *widget)
{
    // A null widget, such as buttonCaptioned() returns when nothing matches, fails here before it
    // is used. The failure ends click() alone; the caller goes on.
    ASSERT_TRUE(widget && widget->isVisible());
    UserInput::leftClick(widget, widget->rect().center());
}

// A click on the mark of a radio button or check box (a click on its empty width does nothing).
void clickMark(QAbstractButton *button)
{
    ASSERT_TRUE(button && button->isVisible());
    // The mark sits at the left end of the button, so the point is 8 from the left edge and
    // halfway down.
    UserInput::leftClick(button, QPoint(8, button->height() / 2));
}

// The visible button of the window whose caption is the text.
QAbstractButton *buttonCaptioned(QWidget &window, const QString &caption)
{
    // The search goes through all levels of children. Captions are compared with their shortcut
    // sign, so "&OK" matches where "OK" would not.
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->text() == caption && button->isVisible())
            return button;
    // This failure does not stop the test, and the null that follows is caught by click().
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// Each character typed where the keyboard is, then the key.
void typeThenPress(const QString &text, Qt::Key key)
{
    // The text goes to whichever widget holds the keyboard, so the dialog's box must have the
    // focus before this is called.
    UserInput::keyClicks(QApplication::focusWidget(), text);
    UserInput::keyClick(QApplication::focusWidget(), key);
}

// The message box's text noted and its only answer clicked.
void answerMessageBox(TteDynaMess &box, QString &text)
{
    text = box.MessageLabel->text();
    // The first visible button in this order is taken, which is the only answer as long as the box
    // shows just one.
    for (TzarnButton *button : { box.Button2, box.MMButton1, box.Button3 })
        if (button->isVisible()) {
            click(button);
            // The click may have closed the box, so the remaining buttons are not looked at.
            return;
        }
}

class ReaderRealDialogs : public ReaderWindowFixture
{
protected:
    // Note 1 fills a few printed pages, each line naming its paragraph; note 2 is short.
    static fx::Document book()
    {
        // The length matters to the print test, which needs at least three pages for its range 2
        // to 3. The numbers let firstParagraphs() recognise a page by its text.
        QStringList lines;
        for (int i = 1; i <= 140; ++i)
            lines << QStringLiteral("Paragraph %1 of the printed note").arg(i);
        fx::Document document = SearchBook::document({
            { 1, QStringLiteral("Printed"), lines },
            { 2, QStringLiteral("Short"), { QStringLiteral("Only a line, with www.example.com") } },
        });
        document.focusedId = 1;
        document.settings = SampleBook::settings("Printed"); // every command is allowed
        return document;
    }
    QString bookFile(const QString &name = QStringLiteral("book.qbe"))
    {
        return writeFile(name, fx::dataFile("4.0", book()));
    }

    // The reader's window with the real boxes and dialogs, as the program makes it.
    std::unique_ptr<TMainReaderForm> realWindow(const QStringList &arguments)
    {
        // The arguments stand for the command line: the path of a book, that path with "-canexe",
        // or nothing for a reader without a book.
        return std::make_unique<TMainReaderForm>(arguments, plainProgram());
    }
    // The key on the focused widget of the window, the window made the active one first: the offscreen window
    // system does not give the keys back to the window when a dialog closes.
    static void press(TMainReaderForm &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        window.activateWindow();
        // Activation arrives as an event, so the key is held back until the window really is the
        // active one.
        EXPECT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == &window; }, 3000));
        UserInput::keyClick(UserInput::focusedIn(window), key, modifiers);
        // Lets anything the key has queued run now, while the caller's ModalAnswer is still
        // waiting for a dialog.
        QApplication::processEvents();
    }
    // The file name typed into the print dialog's box, over what it held.
    static void typePrintFile(QPrintDialog &dialog, const QString &pdf)
    {
        // The box is found by the object name it has in Qt's own print dialog.
        auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_TRUE(fileName && fileName->isVisible()) << "printing to a file";
        click(fileName);
        // Selecting everything first makes the typed name replace the proposed one instead of
        // joining it.
        UserInput::keyClick(fileName, Qt::Key_A, Qt::ControlModifier);
        UserInput::keyClicks(fileName, pdf);
        EXPECT_EQ(fileName->text(), pdf);
    }
};

TEST_F(ReaderRealDialogs, ABooksPasswordIsTypedIntoThePasswordDialog)
{
    // The wrong row differs from the password in its capitals alone. Both cancelling rows type the
    // right password, so a book that stays closed there is due to the cancel and not to the text.
    const struct
    {
        const char *name;
        const char *typed;
        // The key that ends the dialog, or 0 for a click on the button.
        Qt::Key key;
        const char *button;
        bool opened;
        QString message;
    } cases[] = {
        { "right, Enter", "book key", Qt::Key_Return, nullptr, true, {} },
        { "right, OK clicked", "book key", Qt::Key(0), "&OK", true, {} },
        { "wrong, Enter", "Book Key", Qt::Key_Return, nullptr, false,
            QStringLiteral("The password you entered was incorrect.") },
        { "Escape", "book key", Qt::Key_Escape, nullptr, false, {} },
        { "Cancel clicked", "book key", Qt::Key(0), "&Cancel", false, {} },
    };
    fx::Document locked = book();
    // The file holds the password scrambled, while the dialog is given the plain text.
    locked.password = ScramblePassword(QByteArray("book key"));
    const QString path = writeFile(QStringLiteral("locked.qbx"), fx::dataFile("4.0", locked));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString caption, message;
        bool masked = false;
        std::unique_ptr<TMainReaderForm> window;
        {
            // This stands before realWindow() because the constructor does not return until the
            // password dialog has been ended.
            ModalAnswer<TInputPEBForm> password([&](TInputPEBForm &dialog) {
                caption = dialog.windowTitle();
                masked = dialog.Edit1->echoMode() == QLineEdit::Password;
                EXPECT_EQ(QApplication::focusWidget(), dialog.Edit1) << "the keyboard is in the password box";
                // A row has either a key or a button. After the key the dialog is finished, so the
                // callback returns without looking for a button.
                if (c.key != 0) {
                    typeThenPress(QString::fromLatin1(c.typed), c.key);
                    return;
                }
                UserInput::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
                click(buttonCaptioned(dialog, QString::fromLatin1(c.button)));
            });
            // The book named at the start is read while the window is made.
            window = realWindow({ path });
        }
        // What went wrong is told once the window is on the screen.
        std::optional<ModalAnswer<TteDynaMess>> box;
        // Only the wrong password leads to a message box. The optional lets the answer be made
        // inside the if and still be waiting during showStarted().
        if (!c.message.isEmpty())
            box.emplace([&](TteDynaMess &shown) { answerMessageBox(shown, message); });
        showStarted(*window);
        box.reset();
        EXPECT_EQ(caption, QStringLiteral("Zarn eBook Reader - File Password"));
        EXPECT_TRUE(masked);
        EXPECT_EQ(message, c.message);
        // The book has two notes at the top level, so 2 rows mean it was opened and 0 that no
        // contents were loaded.
        EXPECT_EQ(window->contentsModel().rowCount(), c.opened ? 2 : 0);
    }
}

TEST_F(ReaderRealDialogs, TheOpenDialogOfTheKeyAndOfTheToolbarOpensTheFileTypedIntoIt)
{
    auto window = realWindow({ bookFile() });
    showStarted(*window);
    // The id, the text and the title all differ from the first book's, so the title checked below
    // can come only from this file.
    fx::Document otherBook = SearchBook::document({ { 7, QStringLiteral("Other"), { QStringLiteral("other") } } });
    otherBook.settings = SampleBook::settings("Other Book");
    const QString other = writeFile(QStringLiteral("other.qbx"), fx::dataFile("4.0", otherBook));
    QString title, directory;
    QStringList filters;
    {
        // The title, folder and filters are copied out here, as the dialog is there to be asked
        // only while it runs.
        ModalAnswer<QFileDialog> open([&](QFileDialog &dialog) {
            title = dialog.windowTitle();
            directory = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            typeThenPress(other, Qt::Key_Return);
        });
        press(*window, Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_EQ(title, QStringLiteral("Zarn eBook Reader - Open a file"));
    EXPECT_EQ(directory, folder.path()) << "the folder of the book shown";
    // The order counts: the dialog starts on the first filter, as the test of the chosen filter
    // further down checks.
    EXPECT_EQ(filters, (QStringList { "Quillbox Publication files (*.qbe)", "Quillbox files (*.qbx)" }));
    EXPECT_EQ(window->OpenFilename, other);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Other Book")) << "the opened book's settings are applied";

    // The toolbar's "Open", cancelled with Escape: nothing changes.
    auto *button = qobject_cast<QToolButton *>(window->tbMainToolbar->widgetForAction(window->actOpen));
    {
        // Escape goes to the widget with the keyboard. The path checked after it is the one opened
        // before, so a dialog that opened something else would show.
        ModalAnswer<QFileDialog> cancel(
            [&](QFileDialog &) { UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        // If the action has no button on the toolbar, the cast gives null and click() reports it.
        click(button);
    }
    EXPECT_EQ(window->OpenFilename, other);
}

TEST_F(ReaderRealDialogs, TheAboutBoxShowsTheVersionTheMemoryAndTheNoticeAndCloses)
{
    auto window = realWindow({ bookFile() });
    showStarted(*window);
    // The box is opened twice in one window, so the second round also shows that it can come back
    // after being closed.
    for (const bool byMouse : { false, true }) {
        SCOPED_TRACE(byMouse ? "&Close clicked" : "Escape");
        QString caption, version, total, available, notice;
        bool closed = false;
        {
            ModalAnswer<TAboutForm> close([&](TAboutForm &about) {
                // The labels are read before the box is closed and compared after press() has
                // returned.
                caption = about.windowTitle();
                version = about.lblVersion->text();
                total = about.lblTotalMemory->text();
                available = about.lblAvailableMemory->text();
                notice = about.lblNotice->text();
                // The maker's address is a setting of the build; without one neither its label nor its button
                // shows.
                EXPECT_EQ(about.btnWebSite->isVisible(), !MakerWebAddress().isEmpty());
                // Centred on the screen, give or take the window frame's decoration.
                const QPoint screenMiddle = about.screen()->availableGeometry().center();
                // The distance is the horizontal and vertical offsets added: a centre off by 4 and
                // 6 gives 10 and passes, one off by 6 and 6 gives 12 and fails.
                EXPECT_LE((about.frameGeometry().center() - screenMiddle).manhattanLength(), 10);
                // A single border: the user cannot stretch it.
                EXPECT_EQ(about.minimumSize(), about.maximumSize());
                // Equal limits alone would not show that the box has taken that size, so the size
                // itself is compared too.
                EXPECT_EQ(about.size(), about.minimumSize());
                if (byMouse)
                    click(about.btnClose);
                else
                    UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                // Read straight after the input, so the box has to hide at once and not at some
                // later event.
                closed = !about.isVisible();
            });
            press(*window, Qt::Key_F1);
        }
        EXPECT_TRUE(closed);
        EXPECT_EQ(caption, QStringLiteral("Zarn eBook Reader - About"));
        EXPECT_EQ(version, QStringLiteral("Zarn eBook Reader version 4.6"));
        // The memory figures depend on the machine, so one is checked for being there and the
        // other for its wording.
        EXPECT_FALSE(total.isEmpty());
        EXPECT_TRUE(available.contains(QStringLiteral("( Virt. RAM: "))) << available.toStdString();
        EXPECT_TRUE(notice.startsWith(QStringLiteral("Warning: this computer program is protected")));
    }
}

TEST_F(ReaderRealDialogs, DocumentInformationShowsTheFiguresOfTheNoteShown)
{
    auto window = realWindow({ bookFile() });
    showStarted(*window);
    // The short note, chosen in the contents with the keys.
    window->vst->setFocus();
    press(*window, Qt::Key_Down);
    // All the figures below belong to note 2, so the test stops here if the key did not reach it.
    ASSERT_EQ(window->focusedNode()->item.Id, 2);
    // The figures are gathered under their captions and compared as one map, so a missing caption
    // fails just as a wrong value does.
    std::map<QString, QString> shown;
    {
        ModalAnswer<TEB_NoteInfoForm> close([&](TEB_NoteInfoForm &form) {
            for (const char *caption : { "Title of eBook", "Name of current note", "Size of current note",
                     "Number of paragraphs/lines", "Number of words", "Number of characters", "Number of hyperlinks" })
                shown[QString::fromLatin1(caption)] = form.valueOf(QString::fromLatin1(caption));
            shown[QStringLiteral("caption")] = form.windowTitle();
            EXPECT_EQ(form.font().family(), QStringLiteral("Verdana"));
            // A dialog border: the user cannot stretch it.
            EXPECT_EQ(form.minimumSize(), form.maximumSize());
            EXPECT_EQ(form.size(), form.minimumSize());
            click(buttonCaptioned(form, QStringLiteral("&Close")));
        });
        press(*window, Qt::Key_I, Qt::ControlModifier);
    }
    // The expected size is counted from the same paragraph built anew, so it follows the note
    // format of the fixtures instead of a number written here.
    const QByteArray content = NoteFixture::paragraphs({ QStringLiteral("Only a line, with www.example.com") });
    const std::map<QString, QString> expected = {
        { "caption", "Quillbox eBook" },
        { "Title of eBook", "Printed" },
        { "Name of current note", "Short" },
        { "Size of current note", QStringLiteral("%1 bytes").arg(content.size()) },
        { "Number of paragraphs/lines", "1" },
        { "Number of words", "7" }, // "www.example.com" is three
        { "Number of characters", "33" },
        { "Number of hyperlinks", "0" },
    };
    EXPECT_EQ(shown, expected);
}

// The number of the first paragraph on each printed page.
std::vector<int> firstParagraphs(const QString &pdf)
{
    // The list has one entry for each page, in the order of the file, so copies appear as repeated
    // numbers.
    std::vector<int> firsts;
    static const QRegularExpression paragraph(QStringLiteral("Paragraph (\\d+)"));
    for (const QString &page : pdfPages(pdf))
        firsts.push_back(paragraph.match(page).captured(1).toInt());
    return firsts;
}

TEST_F(ReaderRealDialogs, ThePrintDialogPrintsThePagesAndCopiesChosenInItToTheFileTypedIntoIt)
{
    auto window = realWindow({ bookFile() });
    showStarted(*window);
    window->rv->setFocus();
    // One after the other in the same window: each dialog opens on every page of the note again.
    const struct
    {
        const char *name;
        int from; // 0: all pages
        int to;
        int copies;
        bool collate;
        std::vector<int> pages;
    } cases[] = {
        { "all", 0, 0, 1, false, {} },
        { "page 2", 2, 2, 1, false, { 2 } },
        { "pages 1 to 2, twice, collated", 1, 2, 2, true, { 1, 2, 1, 2 } },
        { "pages 2 to 3, twice, not collated", 2, 3, 2, false, { 2, 2, 3, 3 } },
    };
    // Each printed page of the note by the number of its first paragraph, as all pages printed show them.
    std::vector<int> firstOfPage;
    // The "all" row has to come first, because it fills the list from which the other rows work
    // out what they expect.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        // Zero is outside the range a dialog offers, so a callback that never ran fails the checks
        // on these two.
        int offeredFrom = 0, offeredTo = 0;
        {
            ModalAnswer<QPrintDialog> print([&](QPrintDialog &dialog) {
                typePrintFile(dialog, pdf);
                // The range and collate buttons belong to the part that opens here, and
                // clickMark() takes only a visible button.
                click(buttonCaptioned(dialog, QStringLiteral("&Options >>")));
                auto *from = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
                auto *to = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
                auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
                auto *collate = dialog.findChild<QAbstractButton *>(QStringLiteral("collate"));
                ASSERT_TRUE(from && to && copies && collate);
                offeredFrom = from->value();
                offeredTo = to->value();
                // Selects what the box holds, types over it and checks the value, since a spin box
                // can refuse or limit what is typed.
                const auto type = [](QSpinBox *box, int value) {
                    box->setFocus();
                    UserInput::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    UserInput::keyClicks(box, QString::number(value));
                    EXPECT_EQ(box->value(), value);
                };
                // The range button is marked before the numbers are typed, because the dialog's
                // page boxes go with that choice.
                auto *range
                    = dialog.findChild<QAbstractButton *>(QString::fromLatin1(c.from > 0 ? "printRange" : "printAll"));
                clickMark(range);
                EXPECT_TRUE(range->isChecked());
                if (c.from > 0) {
                    type(to, c.to);
                    type(from, c.from);
                }
                type(copies, c.copies);
                // A click turns the mark over, so it is made only when the dialog's present state
                // is not the one wanted.
                if (collate->isChecked() != c.collate)
                    clickMark(collate);
                EXPECT_EQ(collate->isChecked(), c.collate);
                click(buttonCaptioned(dialog, QStringLiteral("&Print")));
            });
            press(*window, Qt::Key_P, Qt::ControlModifier);
        }
        EXPECT_EQ(offeredFrom, 1);
        // Three pages are the least that the range 2 to 3 can be taken from.
        EXPECT_GE(offeredTo, 3) << "the range offered is every page of the note";
        const std::vector<int> printed = firstParagraphs(pdf);
        if (c.from == 0) {
            // Ties the two sides together: as many pages must be in the file as the dialog
            // offered.
            EXPECT_EQ(int(printed.size()), offeredTo);
            firstOfPage = printed;
            continue;
        }
        // Page numbers are turned into first paragraphs. If pages 1 to 3 began with paragraphs 1,
        // 50 and 99, the pages 2, 2, 3, 3 would be expected as 50, 50, 99, 99. A page beyond those
        // printed makes at() throw instead of reading past the end.
        std::vector<int> expected;
        for (const int page : c.pages)
            expected.push_back(firstOfPage.at(size_t(page - 1)));
        EXPECT_EQ(printed, expected);
    }

    // Cancel prints nothing.
    const QString cancelled = folder.filePath(QStringLiteral("cancelled.pdf"));
    {
        ModalAnswer<QPrintDialog> cancel([&](QPrintDialog &dialog) {
            // A file name is typed even though the dialog is cancelled, so that the check below
            // knows which file would have appeared.
            typePrintFile(dialog, cancelled);
            click(buttonCaptioned(dialog, QStringLiteral("Cancel")));
        });
        press(*window, Qt::Key_P, Qt::ControlModifier);
    }
    EXPECT_FALSE(QFile::exists(cancelled));
}

TEST_F(ReaderRealDialogs, PrinterSetupTurnsThePrintedPagesInThePageSetupDialog)
{
    auto window = realWindow({ bookFile() });
    showStarted(*window);
    window->rv->setFocus();
    {
        // The orientation is set in this dialog alone. The print dialog further down is given only
        // a file name, so a turned page must come from what the window's Printer kept.
        ModalAnswer<QPageSetupDialog> setup([](QPageSetupDialog &dialog) {
            auto *landscape = dialog.findChild<QAbstractButton *>(QStringLiteral("landscape"));
            clickMark(landscape);
            EXPECT_TRUE(landscape->isChecked());
            click(buttonCaptioned(dialog, QStringLiteral("OK")));
        });
        press(*window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(window->Printer->pageLayout().orientation(), QPageLayout::Landscape);

    const QString pdf = folder.filePath(QStringLiteral("landscape.pdf"));
    {
        ModalAnswer<QPrintDialog> print([&](QPrintDialog &dialog) {
            typePrintFile(dialog, pdf);
            click(buttonCaptioned(dialog, QStringLiteral("&Print")));
        });
        press(*window, Qt::Key_P, Qt::ControlModifier);
    }
    const QImage sheet = pdfPageImage(pdf, 1, 20);
    // A null image has no width or height to compare, so the test stops here if the page could not
    // be drawn.
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), sheet.height()) << "the pages are printed across";
}

TEST_F(ReaderRealDialogs, SaveAsAnExeWritesTheProgramWhereTheSaveDialogSays)
{
    const QString book = bookFile(QStringLiteral("My Book.qbe"));
    QFile source(book);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The expected file is built from the program's bytes and the book's own bytes, read from disk
    // before the reader is started.
    const QByteArray eBook = StandaloneBook::bytes(ProgramBytes, source.readAll());
    auto window = realWindow({ book, QStringLiteral("-canexe") });
    showStarted(*window);
    // The name typed into the dialog has no extension, and the file is looked for under exactly
    // that name.
    const QString target = folder.filePath(QStringLiteral("New Book"));
    // A new file; then the same name again, where the dialog asks before it replaces the file.
    const struct
    {
        const char *name;
        const char *replace; // the answer to the dialog's question ("&Yes" or "&No"), or nothing when it asks none
        QByteArray written;
    } cases[] = {
        { "new", nullptr, eBook },
        { "kept", "&No", "an older eBook" },
        { "replaced", "&Yes", eBook },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The older content differs from the eBook, so the bytes read at the end tell whether the
        // file was replaced. The QFile closes with this block, which puts the text on disk before
        // the dialog opens.
        if (c.replace) {
            QFile older(target);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
            older.write("an older eBook");
        }
        QString proposedFolder, proposedFile;
        bool asked = false;
        {
            ModalAnswer<QFileDialog> save([&](QFileDialog &dialog) {
                proposedFolder = dialog.directory().absolutePath();
                auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(name);
                // The proposed name has to be read before the next lines type over it.
                proposedFile = name->text();
                EXPECT_EQ(QApplication::focusWidget(), name);
                UserInput::keyClick(name, Qt::Key_A, Qt::ControlModifier);
                // A bare name is taken relative to the dialog's folder, which is the book's own,
                // and so leads to the target.
                UserInput::keyClicks(name, QStringLiteral("New Book"));
                // The question opens while Return is still being handled, so its answer is set up
                // inside the Save dialog's callback. In the first row it is never asked.
                ModalAnswer<QMessageBox> question(
                    [&](QMessageBox &box) {
                        asked = true;
                        // The view makes this a comparison of the characters; two plain char
                        // pointers would be compared by address.
                        click(box.button(c.replace == QByteArrayView("&Yes") ? QMessageBox::Yes : QMessageBox::No));
                    },
                    true);
                UserInput::keyClick(name, Qt::Key_Return);
                // "&No" leaves the Save dialog open, with the keys in its name box: it is cancelled then.
                if (dialog.isVisible())
                    UserInput::keyClick(name, Qt::Key_Escape);
            });
            // "Save as an EXE..." chosen with the mouse from the page's pop-up menu.
            QWidget *page = window->rv->viewport();
            // The event carries the point twice, in the page's coordinates and in the screen's.
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20), page->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(page, &rightClick);
            QMenu *menu = window->PagePopupMenu;
            ASSERT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
            QAction *item = nullptr;
            for (QAction *each : menu->actions())
                if (each->text() == QStringLiteral("Save as an EXE..."))
                    item = each;
            ASSERT_TRUE(item && item->isVisible());
            UserInput::leftClick(menu, menu->actionGeometry(item).center());
            // The Save dialog may open during the click or only from the events run here; its
            // answer is still waiting in both cases.
            QApplication::processEvents();
        }
        EXPECT_EQ(proposedFolder, folder.path());
        // The book is "My Book.qbe", so the proposal is its name without the extension.
        EXPECT_EQ(proposedFile, QStringLiteral("My Book"));
        // Checks both directions: a question must come when the file exists and must not come when
        // it is new.
        EXPECT_EQ(asked, c.replace != nullptr);
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), c.written);
        // Closing the dialogs does not give the window its activation back here, and the next
        // round needs it.
        window->activateWindow();
        ASSERT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == window.get(); }, 3000));
    }
}

TEST_F(ReaderRealDialogs, TheCoverSplashOpensTheBookOrEndsTheReader)
{
    fx::Document covered = book();
    covered.settings = SampleBook::settings("Travel Journal");
    covered.cover = PictureFixtures::jpegOf(PictureFixtures::squaresPicture(), 90);
    const QString path = writeFile(QStringLiteral("covered.qbe"), fx::dataFile("4.0", covered));
    const struct
    {
        const char *answer;
        bool byKey;
        bool readerStays;
    } cases[] = {
        { "&Open...", true, true }, // Enter presses the default button
        { "&Open...", false, true },
        { "&Close", false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.byKey ? " by Enter" : " clicked"));
        QString title, credit;
        // The window can be made before the answer is set up, since the cover appears at the first
        // showing and not during construction.
        auto window = realWindow({ path });
        {
            ModalAnswer<TcustomSplashForm> answer([&](TcustomSplashForm &splash) {
                title = splash.titlePanel()->Caption();
                credit = splash.creditLabel()->text();
                EXPECT_EQ(splash.windowTitle(), TcustomSplashForm::Caption);
                if (c.byKey)
                    UserInput::keyClick(UserInput::focusedIn(splash), Qt::Key_Return);
                else
                    click(buttonCaptioned(splash, QString::fromLatin1(c.answer)));
            });
            // The window's first showing applies the book's settings, and the cover shows.
            window->show();
            QApplication::processEvents();
        }
        EXPECT_EQ(title, QStringLiteral("Travel Journal"));
        EXPECT_EQ(credit, QStringLiteral("Created with Quillbox Pro"));
        // The wait ends early with true once the window hides. If the reader stays, it runs its
        // full 300 milliseconds and gives false, so the result is the opposite of readerStays.
        EXPECT_EQ(processEventsUntil([&] { return !window->isVisible(); }, 300), !c.readerStays);
    }
}

TEST_F(ReaderRealDialogs, AProtectedItemClickedInTheContentsAsksForItsPasswordInTheDialog)
{
    const QString path = writeFile(
        QStringLiteral("journal.qbe"), fx::dataFile("4.0", SampleBook::travelJournal(ScramblePassword("secret"))));
    auto window = realWindow({ path });
    showStarted(*window);
    // The locked note has a place in the view only when the branches above it are open.
    window->vst->expandAll();
    QApplication::processEvents();
    const QModelIndex locked = window->contentsModel().indexOf(window->FindNodeById(SampleBook::LockedNoteId));
    const QPoint row = window->vst->visualRect(locked).center();
    // A row that is not laid out has an empty rectangle whose centre is (0, 0), and isNull()
    // catches just that point.
    ASSERT_FALSE(row.isNull());
    // The same row is clicked in the same window each time, so the password that unlocks it comes
    // last. Escape is tried with the right text, which shows that the cancel alone keeps the item
    // shut.
    const struct
    {
        const char *typed;
        Qt::Key key;
        QString message;
        bool shown;
    } cases[] = {
        { "Secret", Qt::Key_Return, QStringLiteral("The password you entered was incorrect."), false },
        { "secret", Qt::Key_Escape, {}, false },
        { "secret", Qt::Key_Return, {}, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.key == Qt::Key_Escape ? " and Escape" : " and Enter"));
        QString caption, message;
        {
            ModalAnswer<TInputPEBForm> password([&](TInputPEBForm &dialog) {
                caption = dialog.windowTitle();
                typeThenPress(QString::fromLatin1(c.typed), c.key);
            });
            // Both answers wait at once, because the message box follows the password dialog
            // within the same click. Only the first row brings up a box.
            ModalAnswer<TteDynaMess> box([&](TteDynaMess &shown) { answerMessageBox(shown, message); }, true);
            UserInput::leftClick(window->vst->viewport(), row);
            QApplication::processEvents();
        }
        EXPECT_EQ(caption, QStringLiteral("Zarn eBook Reader - Password"));
        EXPECT_EQ(message, c.message);
        // The stack shows either the note's page or the panel that stands in for a protected item.
        EXPECT_EQ(window->PageArea->currentWidget(), c.shown ? window->PanelRVE : window->PanelProtected);
        window->activateWindow();
        ASSERT_TRUE(processEventsUntil([&] { return QApplication::activeWindow() == window.get(); }, 3000));
    }
    // After the last row the item is unlocked, and its text is on the page.
    EXPECT_EQ(window->rv->richDocument().plainText(), QStringLiteral("Hello"));
}

TEST_F(ReaderRealDialogs, TheOpenDialogKeepsTheFilterChosenInIt)
{
    auto window = realWindow({ bookFile() });
    showStarted(*window);
    const QString other = writeFile(QStringLiteral("other.qbx"), fx::dataFile("4.0", book()));
    QString offered;
    {
        ModalAnswer<QFileDialog> open([&](QFileDialog &dialog) {
            // Read before anything is touched, so this is the filter the dialog itself started on.
            offered = dialog.selectedNameFilter();
            // The second filter chosen from its list with the keys.
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            ASSERT_TRUE(types && types->isVisible());
            types->setFocus();
            // One step down leads from the first of the two filters to the second.
            UserInput::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Quillbox files (*.qbx)"));
            // The keyboard is still in the filter list, and typeThenPress() types wherever the
            // focus is, so it is moved to the name box first.
            dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setFocus();
            typeThenPress(other, Qt::Key_Return);
        });
        press(*window, Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_EQ(offered, QStringLiteral("Quillbox Publication files (*.qbe)"));
    EXPECT_EQ(window->OpenFilename, other);
    {
        // The choice can be seen only in a second dialog of the same window. The variable is used
        // again, so it has to be filled anew here to pass the check.
        ModalAnswer<QFileDialog> open([&](QFileDialog &dialog) {
            offered = dialog.selectedNameFilter();
            UserInput::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        press(*window, Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_EQ(offered, QStringLiteral("Quillbox files (*.qbx)"));
}

TEST_F(ReaderRealDialogs, TheCoverSplashFitsALargeCoverInTheMiddleOfTheScreenAndFadesItIn)
{
    fx::Document covered = book();
    covered.settings = SampleBook::settings("Travel Journal");
    // The fade is a setting of the book, switched on here in the stored bytes before the file is
    // written.
    SampleBook::setInt32(covered.settings, SampleBook::FadeInOffset, 1);
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    covered.cover = PictureFixtures::jpegOf(picture, 90);
    const QString path = writeFile(QStringLiteral("covered.qbe"), fx::dataFile("4.0", covered));
    auto window = realWindow({ path });
    QSize size;
    QPoint place;
    int firstOpacity = -1;
    bool faded = false;
    {
        ModalAnswer<TcustomSplashForm> answer([&](TcustomSplashForm &splash) {
            // The opacity is taken first, before the wait below lets events run and the fade move
            // on.
            firstOpacity = splash.pictureView()->masterOpacity();
            // The fade needs events, so the callback keeps them running until the cover is opaque
            // or 5 seconds have passed.
            faded = processEventsUntil(
                [&] { return splash.pictureView()->masterOpacity() == TCoverPicture::Opaque; }, 5000);
            size = splash.size();
            place = splash.pos();
            UserInput::keyClick(UserInput::focusedIn(splash), Qt::Key_Return);
        });
        window->show();
        QApplication::processEvents();
    }
    EXPECT_LT(firstOpacity, TCoverPicture::Opaque) << "the cover starts clear";
    EXPECT_TRUE(faded) << "and becomes opaque";
    // The picture keeps its 400 x 200. The width adds the margin on both sides and 2 more; the
    // height adds the title, credit and button bands, both margins and 2 more.
    const QSize expected(400 + 2 * TcustomSplashForm::PictureMargin + 2,
        TcustomSplashForm::TitleHeight + TcustomSplashForm::CreditHeight + TcustomSplashForm::ButtonsHeight + 200
            + 2 * TcustomSplashForm::PictureMargin + 2);
    EXPECT_EQ(size, expected);
    const QSize screen = window->screen()->size();
    // Half of the space left over goes before the splash: on a screen 1000 wide, a splash 440 wide
    // would start at 280.
    EXPECT_EQ(place, QPoint((screen.width() - expected.width()) / 2, (screen.height() - expected.height()) / 2));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReaderRealDialogs, WithoutABookOnlyTheDialogsThatNeedNoneOpen)
{
    auto window = realWindow({});
    showStarted(*window);
    const struct
    {
        const char *command;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The two rows without a class name are commands that must do nothing when no book is
        // loaded.
        const char *dialog; // the class of the dialog that opens, or nothing
    } cases[] = {
        { "Document Information", Qt::Key_I, Qt::ControlModifier, nullptr },
        { "Print Current Page", Qt::Key_P, Qt::ControlModifier, nullptr },
        { "Printer Setup", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "QPageSetupDialog" },
        { "About", Qt::Key_F1, Qt::NoModifier, "TAboutForm" },
        { "Open", Qt::Key_O, Qt::ControlModifier, "QFileDialog" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        QString opened;
        {
            // Waiting for the base class QDialog catches whatever kind of dialog comes up, so a
            // wrong one is reported by its class name. Two of the rows open none.
            ModalAnswer<QDialog> cancel(
                [&](QDialog &dialog) {
                    // The meta object gives the class the dialog really has, although it arrives
                    // here as a QDialog.
                    opened = QString::fromLatin1(dialog.metaObject()->className());
                    // Each dialog is turned down without being used, since the test asks only
                    // whether it opens.
                    dialog.reject();
                },
                true);
            press(*window, c.key, c.modifiers);
        }
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog ? c.dialog : ""));
    }
}

TEST_F(ReaderRealDialogs, TheOpenDialogTakesOnlyAFileThatExists)
{
    const QString shown = bookFile();
    auto window = realWindow({ shown });
    showStarted(*window);
    QString warning;
    bool stayedOpen = false;
    {
        ModalAnswer<QFileDialog> open([&](QFileDialog &dialog) {
            // The warning opens on top of the file dialog while Return is being handled, so its
            // answer is set up inside the outer callback.
            ModalAnswer<QMessageBox> notFound([&](QMessageBox &box) {
                warning = box.text();
                click(box.button(QMessageBox::Ok));
            });
            typeThenPress(folder.filePath(QStringLiteral("missing.qbe")), Qt::Key_Return);
            // Read between the warning and the Escape, the one moment that shows whether the
            // dialog survived the wrong name.
            stayedOpen = dialog.isVisible();
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // The dialog is still running its loop at this point, and press() cannot return until
            // it is closed.
            UserInput::keyClick(name, Qt::Key_Escape);
        });
        press(*window, Qt::Key_O, Qt::ControlModifier);
    }
    EXPECT_TRUE(warning.contains(QStringLiteral("missing.qbe"))) << warning.toStdString();
    EXPECT_TRUE(stayedOpen) << "the dialog waits for a file that exists";
    // The missing file must not push out the book already open: its path and both its notes are
    // still there.
    EXPECT_EQ(window->OpenFilename, shown);
    EXPECT_EQ(window->contentsModel().rowCount(), 2);
}

} // namespace
