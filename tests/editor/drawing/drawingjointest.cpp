// A drawing item joined with the other items: printed, previewed and exported into one file as it is shown, each
// chosen on the menu bar and worked through the window's own dialogs.
#include "dialogs/exportform.h"
#include "dialogs/printprevform.h"
#include "editor/export/exportarea.h"
#include "support/drawingfixtures.h"
#include "support/filebytes.h"
#include "support/testoutput.h"
#include "tools/toolstestwindow.h"
#include "ui/zarncombobox.h"
#include "ui/zarnedit.h"
#include "ui/zarnlistbox.h"
#include "ui/zarnrvprintpreview.h"
#include "ui/zarnstandardcontrols.h"
#include "windowdriving.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

using namespace WindowDriving;

namespace {

// The drawing's rectangle is filled red, a colour nothing else of the document has.
bool holdsTheDrawingsRed(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 220 && pixel.green() < 40 && pixel.blue() < 40)
                ++red;
        }
    return red > 100;
}

void clickChoice(QAbstractButton *choice)
{
    ASSERT_NE(choice, nullptr);
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class DrawingJoinTest : public ToolsWindowTest
{
protected:
    // Every kind of item, in a window that asks through its own dialogs; "Sketch" holds a red rectangle of 2 x 1
    // inches.
    void openWithRedDrawing(const QByteArray &drawing = drawingfixtures::rectDrawing())
    {
        startController();
        DataFileFixture::Document file = EditorFixture::everyKind();
        for (DataFileFixture::Item &item : file.items)
            if (item.name == QLatin1String("Sketch"))
                item.content = drawing;
        const QString fileName = writeDataFile(QStringLiteral("joined.qbx"), file);
        window = std::make_unique<TMainEditor>(settings, nullptr, controller.get());
        window->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
        settle();
    }

    QString out() const
    {
        QDir().mkpath(path(QStringLiteral("out")));
        return path(QStringLiteral("out"));
    }

    // "Export Content..." of all items into the one file "joined" in the format of the row: the format's row
    // clicked, the folder and the file's name typed, all content and one file chosen, "Show Title" as asked, then
    // "Export".
    QString exportIntoOneFile(int row, bool showTitles = false, const QString &separator = {})
    {
        whenModal<TExportForm>([this, row, showTitles, separator](TExportForm &form) {
            QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                form.ListBox1->visualItemRect(form.ListBox1->item(row)).center());
            typeInto(form.ComboBox1, out());
            clickChoice(form.RadioButton1);
            clickChoice(form.RadioButton7);
            typeInto(form.ComboBox2, QStringLiteral("joined"));
            if (!separator.isEmpty()) {
                form.ComboBox3->setFocus();
                QTest::keyClick(form.ComboBox3, Qt::Key_Home);
                for (qsizetype press = 0; press < form.ComboBox3->Items().size() && form.ComboBox3->Text() != separator;
                     ++press)
                    QTest::keyClick(form.ComboBox3, Qt::Key_Down);
                EXPECT_EQ(form.ComboBox3->Text(), separator);
            }
            if (form.CheckBox4->isChecked() != showTitles)
                clickChoice(form.CheckBox4);
            QTest::mouseClick(buttonCaptioned(form, QStringLiteral("&Export")), Qt::LeftButton);
        });
        EXPECT_TRUE(chooseCommand(*window, action("qbaExportMultipleItems")));
        const QStringList written = QDir(out()).entryList({ QStringLiteral("joined.*") }, QDir::Files);
        return written.isEmpty() ? QString() : QDir(out()).filePath(written.first());
    }

    // "Print All" chosen on the File menu and printed to the PDF file through the print dialog.
    void printAllTo(const QString &pdf)
    {
        QFile::remove(pdf);
        QPrinter &printer = window->exportArea().printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        whenModal<QPrintDialog>([](QPrintDialog &dialog) {
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            for (QAbstractButton *button : buttons ? buttons->buttons() : QList<QAbstractButton *>())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "the print dialog has no button that prints";
            dialog.reject();
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print All") }));
    }

    // The text of a PDF file.
    static QString pdfText(const QString &pdf)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        text.waitForFinished(60000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // The pages of a PDF file as pictures.
    static std::vector<QImage> pdfPictures(const QString &pdf)
    {
        const QString prefix = pdf + QStringLiteral("-page");
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, prefix });
        render.waitForFinished(60000);
        std::vector<QImage> pages;
        const QFileInfo info(prefix);
        for (const QString &name :
            QDir(info.path()).entryList({ info.fileName() + QStringLiteral("*.png") }, QDir::Files, QDir::Name))
            pages.push_back(QImage(QDir(info.path()).filePath(name)));
        return pages;
    }
};

} // namespace

TEST_F(DrawingJoinTest, APrintedDrawingShowsOnPaperAndInThePreview)
{
    openWithRedDrawing();
    const QString pdf = testOutputPath(QStringLiteral("drawing-join-print.pdf"));
    QFile::remove(pdf);
    QPrinter &printer = window->exportArea().printing().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(pdf);
    whenModal<QPrintDialog>([](QPrintDialog &dialog) {
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        for (QAbstractButton *button : buttons ? buttons->buttons() : QList<QAbstractButton *>())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "the print dialog has no button that prints";
        dialog.reject();
    });
    ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Print All") }));
    const std::vector<QImage> pages = pdfPictures(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), holdsTheDrawingsRed)) << "the drawing's page";

    // With every item on a page of its own, and with items one after another under their titles.
    for (const bool separatePages : { true, false }) {
        window->programSettings().PrintNotesOnSeparatePages = separatePages;
        window->programSettings().PrintNotesTitleAfterSep = true;
        bool previewed = false;
        whenModal<TPrintPrev>([&](TPrintPrev &preview) {
            // The pages as the preview shows them, turned with Page Down on its page view.
            preview.resize(900, 800);
            QApplication::setActiveWindow(&preview);
            QWidget *view = preview.rvpp();
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Home);
            for (int page = 1; page <= preview.rvpp()->pageCount() && !previewed; ++page) {
                QCoreApplication::processEvents();
                previewed = holdsTheDrawingsRed(view->grab().toImage());
                QTest::keyClick(view, Qt::Key_PageDown);
            }
            QTest::mouseClick(buttonCaptioned(preview, QStringLiteral("&Close")), Qt::LeftButton);
        });
        ASSERT_TRUE(chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Preview All...") }));
        EXPECT_TRUE(previewed) << "separate pages " << separatePages;
    }
}

TEST_F(DrawingJoinTest, EachOneFileExportHoldsTheDrawing)
{
    openWithRedDrawing();
    // An HTML page shows the drawing as a picture file beside it.
    const auto pagePictures = [this](const QString &html) {
        const QString page = QString::fromUtf8(readFileBytes(html));
        const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        for (const QRegularExpressionMatch &match : image.globalMatch(page))
            if (holdsTheDrawingsRed(QImage(QDir(out()).filePath(match.captured(1)))))
                return true;
        ADD_FAILURE() << page.toStdString();
        return false;
    };
    const struct
    {
        int row;
        const char *format;
        std::function<bool(const QString &)> holdsIt;
    } formats[] = {
        { 0, "note format", [](const QString &file) { return readFileBytes(file).contains("TZarnDTP"); } },
        { 1, "RTF, an embedded PNG picture",
            [](const QString &file) {
                const QByteArray rtf = readFileBytes(file);
                const QRegularExpression picture(
                    QStringLiteral("\\{\\\\pict\\\\pngblip[^ \\r\\n]*\\s+([0-9a-f\\s]+)\\}"));
                for (const QRegularExpressionMatch &match : picture.globalMatch(QString::fromLatin1(rtf))) {
                    QString hex = match.captured(1);
                    hex.remove(QRegularExpression(QStringLiteral("\\s")));
                    if (holdsTheDrawingsRed(QImage::fromData(QByteArray::fromHex(hex.toLatin1()), "PNG")))
                        return true;
                }
                return false;
            } },
        // Text has no pictures: the other items' text is there all the same.
        { 2, "ANSI text", [](const QString &file) { return readFileBytes(file).contains("Hello"); } },
        { 3, "Unicode text",
            [](const QString &file) {
                const QByteArray bytes = readFileBytes(file);
                return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2)
                    .contains(QStringLiteral("Hello"));
            } },
        { 4, "HTML", pagePictures },
        { 5, "HTML with a style sheet", pagePictures },
    };
    for (const auto &format : formats) {
        SCOPED_TRACE(format.format);
        QDir(out()).removeRecursively();
        const QString joined = exportIntoOneFile(format.row);
        ASSERT_FALSE(joined.isEmpty());
        EXPECT_TRUE(format.holdsIt(joined)) << joined.toStdString();
    }
}

// On paper a drawing is joined as the other items are, under its title; in an export it goes in without a title,
// while the other items keep theirs.
TEST_F(DrawingJoinTest, APrintedDrawingHasItsTitleAndAnExportedOneHasNone)
{
    openWithRedDrawing();
    window->programSettings().PrintNotesOnSeparatePages = false;
    window->programSettings().PrintNotesTitleAfterSep = true;
    const QString pdf = testOutputPath(QStringLiteral("drawing-join-titles.pdf"));
    printAllTo(pdf);
    const QString printed = pdfText(pdf);
    for (const char *title : { "Alpha", "Doodle", "Sketch" })
        EXPECT_TRUE(printed.contains(QString::fromLatin1(title))) << title << " in " << printed.toStdString();
    const std::vector<QImage> pages = pdfPictures(pdf);
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), holdsTheDrawingsRed));

    const QByteArray text = readFileBytes(exportIntoOneFile(2, true));
    EXPECT_TRUE(text.contains("Doodle")) << text.constData();
    EXPECT_TRUE(text.contains("Alpha"));
    EXPECT_FALSE(text.contains("Sketch")) << text.constData();

    // Nor a separator: of the five items joined (Alpha, Beta, Picture, Doodle, Sketch) the drawing alone comes
    // after no divider line.
    QDir(out()).removeRecursively();
    const QString page
        = QString::fromUtf8(readFileBytes(exportIntoOneFile(4, false, QStringLiteral("Thin divider line"))));
    EXPECT_EQ(page.count(QStringLiteral("<hr")), 4) << page.toStdString();
}

// A drawing whose bytes do not read still goes into the joined file, as an empty drawing.
TEST_F(DrawingJoinTest, AnUnreadableDrawingIsStillJoined)
{
    openWithRedDrawing(QByteArray("drawing bytes"));
    const QByteArray joined = readFileBytes(exportIntoOneFile(0));
    EXPECT_TRUE(joined.contains("TZarnDTP"));
}
