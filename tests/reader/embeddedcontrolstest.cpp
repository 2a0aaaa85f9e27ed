// The live widgets over a note page's embedded objects: which objects get one, read-only, following the page.
#include "reader/embeddedcontrols.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/pageobjectfactory.h"
#include "platform/richtext/richviewedit.h"
#include "reader/readerpageclasses.h"
#include "support/pageobjectfixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Loads a note holding the page objects into a shown RichView and lets TEmbeddedControls build
// widgets over it. The tests find an object by its class name, ask controls for its widget and
// check type, size and content. Later tests scroll the page or replace its content. Widgets are
// brought in line with a new note by rebuild(), which has to follow the loading or clearing.
class EmbeddedControls : public ::testing::Test
{
protected:
    EmbeddedControls()
    {
        // The classes must be registered before loadRvf, which needs them to create the note's
        // objects.
        registerReaderPageClasses(PageObjectFactory::instance());
        page.resize(400, 200);
        page.show();
        page.loadRvf(PageObjectFixtures::noteWithEveryPageObject());
        controls.rebuild();
    }
    // The factory is one shared instance that outlives the fixture, so the flag is set for the
    // tests that run afterwards.
    ~EmbeddedControls() override { PageObjectFactory::instance().setShowUnknown(true); }

    PageObject *objectOfClass(const QString &className)
    {
        // With several objects of a class the last one visited wins; with none the result is null.
        PageObject *found = nullptr;
        page.forEachControl([&](PageObject *object) {
            if (object->className() == className)
                found = object;
        });
        return found;
    }

    RichView page;
    // Declared after page, so it is built on a finished page and destroyed before it.
    TEmbeddedControls controls { page };
};

} // namespace

TEST_F(EmbeddedControls, AnnotationsBoxesAndPaintingsGetLiveWidgetsOfTheirSize)
{
    auto *annotation
        = qobject_cast<TZarnRVAnnotate *>(controls.widgetOf(objectOfClass(QStringLiteral("TZarnRVAnnotate"))));
    ASSERT_TRUE(annotation);
    EXPECT_EQ(annotation->size(), QSize(10, 16));
    EXPECT_TRUE(annotation->popup()->editor()->isReadOnly());

    auto *box = qobject_cast<TZarnRVE *>(controls.widgetOf(objectOfClass(QStringLiteral("TZarnRVE"))));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->size(), QSize(200, 80));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Hello"));

    auto *painting = qobject_cast<TZarnPaint *>(controls.widgetOf(objectOfClass(QStringLiteral("TZarnPaint"))));
    ASSERT_TRUE(painting);
    EXPECT_EQ(painting->size(), QSize(120, 90));
    // The picture keeps its own 2 by 1 size although the widget measures 120 by 90.
    EXPECT_EQ(painting->canvas().picture().size(), QSize(2, 1)) << "the widget shows the object's own canvas";

    EXPECT_FALSE(controls.widgetOf(objectOfClass(QStringLiteral("TZarnFlashInner")))) << "the page paints movies";
}

TEST_F(EmbeddedControls, WidgetsFollowThePageWhenItScrolls)
{
    QWidget *box = controls.widgetOf(objectOfClass(QStringLiteral("TZarnRVE")));
    ASSERT_TRUE(box);
    const QPoint before = box->pos();
    // A shorter scroll range would clamp the value 30 set next, and the widget would move by less.
    ASSERT_GT(page.verticalScrollBar()->maximum(), 30);
    page.verticalScrollBar()->setValue(30);
    QApplication::processEvents();
    EXPECT_EQ(box->pos(), before - QPoint(0, 30));
}

TEST_F(EmbeddedControls, ShowingAnotherNoteDropsTheWidgetsOfTheOneBefore)
{
    // QPointer turns null when the widget is destroyed. No events run before the check, so the
    // widget must be gone by the time rebuild() returns.
    QPointer<QWidget> box = controls.widgetOf(objectOfClass(QStringLiteral("TZarnRVE")));
    page.clearContent();
    controls.rebuild();
    EXPECT_TRUE(box.isNull());
}
