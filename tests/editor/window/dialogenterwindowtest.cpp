// Enter that confirms a dialog opened from a drawing or a board closes the dialog on its press; its release, which the
// window system then hands to the widget that has the keys again, does not act there as a key of its own would
// (the drawing's Enter opens "Enter Text", the board's goes to the card's item).
#include "core/utils/itemkinds.h"
#include "dialogs/shapehyperlinkform.h"
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "realdialogswindowtest.h"
#include "sketchfixture.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

class DialogEnterWindowTest : public RealDialogsWindowTest
{
protected:
    void SetUp() override { openWithRealDialogs(QStringLiteral("enter.qbx"), everyKindWithARectangleSketch()); }

    // The text typed into the box and Enter pressed there; the key's release comes once the dialog has gone.
    static void typeAndPressEnter(QLineEdit &box, const QString &text)
    {
        QTest::mouseClick(&box, Qt::LeftButton);
        box.selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyPress(&box, Qt::Key_Return);
    }

    // Enter's release as the window system delivers it: to the widget with the keys once the dialog has closed.
    void releaseEnter()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 2000));
        QApplication::setActiveWindow(window.get());
        QTest::qWait(30);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(50);
    }

    TBlockEditor &drawing() const { return window->drawingPage()->BlockDraw(); }

    void clickTheShape()
    {
        clickItemRow(QStringLiteral("Sketch"));
        // Near its left edge, away from its text.
        const drawing::Block &shape = *drawing().Document()->root()->child(0);
        const QPointF onShape = shape.localToPage(QPointF(shape.width() * 0.1, shape.height() / 2));
        QTest::mouseClick(drawing().viewport(), Qt::LeftButton, {}, drawing().DocumentToScreen(onShape));
        QTest::qWait(50);
        ASSERT_NE(drawing().FocusedBlock(), nullptr);
    }
};

TEST_F(DialogEnterWindowTest, EnterThatConfirmsEditShapesHyperlinkDoesNotOpenEnterTextOnTheDrawing)
{
    clickTheShape();
    WindowDriving::whenModal<TShapeHyperlinkForm>([](TShapeHyperlinkForm &form) {
        ASSERT_NE(form.txtTarget->lineEdit(), nullptr);
        typeAndPressEnter(*form.txtTarget->lineEdit(), QStringLiteral("https://example.org/"));
    });
    ASSERT_TRUE(WindowDriving::chooseFromMenu(
        *window, { QStringLiteral("Sh&ape"), QStringLiteral("Edit Shape's Hyperlink...") }));
    releaseEnter();
    EXPECT_EQ(drawing().FocusedBlock()->hyperlink(), QStringLiteral("https://example.org/"));
    EXPECT_TRUE(dialogs.shapeTextRequests.empty()) << "\"Enter Text\" popped up";

    // Enter pressed and released on the drawing itself still edits the shape's text.
    dialogs.shapeTexts.push_back(std::nullopt);
    QTest::keyClick(&drawing(), Qt::Key_Return);
    QTest::qWait(30);
    EXPECT_EQ(dialogs.shapeTextRequests.size(), 1u);
}

TEST_F(DialogEnterWindowTest, EnterThatConfirmsSaveDrawingAsDoesNotOpenEnterTextOnTheDrawing)
{
    clickTheShape();
    const QString saved = path(QStringLiteral("saved.qbd"));
    WindowDriving::whenModal<QFileDialog>([saved](QFileDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::qWait(200);
        typeAndPressEnter(*name, saved);
    });
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("&File"), QStringLiteral("Save Drawing As...") }));
    releaseEnter();
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(dialogs.shapeTextRequests.empty()) << "\"Enter Text\" popped up";
}

TEST_F(DialogEnterWindowTest, EnterThatConfirmsCellBackColorLeavesTheBoardWhereItIs)
{
    clickItemRow(QStringLiteral("Notebook"));
    MindscapeModel &board = window->boardPage()->board();
    const TmmObjectBase *alpha = nullptr;
    for (const auto &cell : board.Cells())
        if (cell->Title == QLatin1String("Alpha"))
            alpha = cell.get();
    ASSERT_NE(alpha, nullptr);
    QTest::mouseClick(
        &window->boardPage()->mm(), Qt::LeftButton, {}, QPoint(alpha->Left + 10, alpha->Top + alpha->Height / 2));
    QTest::qWait(50);
    ASSERT_EQ(board.FocusedCell(), alpha);
    WindowDriving::whenModal<QColorDialog>([](QColorDialog &dialog) {
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
            if (edit->isVisible() && edit->text().startsWith(QLatin1Char('#'))) {
                typeAndPressEnter(*edit, QStringLiteral("#20c040"));
                return;
            }
        ADD_FAILURE() << "the colour dialog lacks its name box";
        dialog.reject();
    });
    ASSERT_TRUE(
        WindowDriving::chooseFromMenu(*window, { QStringLiteral("Noteboo&k"), QStringLiteral("Cell Back Color") }));
    releaseEnter();
    EXPECT_EQ(window->ShownItemKind(), ItemKind::Notebook) << "the board went to the card's item";
    EXPECT_EQ(board.FocusedCell(), alpha);
}

} // namespace
