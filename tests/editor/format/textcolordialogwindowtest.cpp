// Format > "Text Color..." as the user gives it: the command chosen from the menu with the
// keys, the window's own colour dialog answered by typing a colour and Return (or Esc), and the colour on what was
// selected before the dialog took the keys.
#include "realdialogswindowtest.h"

#include <QColorDialog>

namespace {

class TextColorDialogWindowTest : public RealDialogsWindowTest
{
protected:
    void SetUp() override { openWithRealDialogs(QStringLiteral("colour.qbx"), EditorFixture::everyKind()); }

    RichViewEdit &note() const { return *window->notePage()->rve(); }
    const TFontInfo &selectionFont() const { return note().style().TextStyles.at(note().curTextStyleNo()); }

    void selectFirstWordOfNote()
    {
        clickItemRow(QStringLiteral("Alpha"));
        QTest::mouseClick(note().viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(&note(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&note(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::qWait(50);
        ASSERT_TRUE(note().textCursor().hasSelection());
    }
};

TEST_F(TextColorDialogWindowTest, FormatTextColorOnSelectedNoteTextColoursItWithTheColourTypedIntoTheDialog)
{
    const struct
    {
        const char *entry;
        const char *typed; // nothing: the dialog is left with Esc
        TColor TFontInfo::*colour;
        TColor expected;
    } cases[] = {
        { "Text Color...", "#108080", &TFontInfo::Color, rgbColor(0x10, 0x80, 0x80) },
        { "Text Color...", nullptr, &TFontInfo::Color, rgbColor(0x10, 0x80, 0x80) },
    };
    selectFirstWordOfNote();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.typed ? c.typed : " left with Esc"));
        bool asked = false;
        WindowDriving::whenModal<QColorDialog>([&asked, typed = c.typed](QColorDialog &dialog) {
            asked = true;
            if (typed)
                WindowDriving::typeColourAndPressReturn(dialog, QString::fromLatin1(typed));
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        ASSERT_TRUE(
            WindowDriving::chooseFromMenu(*window, { QStringLiteral("Fo&rmat"), QString::fromLatin1(c.entry) }));
        QTest::qWait(50);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(note().textCursor().hasSelection());
        EXPECT_EQ(selectionFont().*c.colour, c.expected);
    }
}

} // namespace
