// Cut, copy and paste in the editor window as the user gives them, with Ctrl+X, Ctrl+C and Ctrl+V or from the Edit
// menu, in every place the keys can rest: the outline's items, a note's text, a drawing's shapes, and the board, the
// painting and the picture, which keep nothing on the clipboard and stay as they were.
#include "editor/board/notebookpage.h"
#include "editor/drawing/drawingpage.h"
#include "editor/paint/paintingpage.h"
#include "editor/transform/generalclipboard.h"
#include "editortesthelpers.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/paintcanvas/paintcanvas.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "sketchfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <functional>

namespace {

using Names = std::vector<QString>;

enum class Way { Keys, EditMenu };

class GeneralClipboardWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        openWindow(writeDataFile(QStringLiteral("clipboard.qbx"), everyKindWithARectangleSketch()));
        QApplication::setActiveWindow(window.get());
        QTest::qWait(50);
        QApplication::clipboard()->clear();
    }

    void TearDown() override { WindowDriving::dropWaitingSteps(); }

    // The command as the user gives it, the event loop running before and after.
    void give(TClipboardCommand command, Way way) const
    {
        static const struct
        {
            TClipboardCommand command;
            Qt::Key key;
            const char *entry;
        } commands[] = { { TClipboardCommand::Cut, Qt::Key_X, "Cut" }, { TClipboardCommand::Copy, Qt::Key_C, "Copy" },
            { TClipboardCommand::Paste, Qt::Key_V, "Paste" } };
        for (const auto &c : commands) {
            if (c.command != command)
                continue;
            QTest::qWait(30);
            if (way == Way::Keys)
                QTest::keyClick(QApplication::focusWidget(), c.key, Qt::ControlModifier);
            else
                EXPECT_TRUE(
                    WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Edit"), QString::fromLatin1(c.entry) }));
            QTest::qWait(30);
        }
    }

    Names notebookChildren() const
    {
        Names names;
        for (const auto &child : node(QStringLiteral("Notebook"))->children())
            names.push_back(child->item.Name);
        return names;
    }

    // The page of the item shown with a click on its row, then clicked where the user starts to work in it.
    void workIn(const QString &item, QWidget &where, const std::function<QPoint()> &at)
    {
        selectRow(item);
        QTest::qWait(50);
        QTest::mouseClick(&where, Qt::LeftButton, {}, at());
        QTest::qWait(50);
    }

    // The item's row clicked as the user clicks another row than the focused one (a click on the focused row
    // starts renaming it).
    void selectRow(const QString &name) const
    {
        if (window->vst()->focusedNode() == node(name))
            clickItemRow(name == QLatin1String("Empty") ? QStringLiteral("Notebook") : QStringLiteral("Empty"));
        clickItemRow(name);
        QTest::qWait(30);
    }

    TBlockEditor &drawing() const { return window->drawingPage()->BlockDraw(); }
    int shapes() const { return drawing().Document()->root()->childCount(); }
};

TEST_F(GeneralClipboardWindowTest, CtrlCThenCtrlVInTheOutlinePastesACopyOfTheItem)
{
    for (const Way way : { Way::Keys, Way::EditMenu }) {
        SCOPED_TRACE(way == Way::Keys ? "keys" : "Edit menu");
        selectRow(QStringLiteral("Alpha"));
        ASSERT_EQ(QApplication::focusWidget(), window->vst());
        give(TClipboardCommand::Copy, way);
        EXPECT_EQ(notebookChildren(), (Names { "Alpha", "Beta", "Picture", "Doodle", "Sketch" }))
            << "copying changes nothing";
        selectRow(QStringLiteral("Sketch"));
        give(TClipboardCommand::Paste, way);
        EXPECT_EQ(notebookChildren(), (Names { "Alpha", "Beta", "Picture", "Doodle", "Sketch", "Copy of Alpha" }));
        EXPECT_TRUE(window->IsModified());
        EXPECT_EQ(node(QStringLiteral("Copy of Alpha"))->item.ContentStream,
            node(QStringLiteral("Alpha"))->item.ContentStream);
        // Taken away again for the next way.
        selectRow(QStringLiteral("Copy of Alpha"));
        prompts.answers.push_back(mrYes);
        QTest::keyClick(window->vst(), Qt::Key_Delete);
        QTest::qWait(50);
        ASSERT_EQ(notebookChildren(), (Names { "Alpha", "Beta", "Picture", "Doodle", "Sketch" }));
    }
}

TEST_F(GeneralClipboardWindowTest, CtrlXInTheOutlineAsksAsDeleteDoesAndCtrlVBringsTheItemBack)
{
    selectRow(QStringLiteral("Beta"));
    prompts.answers.push_back(mrCancel);
    give(TClipboardCommand::Cut, Way::Keys);
    EXPECT_EQ(notebookChildren(), (Names { "Alpha", "Beta", "Picture", "Doodle", "Sketch" })) << "cancelled";

    selectRow(QStringLiteral("Beta"));
    prompts.answers.push_back(mrYes);
    give(TClipboardCommand::Cut, Way::EditMenu);
    EXPECT_EQ(prompts.questions,
        (std::vector<QString> { QStringLiteral("Are you sure you want to delete, Beta"),
            QStringLiteral("Are you sure you want to delete, Beta") }));
    EXPECT_EQ(notebookChildren(), (Names { "Alpha", "Picture", "Doodle", "Sketch" }));

    selectRow(QStringLiteral("Alpha"));
    give(TClipboardCommand::Paste, Way::Keys);
    EXPECT_EQ(notebookChildren(), (Names { "Alpha", "Copy of Beta", "Picture", "Doodle", "Sketch" }));
}

// "Delete" from the Navigator menu while the item's name is being edited in the outline: the item goes, and the outline
// works on (the name being edited went with its item).
TEST_F(GeneralClipboardWindowTest, AnItemDeletedWhileItsNameIsBeingEditedLeavesTheOutlineWorking)
{
    selectRow(QStringLiteral("Doodle"));
    QTest::keyClick(window->vst(), Qt::Key_F2);
    QTest::qWait(30);
    ASSERT_NE(QApplication::focusWidget(), window->vst()) << "F2 opens the name's editor";
    prompts.answers.push_back(mrYes);
    ASSERT_TRUE(WindowDriving::chooseFromMenu(*window, { QStringLiteral("&Navigator"), QStringLiteral("Delete") }));
    QTest::qWait(50);
    EXPECT_EQ(notebookChildren(), (Names { "Alpha", "Beta", "Picture", "Sketch" }));
    selectRow(QStringLiteral("Alpha"));
    QTest::keyClick(window->vst(), Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("First"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(30);
    EXPECT_EQ(notebookChildren(), (Names { "First", "Beta", "Picture", "Sketch" }));
}

TEST_F(GeneralClipboardWindowTest, TheNotesSelectedTextIsCopiedAndPastedByTheEditMenu)
{
    selectRow(QStringLiteral("Beta"));
    RichViewEdit &note = *window->notePage()->rve();
    const QString before = noteText();
    ASSERT_FALSE(before.isEmpty());
    QTest::mouseClick(note.viewport(), Qt::LeftButton, {}, note.cursorRect(note.textCursor()).center());
    QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    give(TClipboardCommand::Copy, Way::EditMenu);
    EXPECT_EQ(QApplication::clipboard()->text(), before);
    QTest::keyClick(&note, Qt::Key_End, Qt::ControlModifier);
    give(TClipboardCommand::Paste, Way::EditMenu);
    EXPECT_EQ(noteText(), before + before);
    QTest::keyClick(&note, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    give(TClipboardCommand::Cut, Way::Keys);
    EXPECT_EQ(noteText(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), before + before);
}

// Each command in turn, by the keys and from the Edit menu, where the user works in a drawing, a board, a painting
// and a picture: a drawing copies, cuts and pastes its focused shape; the others keep nothing on the clipboard and
// are left as they were. No command may hand its key back to the window, which would call it again and again.
TEST_F(GeneralClipboardWindowTest, EachCommandActsOnTheDrawingsShapeAndLeavesTheBoardPaintingAndPictureAlone)
{
    struct Place
    {
        const char *what;
        QString item;
        std::function<QWidget &()> widget;
        std::function<QPoint()> clickAt;
        bool drawing = false;
    };
    const Place places[] = {
        { "a drawing with its shape clicked", QStringLiteral("Sketch"),
            [this]() -> QWidget & { return *drawing().viewport(); },
            [this] {
                // Near its left edge, away from its text.
                const drawing::Block &shape = *drawing().Document()->root()->child(0);
                return drawing().DocumentToScreen(shape.localToPage(QPointF(shape.width() * 0.1, shape.height() / 2)));
            },
            true },
        { "the board", QStringLiteral("Notebook"), [this]() -> QWidget & { return window->boardPage()->mm(); },
            [] { return QPoint(3, 3); } },
        { "a painting", QStringLiteral("Doodle"),
            [this]() -> QWidget & { return *window->imagePage()->canvas().viewport(); }, [] { return QPoint(3, 3); } },
        { "a picture", QStringLiteral("Picture"),
            [this]() -> QWidget & { return *window->imagePage()->canvas().viewport(); }, [] { return QPoint(3, 3); } },
    };
    for (const Way way : { Way::Keys, Way::EditMenu }) {
        for (const Place &place : places) {
            SCOPED_TRACE(std::string(place.what) + (way == Way::Keys ? ", keys" : ", Edit menu"));
            QApplication::clipboard()->clear();
            workIn(place.item, place.widget(), place.clickAt);
            window->lifecycle().setIsModified(false);
            const QImage painted = window->imagePage()->canvas().canvas().picture();
            const size_t cards = window->boardPage()->board().Cells().size();
            const struct
            {
                TClipboardCommand command;
                int shapes;
            } steps[]
                = { { TClipboardCommand::Copy, 1 }, { TClipboardCommand::Cut, 0 }, { TClipboardCommand::Paste, 1 } };
            for (const auto &step : steps) {
                give(step.command, way);
                if (place.drawing)
                    EXPECT_EQ(shapes(), step.shapes);
            }
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->window(), window.get()) << "the window lives and has the keys";
            const QMimeData *kept = QApplication::clipboard()->mimeData();
            EXPECT_EQ(kept && kept->hasFormat(TBlockEditor::kBlockMimeType), place.drawing);
            EXPECT_EQ(window->IsModified(), place.drawing);
            EXPECT_EQ(window->boardPage()->board().Cells().size(), cards);
            EXPECT_EQ(window->imagePage()->canvas().canvas().picture(), painted);
        }
    }
}

} // namespace
