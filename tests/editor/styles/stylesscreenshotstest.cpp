// Pictures for looking at by hand: the window with its Styles panel, a style menu, the font and paragraph dialogs.
#include "dialogs/format/fontform.h"
#include "dialogs/format/paragraphform.h"
#include "editor/styles/stylesarea.h"
#include "editortesthelpers.h"
#include "support/testoutput.h"

#include <QImage>
#include <QMenu>

// The pictures are not compared with anything. The test fails if a window or dialog cannot be
// built or an image cannot be written.
TEST_F(EditorWindowTest, PicturesOfTheStylesPanelAStyleMenuAndTheFormatDialogs)
{
    openWindow(writeDataFile(QStringLiteral("styles.qbx"), EditorFixture::everyKind()));
    window->resize(1200, 760);
    trigger("qbaShowPanelStyles");
    TStylesPanel *panel = window->stylesArea().panel();
    ASSERT_NE(panel, nullptr);
    panel->focusStyleRow(TStyleRow::TextStyle, 1);
    // Lets pending layout and paint events run, so that the picture shows the panel with the
    // focused row.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(testOutputPath(QStringLiteral("styles-panel.png"))));

    QMenu &menu = window->stylesArea().smTextStyles();
    // The menu is not popped up here, so the signal that fills it is sent by hand. The size is
    // adjusted afterwards, when the entries exist.
    emit menu.aboutToShow();
    menu.adjustSize();
    EXPECT_TRUE(menu.grab().toImage().save(testOutputPath(QStringLiteral("style-menu.png"))));

    TFontInfo font;
    font.FontName = QStringLiteral("DejaVu Sans");
    font.Size = 12;
    font.Style = RichFontStyle::Bold;
    font.StyleEx = RichFontEffect::Overline;
    // The dialog is never run. Grabbing renders a widget that is not on screen, so nothing waits
    // for a user.
    TFontForm fontForm({ font, {} });
    fontForm.adjustSize();
    EXPECT_TRUE(fontForm.grab().toImage().save(testOutputPath(QStringLiteral("font-dialog.png"))));

    TParaInfo paragraph;
    paragraph.Alignment = RichAlignment::Center;
    paragraph.LeftIndent = 20;
    // A width above zero is what makes the border count, as the caption tests show.
    paragraph.BorderWidth = 1;
    paragraph.BorderStyle = 1;
    TParagraphForm paragraphForm({ paragraph, {} });
    paragraphForm.adjustSize();
    EXPECT_TRUE(paragraphForm.grab().toImage().save(testOutputPath(QStringLiteral("paragraph-dialog.png"))));
}
