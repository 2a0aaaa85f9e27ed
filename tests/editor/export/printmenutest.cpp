// Printing as a user does it: the File menu's commands chosen on the menu bar, the page setup, print and preview
// dialogs worked with the mouse and the keys, and the pages printed to a PDF file. Also the Help buttons and the
// placement on the screen of the File menu's dialogs, and the print commands of no menu put on a toolbar.
#include "bulletednote.h"
#include "core/printing/dateformats.h"
#include "dialogs/notesprint.h"
#include "dialogs/pagesetupform.h"
#include "dialogs/previewthumbnails.h"
#include "dialogs/printprevform.h"
#include "dialogs/printpreviewmodel.h"
#include "dialogs/statistics/documentstatisticsform.h"
#include "dialogs/ticklabelledslider.h"
#include "dialogs/toolbareditform.h"
#include "editor/export/exportarea.h"
#include "editor/note/notepage.h"
#include "editor/window/windowframe.h"
#include "platform/clock/fakeclock.h"
#include "platform/richtext/richviewedit.h"
#include "support/openedurls.h"
#include "support/eventwaiting.h"
#include "support/filebytes.h"
#include "support/fileflags.h"
#include "support/pdfpages.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"
#include "support/rvffixtures.h"
#include "support/testoutput.h"
#include "tools/toolstestwindow.h"
#include "ui/colorbutton.h"
#include "ui/cursordirection.h"
#include "ui/middlebuttonpanner.h"
#include "ui/mouseevents.h"
#include "ui/notebullets.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"
#include "ui/zarnrvprintpreview.h"
#include "windowdriving.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyleOptionSlider>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>

using namespace WindowDriving;

namespace {

// A radio button or check box takes a click on its box or caption.
void clickChoice(QAbstractButton *choice)
{
    ASSERT_NE(choice, nullptr);
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
}

// Clicks the button of the dialog's button box that accepts it (OK, Print).
void clickAccept(QDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    for (QAbstractButton *button : buttons ? buttons->buttons() : QList<QAbstractButton *>())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "the dialog has no button that accepts it";
    dialog.reject();
}

// Chooses the print dialog's page range and types its pages, the last first so that the first is never clamped to
// it; a dialog without a range is rejected as a failure.
bool typePageRange(QPrintDialog &dialog, int from, int to)
{
    auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("printRange"));
    auto *first = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
    auto *last = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
    if (!range || !first || !last) {
        ADD_FAILURE() << "the print dialog has no page range";
        dialog.reject();
        return false;
    }
    clickChoice(range);
    for (auto [box, page] : { std::pair(last, to), std::pair(first, from) }) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(page));
    }
    return true;
}

class PrintMenuTest : public ToolsWindowTest
{
protected:
    void SetUp() override
    {
        openControllerWindow(true);
        focus(QStringLiteral("Beta"));
        settle();
    }

    // The window's printer writes this PDF file (a new one).
    QString printToPdf(const QString &name) const
    {
        const QString pdf = testOutputPath(name);
        QFile::remove(pdf);
        QPrinter &printer = window->exportArea().printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFileName(pdf);
        return pdf;
    }

    // Opens the document in a new window, the item shown.
    void reopenWith(const DataFileFixture::Document &content, const QString &shown)
    {
        window.reset();
        openControllerWindow(true, content);
        focus(shown);
        settle();
    }

    // The next print dialog: the page typed into its range box when given, then its Print button clicked.
    static void answerPrintDialog(const QString &page = {}, int *lastPage = nullptr)
    {
        whenModal<QPrintDialog>([page, lastPage](QPrintDialog &dialog) {
            if (lastPage)
                *lastPage = dialog.maxPage();
            if (!page.isEmpty() && !typePageRange(dialog, page.toInt(), page.toInt()))
                return;
            clickAccept(dialog);
        });
    }
};

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

TEST_F(PrintMenuTest, EachPrintCommandOfTheFileMenuPrintsItsItemsThroughThePrintDialog)
{
    const struct
    {
        const char *caption;
        const char *pages; // typed into the print dialog's range; empty: all pages
        QStringList titles; // the items printed, one a page, as the default header names them
    } cases[] = {
        { "Print All", "", { "Alpha", "Beta", "Picture", "Doodle", "Sketch" } },
        { "Print All", "2", { "Beta" } },
        { "Print Selected", "", { "Beta" } },
        { "Print Same Level", "", { "Alpha", "Beta", "Picture", "Doodle", "Sketch" } },
        // "Print..." asks for the printer and the pages first, then prints the selected items.
        { "Print...", "", { "Beta" } },
    };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.pages);
        const QString pdf = printToPdf(QStringLiteral("menu-print-%1.pdf").arg(run++));
        answerPrintDialog(QString::fromLatin1(c.pages));
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(c.caption) }));
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), c.titles.size()) << pages.join(QStringLiteral("|")).toStdString();
        for (int page = 0; page < pages.size(); ++page)
            EXPECT_TRUE(pages[page].simplified().startsWith(c.titles[page] + QStringLiteral(" - ")))
                << pages[page].toStdString();
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PrintMenuTest, PageSetupChosenWithMouseAndKeysIsWhatThePrintShowsAndCancelKeepsIt)
{
    whenModal<TPageSetupForm>([](TPageSetupForm &form) {
        clickChoice(form.rbInches);
        typeInto(form.marginEdits[0], QStringLiteral("1"));
        clickChoice(form.RzRadioButton10); // one after another
        clickChoice(form.CheckBox1); // with the items' titles
        typeInto(form.header.text, QStringLiteral("Sheet of "));
        chooseInNextPopup(QStringLiteral("Page count"));
        QTest::mouseClick(form.header.insertButton, Qt::LeftButton);
        EXPECT_EQ(form.header.text->text(), QStringLiteral("Sheet of [PageCount]"));
        clickChoice(form.header.alignment[2]);
        clickChoice(form.footer.shown);
        EXPECT_FALSE(form.footer.text->isEnabled()) << "a footer that is not printed cannot be edited";
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
    const TProgramSettings &program = window->programSettings();
    EXPECT_EQ(program.LeftMarginMM, 25) << "1 inch is kept as 25 mm";
    EXPECT_FALSE(program.PrintNotesOnSeparatePages);
    EXPECT_TRUE(program.PrintNotesTitleAfterSep);
    EXPECT_EQ(program.header_text, QStringLiteral("Sheet of [PageCount]"));
    EXPECT_EQ(program.header_alignment, 2);
    EXPECT_FALSE(program.footer_showonpage);

    // Opened again: the stored values, a margin typed past its limit held at 600, and Cancel keeps everything.
    whenModal<TPageSetupForm>([](TPageSetupForm &form) {
        EXPECT_TRUE(form.rbMillimeters->isChecked());
        EXPECT_EQ(form.marginEdits[0]->text(), QStringLiteral("25"));
        typeInto(form.marginEdits[1], QStringLiteral("900"));
        EXPECT_EQ(form.marginEdits[1]->text(), QStringLiteral("600"));
        clickChoice(form.RzRadioButton9);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Cancel")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
    EXPECT_EQ(program.RightMarginMM, 20);
    EXPECT_FALSE(program.PrintNotesOnSeparatePages);

    const QString pdf = printToPdf(QStringLiteral("menu-page-setup.pdf"));
    answerPrintDialog();
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print All") }));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1) << "the items follow one another on one page";
    const QString text = pages[0].simplified();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sheet of 1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Page:"))) << "no footer";
    EXPECT_LT(text.indexOf(QStringLiteral("Alpha")), text.indexOf(QStringLiteral("Beta")));
    EXPECT_LT(text.indexOf(QStringLiteral("Beta")), text.indexOf(QStringLiteral("Sketch")));
    // Right aligned: the header ends near the right margin of 20 mm.
    const QImage page = pdfPageImage(pdf, 1, 100);
    int leftmostInk = page.width();
    for (int y = 0; y < 79; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                leftmostInk = std::min(leftmostInk, x);
    EXPECT_GT(leftmostInk, page.width() / 2) << "the header stands on the right";
}

namespace {

// The dialog's own line edit that can be typed into (the font dialog's size box, the colour dialog's HTML box).
QLineEdit *editableLineEdit(QDialog &dialog, const std::function<bool(const QLineEdit &)> &which)
{
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        if (!edit->isReadOnly() && edit->isVisible() && which(*edit))
            return edit;
    return nullptr;
}

} // namespace

// The header's size typed in the font dialog the sample opens, and its colour typed in the colour dialog: the
// printed header has that colour, the footer keeps its own.
TEST_F(PrintMenuTest, AHeaderColourAndSizeTypedInPageSetupsDialogsArePrinted)
{
    whenModal<TPageSetupForm>([](TPageSetupForm &form) {
        whenModal<QFontDialog>([](QFontDialog &fonts) {
            QLineEdit *size = editableLineEdit(fonts, [](const QLineEdit &edit) { return edit.text().toInt() > 0; });
            if (!size) {
                ADD_FAILURE() << "the font dialog has no size box";
                fonts.reject();
                return;
            }
            typeInto(size, QStringLiteral("17"));
            clickAccept(fonts);
        });
        QTest::mouseClick(form.header.sample, Qt::LeftButton);
        EXPECT_EQ(form.header.sample->font().pointSize(), 17);
        whenModal<QColorDialog>([](QColorDialog &colours) {
            QLineEdit *html
                = editableLineEdit(colours, [](const QLineEdit &edit) { return edit.text().startsWith(u'#'); });
            if (!html) {
                ADD_FAILURE() << "the colour dialog has no HTML box";
                colours.reject();
                return;
            }
            typeInto(html, QStringLiteral("#c80000"));
            clickAccept(colours);
        });
        QTest::mouseClick(form.header.colorButton, Qt::LeftButton);
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
    EXPECT_EQ(window->programSettings().header_FontSize, 17);

    const QString pdf = printToPdf(QStringLiteral("menu-red-header.pdf"));
    answerPrintDialog();
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Selected") }));
    const QImage page = pdfPageImage(pdf, 1, 100);
    ASSERT_FALSE(page.isNull());
    // The header stands above the top margin (20 mm: 79 dots at 100 dpi), the footer below the bottom one.
    const auto reddish = [&page](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor colour = page.pixelColor(x, y);
                count += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
            }
        return count;
    };
    EXPECT_GT(reddish(0, 79), 20) << "the header's text is red";
    EXPECT_EQ(reddish(page.height() - 79, page.height()), 0) << "the footer keeps its black";
}

TEST_F(PrintMenuTest, ThePreviewsOfTheFileMenuShowTheirItemsAndAnswerTheirKeys)
{
    const struct
    {
        const char *caption;
        int pages;
    } cases[] = { { "Preview Selected...", 1 }, { "Preview All...", 5 }, { "Preview Same Level...", 5 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        int shownPages = 0;
        whenModal<TPrintPrev>([&shownPages](TPrintPrev &preview) {
            shownPages = preview.pages().pageCount();
            QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(c.caption) }));
        EXPECT_EQ(shownPages, c.pages);
    }

    // The keys of the preview, pressed on its page view, move through the pages and zoom.
    const QString pdf = printToPdf(QStringLiteral("menu-preview-keys.pdf"));
    QStringList pagesShown;
    QStringList zooms;
    int clickedPage = 0;
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        preview.resize(900, 800);
        // The preview is the active window, as the window manager makes it when it opens.
        QApplication::setActiveWindow(&preview);
        QWidget *view = preview.rvpp();
        view->setFocus();
        for (Qt::Key key : { Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown }) {
            QTest::keyClick(view, key);
            pagesShown << preview.Label2()->text();
        }
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } zoomKeys[] = { { Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier },
            { Qt::Key_Plus, Qt::KeypadModifier }, { Qt::Key_Minus, Qt::KeypadModifier } };
        for (const auto &k : zoomKeys) {
            QTest::keyClick(view, k.key, k.modifiers);
            zooms << preview.Label1()->text();
        }
        // A click on a page of the thumbnail strip shows that page.
        TPreviewThumbnails *strip = preview.thumbnails();
        const std::vector<PrintPreviewModel::Thumbnail> thumbnails = strip->layout();
        ASSERT_GE(thumbnails.size(), 3u);
        // The page under the mouse is framed in the highlight colour, the others in black.
        const QPoint frameOfThird(thumbnails[2].rect.left(), thumbnails[2].rect.center().y());
        const auto frameColour = [strip, frameOfThird] { return strip->grab().toImage().pixelColor(frameOfThird); };
        // The mouse moved with no button held, as the window system reports it to the preview's window.
        const auto hover = [strip](QPoint at) {
            QWidget *top = strip->window();
            QTest::mouseMove(top->windowHandle(), strip->mapTo(top, at));
            QCoreApplication::processEvents();
        };
        EXPECT_EQ(frameColour(), QColor(Qt::black));
        hover(thumbnails[2].rect.center());
        EXPECT_EQ(frameColour(), strip->palette().color(QPalette::Highlight));
        hover(thumbnails[1].rect.center());
        EXPECT_EQ(frameColour(), QColor(Qt::black));
        QTest::mouseClick(strip, Qt::LeftButton, {}, thumbnails[2].rect.center());
        pagesShown << preview.Label2()->text();
        clickedPage = preview.rvpp()->currentPage();
        // Ctrl+Shift+P prints the shown page through the print dialog.
        answerPrintDialog();
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_EQ(pagesShown,
        QStringList({ QStringLiteral("Page 5 of 5"), QStringLiteral("Page 4 of 5"), QStringLiteral("Page 1 of 5"),
            QStringLiteral("Page 2 of 5"), QStringLiteral("Page 3 of 5") }))
        << pagesShown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(zooms,
        QStringList({ QStringLiteral("Zoom: 100% "), QStringLiteral("Zoom: 105% "), QStringLiteral("Zoom: 100% ") }))
        << zooms.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(clickedPage, 3);
    const QStringList printed = pdfPages(pdf);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].simplified().startsWith(QStringLiteral("Picture - "))) << printed[0].toStdString();
    EXPECT_FALSE(window->IsModified());
}

// Each button of the preview's toolbar clicked with the mouse, after its hint was asked for by resting the mouse on
// it; the printing buttons open their dialogs, which are cancelled.
TEST_F(PrintMenuTest, ThePreviewsToolbarButtonsShowTheirHintsAndDoWhatTheirKeysDo)
{
    enum Opens { Nothing, PrintDialog, PrinterSetup };
    const struct
    {
        const char *item;
        const char *hint;
        const char *page; // the page text after the click
        const char *zoom; // the zoom text after the click; none: any zoom but 100 % (Best Fit)
        Opens opens = Nothing;
    } cases[] = {
        { "TBItem2", "Last page", "Page 5 of 5", "Zoom: 100% " },
        { "TBItem3", "Previous page", "Page 4 of 5", "Zoom: 100% " },
        { "TBItem1", "First page", "Page 1 of 5", "Zoom: 100% " },
        { "TBItem4", "Next page", "Page 2 of 5", "Zoom: 100% " },
        { "TBItem7", "Zoom in", "Page 2 of 5", "Zoom: 105% " },
        { "TBItem6", "Zoom out", "Page 2 of 5", "Zoom: 100% " },
        { "TBItem5", "Fit to window", "Page 2 of 5", nullptr },
        { "TBItem11", "Zoom to 100%", "Page 2 of 5", "Zoom: 100% " },
        { "TBItem9", "Printer setup", "Page 2 of 5", "Zoom: 100% ", PrinterSetup },
        { "TBItem12", "Print this page", "Page 2 of 5", "Zoom: 100% ", PrintDialog },
        { "TBItem8", "Print", "Page 2 of 5", "Zoom: 100% ", PrintDialog },
    };
    const QString pdf = printToPdf(QStringLiteral("menu-preview-buttons.pdf"));
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        preview.resize(900, 800);
        QApplication::setActiveWindow(&preview);
        auto *toolBar = preview.findChild<QToolBar *>();
        ASSERT_NE(toolBar, nullptr);
        // Start at 100 %, as the key Ctrl+pad + gives it.
        preview.rvpp()->setFocus();
        QTest::keyClick(preview.rvpp(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        for (const auto &testCase : cases) {
            SCOPED_TRACE(testCase.item);
            QWidget *button = toolBar->widgetForAction(preview.command(testCase.item));
            ASSERT_NE(button, nullptr);
            const QPoint centre = button->rect().center();
            QTest::mouseMove(button, centre);
            QHelpEvent rest(QEvent::ToolTip, centre, button->mapToGlobal(centre));
            QApplication::sendEvent(button, &rest);
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(testCase.hint));
            QToolTip::hideText();
            bool opened = false;
            if (testCase.opens == PrintDialog)
                whenModal<QPrintDialog>([&opened](QPrintDialog &dialog) {
                    opened = true;
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                });
            else if (testCase.opens == PrinterSetup)
                whenModal<QPageSetupDialog>([&opened](QPageSetupDialog &dialog) {
                    opened = true;
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                });
            QTest::mouseClick(button, Qt::LeftButton, {}, centre);
            EXPECT_EQ(opened, testCase.opens != Nothing);
            EXPECT_EQ(preview.Label2()->text(), QString::fromLatin1(testCase.page));
            if (testCase.zoom)
                EXPECT_EQ(preview.Label1()->text(), QString::fromLatin1(testCase.zoom));
            else
                EXPECT_NE(preview.Label1()->text(), QStringLiteral("Zoom: 100% "));
        }
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_FALSE(QFile::exists(pdf)) << "every print was cancelled";
    EXPECT_FALSE(window->IsModified());
}

TEST_F(PrintMenuTest, PrinterSettingsFromTheFileMenuTurnThePrintedPages)
{
    whenModal<QPageSetupDialog>([](QPageSetupDialog &dialog) {
        auto *landscape = dialog.findChild<QRadioButton *>(QStringLiteral("landscape"));
        if (!landscape) {
            ADD_FAILURE() << "the printer set-up has no landscape choice";
            dialog.reject();
            return;
        }
        clickChoice(landscape);
        clickAccept(dialog);
    });
    const QString pdf = printToPdf(QStringLiteral("menu-landscape.pdf"));
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Printer Settings...") }));
    answerPrintDialog();
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Selected") }));
    const QImage page = pdfPageImage(pdf, 1, 50);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());
}

namespace {

// A note of that many paragraphs, "<name> line 1" to "<name> line <lines>".
QByteArray noteOfLines(const QString &name, int lines)
{
    QByteArray note = RvfFixture::header(QByteArray("1 1 0 " + QByteArray::number(lines)).constData())
        + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle();
    for (int at = 1; at <= lines; ++at)
        note += RvfFixture::line("0 0 1") + RvfFixture::text(QString())
            + RvfFixture::text(QStringLiteral("%1 line %2").arg(name).arg(at));
    return note;
}

// "Hello" on a background picture tiled from a small square of the colour.
QByteArray noteOnBackground(const QColor &colour)
{
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return RvfFixture::header("1 1 0 1") + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle()
        + RvfFixture::line(QByteArray("-7 2 " + QByteArray::number(png.size())).constData())
        + RvfFixture::text(QStringLiteral("TPNGObject")) + RvfFixture::bytes(png) + RvfFixture::line("0 0 1")
        + RvfFixture::text(QString()) + RvfFixture::text(QStringLiteral("Hello"));
}

int pixelsOfColour(const QImage &page, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40
                && std::abs(pixel.blue() - colour.blue()) < 40;
        }
    return count;
}

// The page's text lines that hold something, trimmed.
QStringList pageLines(const QString &page)
{
    QStringList lines;
    for (const QString &line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

} // namespace

TEST_F(PrintMenuTest, TheBackgroundChoiceOfPageSetupDecidesWhetherANotesBackgroundPictureIsPrinted)
{
    DataFileFixture::Document content = EditorFixture::everyKind();
    content.items[2].content = noteOnBackground(Qt::red); // Beta
    window.reset();
    openControllerWindow(true, content);
    focus(QStringLiteral("Beta"));
    settle();
    const struct
    {
        const char *choice;
        bool printed;
    } cases[] = { { "Do not print the background", false }, { "Print background image/color", true },
        { "Do not print the background", false } };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        whenModal<TPageSetupForm>([&c](TPageSetupForm &form) {
            clickChoice(buttonCaptioned<QRadioButton>(form, QString::fromLatin1(c.choice)));
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
        EXPECT_EQ(window->programSettings().TransparentBackground, !c.printed);
        const QString pdf = printToPdf(QStringLiteral("menu-background-%1.pdf").arg(run++));
        answerPrintDialog();
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Selected") }));
        const QImage page = pdfPageImage(pdf, 1, 20);
        ASSERT_FALSE(page.isNull());
        const int red = pixelsOfColour(page, Qt::red);
        if (c.printed)
            EXPECT_GT(red, page.width() * page.height() / 2) << "the tiled picture covers the page";
        else
            EXPECT_EQ(red, 0);
        EXPECT_TRUE(pdfPages(pdf).value(0).contains(QStringLiteral("Hello")));
    }
}

TEST_F(PrintMenuTest, EachPageIsHeadedByTheItemItStartsInWhetherItemsShareOrStartPages)
{
    DataFileFixture::Document content;
    auto notebook = EditorFixture::item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    auto alpha = EditorFixture::item(1, 2, "Alpha", 2, 16);
    alpha.content = noteOfLines(QStringLiteral("Alpha"), 130);
    auto beta = EditorFixture::item(1, 3, "Beta", 2, 16);
    beta.content = noteOfLines(QStringLiteral("Beta"), 3);
    content.items = { notebook, alpha, beta };
    content.focusedId = 3;
    window.reset();
    openControllerWindow(true, content);
    focus(QStringLiteral("Beta"));
    settle();

    const struct
    {
        const char *pages; // the choice of the page setup's "Document Pages"
        const char *separator; // chosen with the keys in "Separated with"
        bool titles; // "Print Note Title"
    } cases[] = {
        { "Print each Item on a separate page", "Nothing", false },
        { "Print each Item one after another", "Double blank line", true },
        { "Print each Item one after another", "Nothing", false },
    };
    const QStringList separators
        = { QStringLiteral("Nothing"), QStringLiteral("Single blank line"), QStringLiteral("Double blank line") };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pages) + ", " + c.separator + (c.titles ? ", titles" : ""));
        whenModal<TPageSetupForm>([&c](TPageSetupForm &form) {
            clickChoice(buttonCaptioned<QRadioButton>(form, QString::fromLatin1(c.pages)));
            form.ComboBox1->setFocus();
            QTest::keyClick(form.ComboBox1, Qt::Key_Home);
            while (form.ComboBox1->Text() != QLatin1String(c.separator) && form.ComboBox1->ItemIndex() < 5)
                QTest::keyClick(form.ComboBox1, Qt::Key_Down);
            if (form.CheckBox1->isChecked() != c.titles)
                clickChoice(form.CheckBox1);
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
        EXPECT_EQ(window->programSettings().PrintSeparateNotesWith, separators.indexOf(QLatin1String(c.separator)));
        const QString pdf = printToPdf(QStringLiteral("menu-page-titles-%1.pdf").arg(run++));
        answerPrintDialog();
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print All") }));
        const QStringList pages = pdfPages(pdf);
        ASSERT_GE(pages.size(), 3) << "Alpha fills more than two pages";
        // The header names the item whose content (or separator and title) the page starts in.
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = pageLines(pages[page]);
            ASSERT_GE(lines.size(), 3) << pages[page].toStdString();
            const QString header = lines[0];
            const QString firstBodyLine = lines[1];
            const QString owner
                = firstBodyLine.startsWith(QStringLiteral("Alpha")) ? QStringLiteral("Alpha") : QStringLiteral("Beta");
            EXPECT_TRUE(header.startsWith(owner + QStringLiteral(" - ")))
                << "page " << page + 1 << ": " << header.toStdString() << " over " << firstBodyLine.toStdString();
        }
        const QStringList last = pageLines(pages.last());
        const qsizetype betaStarts = last.indexOf(QStringLiteral("Beta line 1"));
        ASSERT_GE(betaStarts, 1) << pages.last().toStdString();
        if (QLatin1String(c.pages).contains(QLatin1String("separate"))) {
            EXPECT_EQ(betaStarts, 1) << "Beta starts its own page";
            EXPECT_TRUE(last[0].startsWith(QStringLiteral("Beta - ")));
        } else {
            EXPECT_TRUE(last[0].startsWith(QStringLiteral("Alpha - "))) << "Beta shares Alpha's last page";
            EXPECT_EQ(last[betaStarts - 1] == QStringLiteral("Beta"), c.titles) << "the title line before Beta";
        }
    }
}

namespace {

const QString PreviewPlacementKey = QStringLiteral("Software\\Quillbox Pro 4\\Main\\PrintPreview");

// Where the slider draws its thumb, as its style places it.
QRect sliderHandle(const QSlider &slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.upsideDown = slider.invertedAppearance() != (option.direction == Qt::RightToLeft);
    option.subControls = QStyle::SC_All;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

// The thumb taken with the mouse and let go over that point of the slider.
void dragThumbTo(QSlider &slider, QPoint to)
{
    const QPoint from = sliderHandle(slider).center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, from);
    const int steps = 6;
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(&slider, from + (to - from) * step / steps);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, to);
}

// Each tick's number is drawn where the bar says it stands, in 6 point: the bar's picture differs there from that
// of a plain bar set alike, by ink as tall as the number's in a 6 point font. Labels over the thumb, which is
// drawn in its own states, are not looked at.
void expectTickLabelsDrawn(TTickLabelledSlider &bar)
{
    const QImage painted = bar.grab().toImage();
    QSlider bare(Qt::Horizontal);
    bare.setStyle(bar.style());
    bare.setPalette(bar.palette());
    bare.setRange(bar.minimum(), bar.maximum());
    bare.setTickPosition(bar.tickPosition());
    bare.setTickInterval(bar.tickInterval());
    bare.setPageStep(bar.pageStep());
    bare.setValue(bar.value());
    bare.resize(bar.size());
    const QImage plain = bare.grab().toImage();
    ASSERT_EQ(painted.size(), plain.size());

    QFont sixPoint(QStringLiteral("Tahoma"));
    sixPoint.setPointSize(6);
    const QFontMetrics metrics(sixPoint);
    const std::vector<TTickLabelledSlider::Label> labels = bar.labels();
    ASSERT_EQ(labels.size(), size_t(bar.maximum() - bar.minimum() + 2)) << "a label per tick and the thumb's";
    const QRect thumb = sliderHandle(bar);
    QStringList looked;
    for (size_t tick = 0; tick + 1 < labels.size(); ++tick) {
        const TTickLabelledSlider::Label &label = labels[tick];
        // The columns of the number, over the bar's whole height: a taller font is not cut off.
        const QRect box
            = QRect(label.topLeft.x(), 0, metrics.horizontalAdvance(label.text), painted.height()) & painted.rect();
        if (box.intersects(thumb))
            continue;
        looked << label.text;
        int inkTop = painted.height();
        int inkBottom = -1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (painted.pixel(x, y) != plain.pixel(x, y)) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
            }
        }
        ASSERT_GE(inkBottom, 0) << "no number drawn at tick " << label.text.toStdString();
        EXPECT_EQ(inkBottom - inkTop + 1, metrics.tightBoundingRect(label.text).height())
            << "tick " << label.text.toStdString();
    }
    EXPECT_FALSE(looked.isEmpty()) << "every label stands over the thumb";
}

// The next print dialog: a page range typed into it, then Print.
void answerPrintDialogWithRange(int from, int to)
{
    whenModal<QPrintDialog>([from, to](QPrintDialog &dialog) {
        if (typePageRange(dialog, from, to))
            clickAccept(dialog);
    });
}

} // namespace

TEST_F(PrintMenuTest, ThePreviewsZoomKeysStopAtTheirLimitsAndTheZoomItClosesWithIsKept)
{
    const struct
    {
        int stored;
        Qt::Key key;
        QStringList shown; // as opened, then after each of two presses
    } cases[] = {
        { 498, Qt::Key_Plus,
            { QStringLiteral("Zoom: 498% "), QStringLiteral("Zoom: 503% "), QStringLiteral("Zoom: 503% ") } },
        { 12, Qt::Key_Minus,
            { QStringLiteral("Zoom: 12% "), QStringLiteral("Zoom: 7% "), QStringLiteral("Zoom: 7% ") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(registry->openKey(PreviewPlacementKey, true));
        registry->writeInteger(QStringLiteral("ZoomPercent"), c.stored);
        registry->closeKey();
        QStringList shown;
        whenModal<TPrintPrev>([&](TPrintPrev &preview) {
            QApplication::setActiveWindow(&preview);
            QWidget *view = preview.rvpp();
            view->setFocus();
            shown << preview.Label1()->text();
            for (int press = 0; press < 2; ++press) {
                QTest::keyClick(view, c.key, Qt::KeypadModifier);
                shown << preview.Label1()->text();
            }
            QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
        EXPECT_EQ(shown, c.shown) << shown.join(QStringLiteral("|")).toStdString();
        ASSERT_TRUE(registry->openKey(PreviewPlacementKey, false));
        EXPECT_EQ(registry->readInteger(QStringLiteral("ZoomPercent")).value_or(-1),
            c.shown.last().mid(6).chopped(2).toInt());
        registry->closeKey();
    }

    // Ctrl+B fits the whole page into the window; the preview closes with that zoom and opens with it again.
    int fitted = 0;
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        QApplication::setActiveWindow(&preview);
        QWidget *view = preview.rvpp();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
        fitted = preview.rvpp()->zoomPercent();
        EXPECT_EQ(preview.Label1()->text(), QStringLiteral("Zoom: %1% ").arg(fitted));
        EXPECT_EQ(preview.Label2()->text(), QStringLiteral("Page 1 of 5"));
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_GT(fitted, 10);
    EXPECT_LT(fitted, 100) << "a whole A4 page is smaller than at 100 % in the preview";
    QString reopened;
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        reopened = preview.Label1()->text();
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_EQ(reopened, QStringLiteral("Zoom: %1% ").arg(fitted));
}

// In the preview opened from the File menu at 100 %, the middle button held down pans the pages towards the pointer
// every 100 ms by the pointer's distance from where it was pressed, the cursor showing the direction; the release
// ends panning and gives the view its own cursor back.
TEST_F(PrintMenuTest, TheMiddleButtonHeldInThePreviewPansTowardsThePointerUnderADirectionCursor)
{
    const struct
    {
        QPoint offset;
        QPoint cursorSide;
    } cases[] = {
        { QPoint(0, 20), QPoint(0, 1) },
        { QPoint(-20, 0), QPoint(-1, 0) },
        { QPoint(20, 20), QPoint(1, 1) },
        { QPoint(30, -20), QPoint(1, -1) },
        { QPoint(-20, -20), QPoint(-1, -1) },
        { QPoint(5, 4), QPoint(0, 0) },
    };
    FakeClock clock;
    ASSERT_TRUE(registry->openKey(PreviewPlacementKey, true));
    registry->writeInteger(QStringLiteral("ZoomPercent"), 100);
    registry->closeKey();
    bool previewed = false;
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        previewed = true;
        preview.resize(500, 400);
        QApplication::processEvents();
        QWidget *pages = preview.rvpp()->viewport();
        QScrollBar *down = preview.rvpp()->verticalScrollBar();
        QScrollBar *across = preview.rvpp()->horizontalScrollBar();
        ASSERT_GT(down->maximum(), 200) << "the page is taller than the view";
        ASSERT_GT(across->maximum(), 100) << "and wider";
        down->setValue(100);
        across->setValue(50);
        const Qt::CursorShape own = pages->cursor().shape();
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.offset.x() << ", " << c.offset.y());
            const int top = down->value();
            const int left = across->value();
            const QPoint anchor(200, 150);
            sendMouse(*pages, QEvent::MouseButtonPress, anchor, Qt::MiddleButton, Qt::MiddleButton);
            sendMouse(*pages, QEvent::MouseMove, anchor + c.offset, Qt::NoButton, Qt::MiddleButton);
            EXPECT_EQ(cursorDirection(pages->cursor()), c.cursorSide) << "the cursor points the way the pages move";
            clock.tick(MiddleButtonPanner::PanInterval * 2);
            EXPECT_EQ(down->value(), top + 2 * c.offset.y());
            EXPECT_EQ(across->value(), left + 2 * c.offset.x());
            sendMouse(*pages, QEvent::MouseButtonRelease, anchor + c.offset, Qt::MiddleButton, Qt::NoButton);
            clock.tick(MiddleButtonPanner::PanInterval * 2);
            EXPECT_EQ(down->value(), top + 2 * c.offset.y()) << "panning ends with the release";
            EXPECT_EQ(pages->cursor().shape(), own);
        }
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_TRUE(previewed);
}

TEST_F(PrintMenuTest, ThePreviewsTrackBarDraggedAndItsPrinterAndPrintKeysWorkOnThePagesShown)
{
    const QString pdf = printToPdf(QStringLiteral("menu-preview-track-print.pdf"));
    QStringList pagesShown;
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        QApplication::setActiveWindow(&preview);
        QSlider &track = *preview.TrackBar1();
        EXPECT_EQ(track.minimum(), 1);
        EXPECT_EQ(track.maximum(), 5);
        const int middle = sliderHandle(track).center().y();
        dragThumbTo(track, QPoint(track.width() - 1, middle));
        pagesShown << preview.Label2()->text();
        dragThumbTo(track, QPoint(track.width() / 2, middle));
        pagesShown << preview.Label2()->text();
        EXPECT_EQ(preview.rvpp()->currentPage(), 3);
        auto *labelled = qobject_cast<TTickLabelledSlider *>(&track);
        EXPECT_TRUE(labelled) << "the preview's track bar numbers no ticks";
        if (labelled)
            expectTickLabelsDrawn(*labelled);

        // Ctrl+T: the printer set-up turns the paper; the pages are laid out again and page 1 is shown.
        whenModal<QPageSetupDialog>([](QPageSetupDialog &dialog) {
            auto *landscape = dialog.findChild<QRadioButton *>(QStringLiteral("landscape"));
            if (!landscape) {
                ADD_FAILURE() << "the printer set-up has no landscape choice";
                dialog.reject();
                return;
            }
            clickChoice(landscape);
            clickAccept(dialog);
        });
        QWidget *view = preview.rvpp();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier);
        pagesShown << preview.Label2()->text();
        EXPECT_EQ(track.value(), 1);

        // Ctrl+P: the pages typed into the print dialog are printed. The preview is active again once the set-up
        // is closed, as the window manager makes it.
        QApplication::setActiveWindow(&preview);
        view->setFocus();
        answerPrintDialogWithRange(2, 3);
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_EQ(pagesShown,
        QStringList({ QStringLiteral("Page 5 of 5"), QStringLiteral("Page 3 of 5"), QStringLiteral("Page 1 of 5") }))
        << pagesShown.join(QStringLiteral(" | ")).toStdString();
    const QStringList printed = pdfPages(pdf);
    ASSERT_EQ(printed.size(), 2) << printed.join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(printed[0].simplified().startsWith(QStringLiteral("Beta - "))) << printed[0].toStdString();
    EXPECT_TRUE(printed[1].simplified().startsWith(QStringLiteral("Picture - "))) << printed[1].toStdString();
    const QImage page = pdfPageImage(pdf, 1, 20);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height()) << "printed on the turned paper";
}

namespace {

// Moves or sizes the window on the X display as the window manager is asked to (the window's own id).
bool xdotool(const QWidget &window, const QString &command, QPoint values)
{
    return QProcess::execute(QStringLiteral("xdotool"),
               { command, QString::number(window.winId()), QString::number(values.x()), QString::number(values.y()) })
        == 0;
}

} // namespace

TEST_F(PrintMenuTest, TheHelpButtonOfEachPrintingAndPublishingDialogOpensItsPageAndLeavesTheDialogOpen)
{
    const struct
    {
        const char *command, *help, *page;
    } cases[] = {
        { "Preview Selected...", "Help", "Welcome.html" },
        { "Print Page Setup...", "Help", "Welcome.html" },
        { "Export Content...", "Help", "Exporting.html" },
        { "Publish to EBook...", "&Help", "Publishing.html" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        OpenedUrls opened(QStringLiteral("file"));
        bool openAfterHelp = false;
        whenModal<QDialog>([&](QDialog &dialog) {
            QTest::mouseClick(buttonCaptioned(dialog, QString::fromLatin1(c.help)), Qt::LeftButton);
            openAfterHelp = dialog.isVisible();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(c.command) }));
        EXPECT_TRUE(openAfterHelp);
        ASSERT_EQ(opened.urls.size(), 1);
        const QString page = opened.urls[0].toLocalFile();
        EXPECT_TRUE(page.endsWith(QStringLiteral("/Help/QuillboxPro/") + QString::fromLatin1(c.page)))
            << page.toStdString();
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    }
}

namespace {

// Chooses the row of the list that names the command, with the mouse.
void clickCommandRow(QListWidget &list, const QString &name)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toString() == name) {
            list.scrollToItem(list.item(row));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
            return;
        }
    ADD_FAILURE() << "the list offers no " << name.toStdString();
}

} // namespace

// "Print Preview...", "Print" and the statistics' "Word Count and Statistics..." stand on no menu: Customize Toolbars
// puts them onto a toolbar, and their buttons work there.
TEST_F(PrintMenuTest, TheCommandsOnNoMenuPutOnAToolbarThroughCustomizeToolbarsWorkFromTheirButtons)
{
    const struct
    {
        const char *category, *command;
    } added[] = { { "file", "qbaPrintPreview" }, { "file", "qbaPrintDoc" }, { "tools", "qbaDocStats" } };
    whenModal<TToolbarEditForm>([&](TToolbarEditForm &form) {
        QListWidget &toolbars = *form.lbToolbars;
        QTest::mouseClick(toolbars.viewport(), Qt::LeftButton, {}, toolbars.visualItemRect(toolbars.item(0)).center());
        for (const auto &a : added) {
            form.cbCategories->setFocus();
            QTest::keyClick(form.cbCategories, Qt::Key_Home);
            for (int press = 0; press < form.cbCategories->count()
                 && form.cbCategories->currentText() != QString::fromLatin1(a.category);
                 ++press)
                QTest::keyClick(form.cbCategories, Qt::Key_Down);
            clickCommandRow(*form.lbCommands, QString::fromLatin1(a.command));
            QTest::mouseClick(form.btnAdd, Qt::LeftButton);
        }
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, menuPathTo(*window, action("qbaCustomizeToolbars"))));
    QToolBar *main = window->frame().toolBar(QStringLiteral("tbMain"));
    ASSERT_NE(main, nullptr);
    settle();
    const auto clickButtonOf = [main, this](const char *command) {
        QWidget *button = main->widgetForAction(&action(command));
        ASSERT_NE(button, nullptr) << command;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << command;
        QTest::mouseClick(button, Qt::LeftButton);
    };

    int previewed = 0;
    whenModal<TPrintPrev>([&previewed](TPrintPrev &preview) {
        previewed = preview.pages().pageCount();
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    clickButtonOf("qbaPrintPreview");
    EXPECT_EQ(previewed, 1) << "the selected item";

    const QString pdf = printToPdf(QStringLiteral("toolbar-print.pdf"));
    answerPrintDialog();
    clickButtonOf("qbaPrintDoc");
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("Beta - "))) << pages[0].toStdString();

    QString counted;
    whenModal<TDocumentStatisticsForm>([&counted](TDocumentStatisticsForm &form) {
        processEventsUntil([&form] { return form.windowTitle().startsWith(QStringLiteral("Contains: ")); }, 5000);
        counted = form.windowTitle();
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Close")), Qt::LeftButton);
    });
    clickButtonOf("qbaDocStats");
    EXPECT_TRUE(counted.startsWith(QStringLiteral("Contains: "))) << counted.toStdString();
}

// On an X display: each dialog moved there (through xdotool, as a window manager does it for a drag), and the
// preview also sized, opens where it was left.
TEST_F(PrintMenuTest, TheDialogsOfTheFileMenuOpenWhereTheyWereMovedOnTheScreenX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool moves the windows on the display";
    const struct
    {
        const char *command;
        std::optional<QSize> sizedTo;
    } cases[] = {
        { "Preview All...", QSize(820, 640) },
        { "Export Content...", std::nullopt },
        { "Publish to EBook...", std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        QRect opened;
        QRect left;
        whenModal<QDialog>([&](QDialog &dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            opened = dialog.geometry();
            const QSize size = c.sizedTo.value_or(opened.size());
            if (c.sizedTo)
                EXPECT_TRUE(xdotool(dialog, QStringLiteral("windowsize"), QPoint(size.width(), size.height())));
            EXPECT_TRUE(xdotool(dialog, QStringLiteral("windowmove"), opened.topLeft() + QPoint(90, 70)));
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return dialog.size() == size && dialog.pos() != opened.topLeft(); }, 5000))
                << "the dialog stands at " << dialog.x() << "," << dialog.y() << " sized " << dialog.width() << "x"
                << dialog.height();
            QTest::qWait(200);
            left = dialog.geometry();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(c.command) }));
        EXPECT_NE(left.topLeft(), opened.topLeft());
        if (c.sizedTo)
            EXPECT_EQ(left.size(), *c.sizedTo);

        QRect reopened;
        whenModal<QDialog>([&](QDialog &dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            (void)QTest::qWaitFor([&] { return dialog.geometry() == left; }, 2000);
            reopened = dialog.geometry();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(c.command) }));
        EXPECT_EQ(reopened, left);
    }
}

// On an X display the window system's keys of the numeric pad: pad + and pad - zoom the preview in and out by 5,
// Ctrl+pad + sets 100 %; the keys are typed with xdotool into the preview, as the keyboard types them.
TEST_F(PrintMenuTest, TheNumericPadsPlusMinusAndCtrlPlusZoomThePreviewX11)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool types the keys on the display";
    QStringList zooms;
    whenModal<TPrintPrev>([&zooms](TPrintPrev &preview) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        preview.rvpp()->setFocus();
        for (const char *keys : { "ctrl+KP_Add", "KP_Add", "KP_Add", "KP_Subtract" }) {
            const QString before = preview.Label1()->text();
            EXPECT_EQ(
                QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(keys) }), 0);
            (void)QTest::qWaitFor([&] { return preview.Label1()->text() != before; }, 2000);
            zooms << preview.Label1()->text();
        }
        QTest::keyClick(&preview, Qt::Key_Escape);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
    EXPECT_EQ(zooms,
        QStringList({ QStringLiteral("Zoom: 100% "), QStringLiteral("Zoom: 105% "), QStringLiteral("Zoom: 110% "),
            QStringLiteral("Zoom: 105% ") }))
        << zooms.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Notes as the fixture writes them: "Alpha" links to "Beta", "Beta" says one line.
DataFileFixture::Document linkedNotes()
{
    DataFileFixture::Document content;
    auto notebook = EditorFixture::item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    auto alpha = EditorFixture::item(1, 2, "Alpha", 2, 16);
    alpha.content = RvfFixture::linkParagraph(QStringLiteral("quillbox://id.3"), QStringLiteral("See Beta"));
    auto beta = EditorFixture::item(1, 3, "Beta", 2, 16);
    beta.content = RvfFixture::oneParagraph();
    content.items = { notebook, alpha, beta };
    content.focusedId = 2;
    return content;
}

} // namespace

// Alpha, a note link to Beta, gets a Quick Bullet (F11), a web address marked by Quick Scan from the menu and a line
// (Ctrl+2) typed into it. Every print command of the File menu prints it whole: the bullet drawn, the text kept and
// the line ending inside the right margin; the preview draws the bullet too and changes nothing.
TEST_F(PrintMenuTest, ANoteWithAQuickBulletAWebLinkANoteLinkAndALinePrintsAndPreviewsWhole)
{
    reopenWith(linkedNotes(), QStringLiteral("Alpha"));
    BulletedNote::typeBulletAddressAndLine(*window);
    QWidget *note = QApplication::focusWidget();

    const char *commands[] = { "Print...", "Print All", "Print Selected" };
    int run = 0;
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        const QString pdf = printToPdf(QStringLiteral("menu-bullets-%1.pdf").arg(run++));
        answerPrintDialog();
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(command) }));
        const QStringList pages = pdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        const QString text = pages[0].simplified();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Alpha - "))) << text.toStdString();
        for (const char *part : { "See Beta", "Visit www.example.com today", "After the line" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part;
        const QList<int> pictures = pdfPicturesPerPage(pdf);
        ASSERT_FALSE(pictures.isEmpty());
        EXPECT_GE(pictures[0], 1) << "the Quick Bullet is drawn on Alpha's page";
        // A4 at 100 dpi: 827 dots wide, the right margin of 20 mm 79 dots.
        const QImage page = pdfPageImage(pdf, 1, 100);
        int rightEnd = 0;
        ASSERT_TRUE(BulletedNote::findLine(page, rightEnd));
        EXPECT_LE(rightEnd, page.width() - 79 + 1);
    }

    QApplication::setActiveWindow(window.get());
    note->setFocus();
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window->IsModified());
    const QColor mark = BulletedNote::markOf(NoteBullets::picture(window->programSettings().LastQuickBullet));
    ASSERT_GT(mark.hsvSaturation(), 100);
    bool drawn = false;
    whenModal<TPrintPrev>([&](TPrintPrev &preview) {
        preview.resize(900, 900);
        QApplication::setActiveWindow(&preview);
        QWidget *view = preview.rvpp();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier); // 100 %
        drawn = BulletedNote::shows(preview.rvpp()->viewport()->grab().toImage(), mark);
        QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview Selected...") }));
    EXPECT_TRUE(drawn) << "the preview draws the Quick Bullet";
    EXPECT_FALSE(window->IsModified()) << "preview and close change nothing";
    EXPECT_TRUE(prompts.messages.empty());
}

namespace {

// Takes every modal dialog and pop-up that comes up while it lives: its class noted, then closed.
class UnwantedDialogs
{
public:
    UnwantedDialogs()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                seen << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        m_poll.start();
    }
    QStringList seen;

private:
    QTimer m_poll;
};

} // namespace

// Nothing to print: the shown notebook is no printable item, and the only note is locked by a password that was not
// given. No command opens the preview or the print dialog, and nothing is said.
TEST_F(PrintMenuTest, WithNothingPrintableNoPreviewOrPrintDialogOpensAndNothingIsSaid)
{
    DataFileFixture::Document content;
    auto notebook = EditorFixture::item(0, 1, "Notebook", 0, 3);
    notebook.expanded = 1;
    auto locked = EditorFixture::item(1, 2, "Locked", 2, 16);
    locked.content = RvfFixture::oneParagraph();
    locked.password = QByteArray("x");
    content.items = { notebook, locked, EditorFixture::item(0, 3, "Empty", 0, 0) };
    content.focusedId = 3;
    reopenWith(content, QStringLiteral("Empty"));
    const QString pdf = printToPdf(QStringLiteral("menu-nothing.pdf"));
    for (const char *command : { "Preview Selected...", "Preview All...", "Preview Same Level...", "Print...",
             "Print Selected", "Print All", "Print Same Level" }) {
        SCOPED_TRACE(command);
        UnwantedDialogs dialogs;
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QString::fromLatin1(command) }));
        QTest::qWait(50);
        EXPECT_TRUE(dialogs.seen.isEmpty()) << dialogs.seen.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(prompts.messages.empty());
}

// The PDF printer's file may only grow (the file system's append-only flag, which binds root too): the print dialog
// takes it once its own question to overwrite it is answered Yes, and then printing cannot start. The box says where,
// and the file keeps its bytes.
TEST_F(PrintMenuTest, APrintThatCannotStartSaysWhereItWouldHaveGoneAndTheFileKeepsItsBytes)
{
    const QString pdf = printToPdf(QStringLiteral("menu-append-only.pdf"));
    ASSERT_TRUE(writeFileBytes(pdf, "an earlier print"));
    FileFlag appendOnly(pdf, FileFlag::AppendOnly);
    if (!appendOnly.isSet())
        GTEST_SKIP() << "this file system or process cannot mark a file append-only";
    bool asked = false;
    whenModal<QPrintDialog>([&asked](QPrintDialog &dialog) {
        whenModal<QMessageBox>([&asked](QMessageBox &question) {
            asked = true;
            QTest::mouseClick(question.button(QMessageBox::Yes), Qt::LeftButton);
        });
        clickAccept(dialog);
    });
    QString told;
    answerBox(QStringLiteral("&OK"), &told);
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print All") }));
    EXPECT_TRUE(asked) << "the print dialog asked before taking the file";
    EXPECT_EQ(told, QStringLiteral("Printing could not start on \"%1\".").arg(pdf));
    EXPECT_EQ(readFileBytes(pdf), QByteArray("an earlier print"));
}

// The divider lines between items printed one after another: grey, and thicker from Thin to Thick; "Nothing" draws
// none.
TEST_F(PrintMenuTest, TheDividerLinesBetweenItemsArePrintedGreyInTheirThickness)
{
    DataFileFixture::Document content = linkedNotes();
    content.items[1].content = RvfFixture::oneParagraph();
    reopenWith(content, QStringLiteral("Beta"));
    const QStringList separators = { QStringLiteral("Nothing"), QStringLiteral("Thin divider line"),
        QStringLiteral("Medium divider line"), QStringLiteral("Thick divider line") };
    QList<int> thickness;
    int run = 0;
    for (const QString &separator : separators) {
        SCOPED_TRACE(separator.toStdString());
        whenModal<TPageSetupForm>([&separator](TPageSetupForm &form) {
            clickChoice(form.RzRadioButton10); // one after another
            form.ComboBox1->setFocus();
            QTest::keyClick(form.ComboBox1, Qt::Key_Home);
            while (form.ComboBox1->Text() != separator && form.ComboBox1->ItemIndex() < 5)
                QTest::keyClick(form.ComboBox1, Qt::Key_Down);
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
        const QString pdf = printToPdf(QStringLiteral("menu-divider-%1.pdf").arg(run++));
        answerPrintDialog();
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print All") }));
        const QImage page = pdfPageImage(pdf, 1, 300);
        ASSERT_FALSE(page.isNull());
        // The rows crossed by a grey run over half the page wide.
        int rows = 0;
        for (int y = 0; y < page.height(); ++y) {
            int longest = 0;
            for (int x = 0, grey = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                grey = std::abs(pixel.red() - 0x80) < 40 && std::abs(pixel.green() - 0x80) < 40
                        && std::abs(pixel.blue() - 0x80) < 40
                    ? grey + 1
                    : 0;
                longest = std::max(longest, grey);
            }
            rows += longest > page.width() / 2;
        }
        thickness << rows;
    }
    ASSERT_EQ(thickness.size(), 4);
    EXPECT_EQ(thickness[0], 0) << "no line without a divider";
    EXPECT_GT(thickness[1], 0);
    EXPECT_GT(thickness[2], thickness[1]);
    EXPECT_GT(thickness[3], thickness[2]);
}

// The page setup as the File menu opens it: the samples on the notes' background, the font button's dialog, margins
// clamped and turned from inches back into millimetres, and the header's tokens shown as samples.
TEST_F(PrintMenuTest, PageSetupsSamplesFontButtonUnitsAndTokensAnswerTheMouseAndKeys)
{
    window->programSettings().DefScribNoteBackColor = 0x00CCEEFF;
    const TProgramSettings &program = window->programSettings();
    const QString date = DateFormats::FormatDate(program.LastDateFormatIndex, Delphi::Now());
    const struct
    {
        const char *typed;
        QString shown;
    } tokens[] = {
        { "[PageNumber] of [PageCount]", QStringLiteral("0 of 0") },
        { "[NoteTitle], version [VersionNumber]", QStringLiteral("Sample Title Of Item, version 2.5") },
        { "[CurrentDate]", date },
    };
    whenModal<TPageSetupForm>([&](TPageSetupForm &form) {
        for (TzarnPanel *sample : { form.header.sample, form.footer.sample })
            EXPECT_EQ(sample->Color(), TColor(0x00CCEEFF)) << "the samples show the notes' background";
        for (const auto &t : tokens) {
            typeInto(form.header.text, QString::fromLatin1(t.typed));
            EXPECT_EQ(form.header.sample->Caption(), t.shown) << t.typed;
        }
        typeInto(form.header.text, QStringLiteral("[CurrentDateTime]"));
        const QString dateTime = form.header.sample->Caption();
        EXPECT_TRUE(dateTime.startsWith(date + QLatin1Char(' ')) && dateTime.size() > date.size() + 1)
            << dateTime.toStdString();

        whenModal<QFontDialog>([](QFontDialog &fonts) {
            QLineEdit *size = editableLineEdit(fonts, [](const QLineEdit &edit) { return edit.text().toInt() > 0; });
            if (!size) {
                ADD_FAILURE() << "the font dialog has no size box";
                fonts.reject();
                return;
            }
            typeInto(size, QStringLiteral("13"));
            clickAccept(fonts);
        });
        QTest::mouseClick(form.footer.fontButton, Qt::LeftButton);
        EXPECT_EQ(form.footer.sample->font().pointSize(), 13);

        typeInto(form.marginEdits[2], QStringLiteral("-5"));
        EXPECT_EQ(form.marginEdits[2]->text(), QStringLiteral("0"));
        clickChoice(form.rbInches);
        typeInto(form.marginEdits[3], QStringLiteral("0.79"));
        clickChoice(form.rbMillimeters);
        EXPECT_EQ(form.unitLabels[3]->text(), QStringLiteral("mm"));
        EXPECT_EQ(form.marginEdits[3]->text(), QStringLiteral("20")) << "0.79 inches";
        QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
    EXPECT_EQ(program.footer_FontSize, 13);
    EXPECT_EQ(program.header_text, QStringLiteral("[CurrentDateTime]"));
    EXPECT_EQ(program.TopMarginMM, 0);
    EXPECT_EQ(program.BottomMarginMM, 20);
}

// The preview's Print (Ctrl+P): the copies and their order chosen in the print dialog are what comes out, under the
// job title "Quillbox Pro Printing".
TEST_F(PrintMenuTest, ThePreviewsPrintMakesTheCopiesInTheOrderChosenUnderItsJobTitle)
{
    const struct
    {
        bool collate;
        QStringList titles; // of the sheets printed
    } cases[] = {
        { true, { "Beta", "Picture", "Beta", "Picture" } },
        { false, { "Beta", "Beta", "Picture", "Picture" } },
    };
    int run = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.collate ? "collated" : "not collated");
        const QString pdf = printToPdf(QStringLiteral("menu-preview-copies-%1.pdf").arg(run++));
        whenModal<TPrintPrev>([&c](TPrintPrev &preview) {
            QApplication::setActiveWindow(&preview);
            whenModal<QPrintDialog>([&c](QPrintDialog &dialog) {
                auto *copies = dialog.findChild<QSpinBox *>(QStringLiteral("copies"));
                auto *collate = dialog.findChild<QCheckBox *>(QStringLiteral("collate"));
                if (!copies || !collate) {
                    ADD_FAILURE() << "the print dialog has no copies";
                    dialog.reject();
                    return;
                }
                if (!typePageRange(dialog, 2, 3))
                    return;
                copies->setFocus();
                copies->selectAll();
                QTest::keyClicks(copies, QStringLiteral("2"));
                if (collate->isChecked() != c.collate)
                    clickChoice(collate);
                clickAccept(dialog);
            });
            QWidget *view = preview.rvpp();
            view->setFocus();
            QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
            QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
        const QStringList pages = pdfPages(pdf);
        QStringList titles;
        for (const QString &page : pages)
            titles << page.simplified().section(QStringLiteral(" - "), 0, 0);
        EXPECT_EQ(titles, c.titles) << titles.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pdfTitle(pdf), QStringLiteral("Quillbox Pro Printing"));
    }
}

// "Set Width to Match Printer" and "Set Width to Match Edit Window" are hidden, so no menu, toolbar or key reaches
// them (Qt keeps a hidden command disabled, and Customize Toolbars cannot show its button): their handlers, run on
// the window's shown note, set its text width to the paper's width inside the page setup's margins and back to the
// window's, and the window's update pass checks the one that applies.
TEST_F(PrintMenuTest, TheHiddenWidthCommandsGiveTheNoteThePrintableWidthAndTheWindowsWidthBack)
{
    printToPdf(QStringLiteral("menu-width.pdf")); // A4: 210 mm wide
    RichViewEdit &note = *window->notePage()->rve();
    QAction &toPrinter = action("qbaNoteWidthToPrinter");
    QAction &toWindow = action("qbaNoteWidthToWindow");
    TPrintCommands &printing = window->exportArea().printing();
    const struct
    {
        const char *margin; // typed into the left and right margins of the page setup
        double textMm;
    } cases[] = { { "20", 170 }, { "35", 140 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.margin);
        whenModal<TPageSetupForm>([&c](TPageSetupForm &form) {
            typeInto(form.marginEdits[0], QString::fromLatin1(c.margin));
            typeInto(form.marginEdits[1], QString::fromLatin1(c.margin));
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&OK")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print Page Setup...") }));
        printing.qbaNoteWidthToPrinterExecute();
        window->updateActions();
        EXPECT_TRUE(toPrinter.isChecked());
        EXPECT_FALSE(toWindow.isChecked());
        EXPECT_NEAR(note.document()->textWidth(), c.textMm / 25.4 * note.logicalDpiX(), 1.0);
        printing.qbaNoteWidthToWindowExecute();
        window->updateActions();
        EXPECT_FALSE(toPrinter.isChecked());
        EXPECT_TRUE(toWindow.isChecked());
        EXPECT_NEAR(note.document()->textWidth(), note.viewport()->width(), 1.0);
    }
}

