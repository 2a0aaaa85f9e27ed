// How inserted content looks: a note with a table of contents, lines of several widths, quick bullets and an
// annotation. Saved under test-output for review; the check looks for the drawn bullets and annotation.
#include "editor/window/maineditor.h"
#include "editortesthelpers.h"
#include "platform/richtext/richviewedit.h"
#include "support/screensettle.h"
#include "support/testoutput.h"
#include "ui/notebullets.h"

#include <QAction>
#include <QElapsedTimer>

namespace {

// Pixels of a picture that are neither white nor grey: coloured drawing.
int colouredPixels(const QImage &image)
{
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            coloured += pixel.hsvSaturation() > 80 ? 1 : 0;
        }
    return coloured;
}

class InsertScreenshotsTest : public EditorWindowTest
{
protected:
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("shots.qbx"), EditorFixture::everyKind()));
        window->resize(1000, 700);
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        settleEvents(200);
        window->updateActions();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    void trigger(const char *name) const
    {
        window->updateActions();
        window->action(QString::fromLatin1(name))->trigger();
    }
};

} // namespace

TEST_F(InsertScreenshotsTest, ANoteWithContentsLinesBulletsAndAnAnnotation)
{
    openAlpha();
    rve()->moveCursor(QTextCursor::End);
    rve()->insertText(QStringLiteral("\r\n"));
    trigger("qbaInsertTOCall");
    for (const char *line : { "qbaInsertHLine1", "qbaInsertHLine3", "qbaInsertHLine5" })
        trigger(line);
    const QImage before = rve()->viewport()->grab().toImage();
    trigger("qbaInsertQuickBullet");
    for (int shape = 1; shape < 7; ++shape)
        rve()->insertBullet(NoteBullets::listName(), shape * NoteBullets::PaletteColumns + shape);
    rve()->insertText(QStringLiteral(" Bullets\r\nSee the note here "));
    trigger("qbaInsertAnnotation");
    settleEvents(200);
    const QImage after = rve()->viewport()->grab().toImage();
    window->grab().save(testOutputPath(QStringLiteral("note-contents-lines-bullets-annotation.png")));
    EXPECT_GT(colouredPixels(after), colouredPixels(before) + 40) << "the bullets and the annotation are drawn";
}
