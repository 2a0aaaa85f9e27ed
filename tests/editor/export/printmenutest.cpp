// Printing as a user does it: the File menu's commands chosen on the menu bar, the page setup, print and preview
// dialogs worked with the mouse and the keys, and the pages printed to a PDF file.
#include "dialogs/notesprint.h"
#include "dialogs/pagesetupform.h"
#include "dialogs/previewthumbnails.h"
#include "dialogs/printprevform.h"
#include "dialogs/printpreviewmodel.h"
#include "editor/export/exportarea.h"
#include "support/pdfpages.h"
#include "support/pdftext.h"
#include "support/qtprinters.h"
#include "support/testoutput.h"
#include "tools/toolstestwindow.h"
#include "ui/zarnbutton.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"
#include "ui/zarnrvprintpreview.h"
#include "windowdriving.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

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

    // The next print dialog: the pages typed into its range box when given, then its Print button clicked.
    static void answerPrintDialog(const QString &pages = {}, int *lastPage = nullptr)
    {
        whenModal<QPrintDialog>([pages, lastPage](QPrintDialog &dialog) {
            if (lastPage)
                *lastPage = dialog.maxPage();
            if (!pages.isEmpty()) {
                auto *range = dialog.findChild<QRadioButton *>(QStringLiteral("printRange"));
                auto *from = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
                auto *to = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
                if (!range || !from || !to) {
                    ADD_FAILURE() << "the print dialog has no page range";
                    dialog.reject();
                    return;
                }
                clickChoice(range);
                for (QSpinBox *box : { from, to }) {
                    box->setFocus();
                    box->selectAll();
                    QTest::keyClicks(box, pages);
                }
            }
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
