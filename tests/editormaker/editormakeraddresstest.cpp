// An editor built with the maker's web address: Help > "Zarn Online", and the About box's link and website button,
// each chosen with the mouse or the keys, open the maker's site.
#include "core/utils/makeraddress.h"
#include "dialogs/aboutform.h"
#include "editor/window/maineditor.h"
#include "support/openedurls.h"
#include "ui/modalanswer.h"
#include "ui/zarnbutton.h"
#include "windowdriving.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks that the Help menu entry and the About box's link and button all open one address, the
// one the build was given. The test shows a main window, collects the https addresses opened, and
// works the menus and the dialog as a user would.
const QString MakerSite = QStringLiteral("https://maker.example/");

} // namespace

TEST(EditorMakerAddress, ZarnOnlineAndTheAboutBoxsLinkAndButtonOpenTheMakersSite)
{
    ASSERT_EQ(MakerWebAddress(), MakerSite) << "the build's address";
    TMainEditor window;
    window.show();
    QTest::qWaitFor([&window] { return window.isVisible(); }, 2000);
    QCoreApplication::processEvents();
    // In place before the first menu choice, so that it notes every address opened from here on.
    OpenedUrls opened(QStringLiteral("https"));
    EXPECT_TRUE(WindowDriving::chooseFromMenu(window, { QStringLiteral("&Help"), QStringLiteral("Zarn Online") }));
    EXPECT_EQ(opened.texts(), QStringList { MakerSite });

    // Drops the menu's address, so the last check counts only what the About box opens.
    opened.urls.clear();
    QString shownAddress;
    // Set up before the menu choice, because the dialog runs its loop inside that key press.
    ModalAnswer<TfAbout> about([&shownAddress](TfAbout &box) {
        shownAddress = box.lblWebAddress->text();
        EXPECT_TRUE(box.btnWebSite->isVisible());
        QTest::mouseClick(box.lblWebAddress, Qt::LeftButton, {},
            QPoint(box.lblWebAddress->contentsRect().left() + 6, box.lblWebAddress->height() / 2));
        QTest::mouseClick(box.btnWebSite, Qt::LeftButton);
        QTest::mouseClick(box.btnClose, Qt::LeftButton);
    });
    EXPECT_TRUE(
        WindowDriving::chooseFromMenu(window, { QStringLiteral("&Help"), QStringLiteral("About Quillbox Pro") }));
    EXPECT_TRUE(about.shown());
    EXPECT_TRUE(shownAddress.contains(MakerSite)) << shownAddress.toStdString();
    // One entry from the link and one from the button.
    EXPECT_EQ(opened.texts(), (QStringList { MakerSite, MakerSite }));
}
