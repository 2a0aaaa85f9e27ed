// Embedded controls: live widgets over their objects that edit in place, follow the text and the scrolling, and
// keep their latest state through delete and undo and through saving and loading.
#include "platform/richtext/pageobject.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/pagewidget.h"
#include "platform/richtext/richviewedit.h"
#include "support/rvffixtures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page object holding one number; it paints a red box.
class NumberBox : public PageObject
{
public:
    // Must equal the name given to the factory in registerNumberBox(), which ties the class to its
    // maker and its widget.
    QString className() const override { return QStringLiteral("TTestNumberBox"); }
    bool load(const QByteArray &stream) override
    {
        // toInt() gives 0 for text that is not a number, so a failed load returns false and also
        // resets value to 0.
        bool ok = false;
        value = stream.toInt(&ok);
        return ok;
    }
    QByteArray save() const override { return QByteArray::number(value); }
    // The print test looks for this red, which the spin box does not paint.
    void paint(QPainter &painter, const QRectF &rect) const override { painter.fillRect(rect, Qt::red); }
    int value = 0;
};

class NumberBoxWidget : public PageWidget
{
public:
    // Keeps a reference to the box, not a share in it, so the box must outlive the widget.
    NumberBoxWidget(NumberBox &box, QWidget *parent)
        : PageWidget(parent)
        , spin(new QSpinBox(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(spin);
        // The range comes before the value: a spin box starts with 0 to 99 and would cut a larger
        // number down to 99.
        spin->setRange(0, 1000);
        spin->setValue(box.value);
        // Connected after the first setValue(), so that building a widget neither writes to the
        // box nor reports a change.
        connect(spin, &QSpinBox::valueChanged, this, [this, &box](int value) {
            // The object is updated before the signal goes out, so whoever saves it in response
            // gets the new number.
            box.value = value;
            emit stateChanged();
        });
    }
    QSpinBox *spin;
};

void registerNumberBox()
{
    // A static local is initialised once, so every BoxNote can call this and the class is still
    // registered a single time.
    static const bool registered = [] {
        PageObjectFactory::instance().RegisterPageClasses(
            { { QStringLiteral("TTestNumberBox"), [] { return std::make_unique<NumberBox>(); },
                [](const std::shared_ptr<PageObject> &object, QWidget *parent) -> PageWidget * {
                    return new NumberBoxWidget(static_cast<NumberBox &>(*object), parent);
                } } });
        return true;
    }();
    (void)registered;
}

// An editor shown at 400 x 300 with "Hello", the box, and `linesAfter` more paragraphs; undo history empty.
struct BoxNote
{
    // Lines are added first and the box goes in after them, so a larger linesBefore pushes it
    // further down. With 0 the note is "Hello" with the box at position 5.
    explicit BoxNote(int linesBefore = 0)
    {
        registerNumberBox();
        edit.loadRvf(RvfFixture::oneParagraph());
        for (int line = 0; line < linesBefore; ++line)
            edit.richDocument().addPlainText(QStringLiteral("line"));
        edit.setCaretPosition(edit.richDocument().linearFromPosition(edit.richDocument().characterCount() - 1));
        edit.insertControl(box, QStringLiteral("Box1"), 80, 30);
        // Drops the insertion from the history, so that one undo in a test reverts the test's own
        // action.
        edit.document()->clearUndoRedoStacks();
        edit.resize(400, 300);
        edit.show();
        // Places the widgets at once, so tests can use widget() without running the event loop
        // first.
        edit.placeControls();
    }
    RichItemRef boxItem() const
    {
        // Stays invalid when the note holds no control, which the delete test relies on.
        RichItemRef found;
        edit.forEachControlItem([&](const RichItemRef &item, PageObject *) { found = item; });
        return found;
    }
    // The widget lies on its object's rectangle, give or take the rounding to whole pixels.
    bool coversItsObject() const
    {
        // itemRect() is in document coordinates; taking off the scroll offset gives the position
        // in the view, where the widget's geometry is measured.
        const QRectF object = edit.itemRect(boxItem()).translated(0, -edit.scrollY());
        const QRect placed = widget()->geometry();
        return placed.size() == QSize(80, 30) && qAbs(placed.left() - object.left()) <= 1
            && qAbs(placed.top() - object.top()) <= 1;
    }
    // Null while the editor has no widget for the box. The lookup goes by object, so it finds the
    // new widget after a delete and undo.
    NumberBoxWidget *widget() const { return static_cast<NumberBoxWidget *>(edit.controlWidget(box.get())); }

    // Declared before edit so that it is destroyed after it; the widgets refer to the box until
    // the editor goes. This share also keeps the box alive when its item is deleted.
    std::shared_ptr<NumberBox> box = std::make_shared<NumberBox>();
    RichViewEdit edit;
};

} // namespace

TEST(RichViewEditControls, TheLiveWidgetEditsItsObjectInPlace)
{
    BoxNote note;
    int changes = 0;
    QObject::connect(&note.edit, &RichView::change, [&] { ++changes; });
    ASSERT_NE(note.widget(), nullptr);
    EXPECT_TRUE(note.widget()->isVisible());
    EXPECT_TRUE(note.coversItsObject());
    EXPECT_EQ(note.widget()->size(), QSize(80, 30));

    // Runs the whole chain: the spin box writes to the object, the widget emits stateChanged, and
    // the editor reports one change.
    note.widget()->spin->setValue(7);
    EXPECT_EQ(note.box->value, 7);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(note.edit.document()->isModified());
}

TEST(RichViewEditControls, TheWidgetMovesWhenTextIsTypedBeforeIt)
{
    BoxNote note;
    const int left = note.widget()->x();
    note.edit.setCaretPosition(0);
    note.edit.insertText(QStringLiteral("some wider text "));
    // placeControls() is not called here: the editor has to move the widget by itself once pending
    // events are handled.
    QApplication::processEvents();
    EXPECT_GT(note.widget()->x(), left + 20);
    EXPECT_TRUE(note.coversItsObject());
}

TEST(RichViewEditControls, TheWidgetScrollsWithTheView)
{
    BoxNote note(60);
    note.edit.scrollToY(0);
    // Both answers are accepted, since the editor may not have made a widget for a box not yet
    // seen. After the box has been in view, the last check expects a widget that is hidden.
    EXPECT_TRUE(note.widget() == nullptr || !note.widget()->isVisible()) << "the box is below the view";
    note.edit.scrollToY(note.edit.verticalScrollBar()->maximum());
    ASSERT_NE(note.widget(), nullptr);
    EXPECT_TRUE(note.widget()->isVisible());
    EXPECT_TRUE(note.coversItsObject());
    note.edit.scrollToY(note.edit.verticalScrollBar()->maximum() - 10);
    EXPECT_TRUE(note.coversItsObject());
    note.edit.scrollToY(0);
    EXPECT_FALSE(note.widget()->isVisible());
}

TEST(RichViewEditControls, ThePrintPathPaintsThroughTheModel)
{
    BoxNote note;
    // As large as the document and unscaled, so itemRect() can be used directly as pixel
    // coordinates.
    QImage page(note.edit.document()->size().toSize(), QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Draws the document without its child widgets, so red at the box's centre can come only from
    // NumberBox::paint().
    note.edit.document()->drawContents(&painter);
    painter.end();
    const QRectF box = note.edit.itemRect(note.boxItem());
    EXPECT_EQ(page.pixelColor(box.center().toPoint()), QColor(Qt::red));
}

TEST(RichViewEditControls, TheLatestStateSurvivesDeleteAndUndo)
{
    BoxNote note;
    std::vector<RichControlAction> actions;
    QObject::connect(&note.edit, &RichView::controlAction,
        [&](RichControlAction action, PageObject *) { actions.push_back(action); });
    note.widget()->spin->setValue(42);

    note.edit.setTextCursor(QTextCursor(note.edit.document()));
    // Just after "Hello" and before the box, so Delete takes the control.
    note.edit.setCaretPosition(5);
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&note.edit, &deleteKey);
    note.edit.placeControls();
    EXPECT_FALSE(note.boxItem().isValid());
    EXPECT_EQ(note.widget(), nullptr);
    // The control moved to the undo history and was not destroyed, so the undo below can bring
    // back the same object; its new widget reads 42 from it.
    EXPECT_EQ(actions, std::vector<RichControlAction>({ RichControlAction::MovedToUndo }));

    note.edit.document()->undo();
    note.edit.placeControls();
    ASSERT_TRUE(note.boxItem().isValid());
    ASSERT_NE(note.widget(), nullptr);
    EXPECT_EQ(note.widget()->spin->value(), 42);
    EXPECT_EQ(note.box->value, 42);
}

TEST(RichViewEditControls, TheLatestStateSurvivesSavingAndLoading)
{
    BoxNote note;
    note.widget()->spin->setValue(42);
    std::vector<PageObject *> loaded;
    RichViewEdit other;
    // Connected before loadRvf(), as AfterLoad is sent during the load.
    QObject::connect(&other, &RichView::controlAction, [&](RichControlAction action, PageObject *object) {
        if (action == RichControlAction::AfterLoad)
            loaded.push_back(object);
    });
    ASSERT_EQ(other.loadRvf(note.edit.saveRvf()), RichLoadResult::Loaded);
    ASSERT_EQ(loaded.size(), 1u);
    // The loaded object is a new one, so the cast checks that the right class was made for it.
    const auto *box = dynamic_cast<NumberBox *>(loaded.front());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value, 42);
}

TEST(RichViewEditControls, FocusInTheWidgetMakesItsObjectTheCurrentItem)
{
    BoxNote note;
    note.edit.setCaretPosition(0);
    // A widget has the keyboard focus only in the active window, so this must come before
    // setFocus().
    QApplication::setActiveWindow(&note.edit);
    note.widget()->spin->setFocus();
    ASSERT_TRUE(note.widget()->spin->hasFocus());
    const RichItemRef current = note.edit.currentItem();
    EXPECT_EQ(current.index, note.boxItem().index);
    EXPECT_EQ(current.list->kind(current.index), RichItemKind::Control);
}

TEST(RichViewEditControls, LoadingAnotherNoteDestroysTheControlsAndTheirWidgets)
{
    BoxNote note;
    ASSERT_NE(note.widget(), nullptr);
    std::vector<std::pair<RichControlAction, PageObject *>> actions;
    QObject::connect(&note.edit, &RichView::controlAction,
        [&](RichControlAction action, PageObject *object) { actions.emplace_back(action, object); });
    note.edit.loadRvf(RvfFixture::oneParagraph());
    note.edit.placeControls();
    ASSERT_EQ(actions.size(), 1u);
    // Unlike Delete, loading offers no way back, so the control is reported as destroyed.
    // Comparing its pointer is still valid because note.box holds a share.
    EXPECT_EQ(actions.front().first, RichControlAction::Destroy);
    EXPECT_EQ(actions.front().second, note.box.get());
    EXPECT_EQ(note.widget(), nullptr);
}
