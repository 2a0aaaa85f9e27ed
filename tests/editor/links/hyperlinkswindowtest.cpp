// The hyperlink commands in the window: "Hyperlink..." with "Go", launching the link at the caret, the scans and
// their check mark, and where the commands sit.
#include "editor/links/notehyperlinks.h"
#include "editor/window/maineditor.h"
#include "editortesthelpers.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class HyperlinksWindowTest : public EditorWindowTest
{
protected:
    // The note "Alpha" ("Hello") with the keyboard focus in it.
    void openAlpha()
    {
        openWindow(writeDataFile(QStringLiteral("links.qbx"), EditorFixture::everyKind()));
        window->activateWindow();
        focus(QStringLiteral("Alpha"));
        rve()->setFocus();
        QCoreApplication::processEvents();
    }
    RichViewEdit *rve() const { return window->notePage()->rve(); }
    QAction *action(const char *name) const { return window->action(QString::fromLatin1(name)); }
    void trigger(const char *name) const
    {
        QCoreApplication::processEvents();
        action(name)->trigger();
    }
    static TShapeHyperlinkResult linkTo(const char *target, bool follow)
    {
        TShapeHyperlinkResult link;
        link.target = QString::fromLatin1(target);
        link.follow = follow;
        return link;
    }
};

} // namespace

TEST_F(HyperlinksWindowTest, GoAppliesTheLinkInItsOwnNoteThenShowsTheTarget)
{
    openAlpha();
    rve()->selectAll();
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.3", true));
    trigger("rvActionInsertHyperlink1");
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 1u);
    EXPECT_TRUE(prompts.hyperlinkRequests[0].showLinkAppearance);
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_TRUE(window->IsModified());
    rve()->setCaretPosition(2);
    EXPECT_TRUE(HyperlinkTargetAtCaret(*rve()).isEmpty()) << "the target note stays as it was";
    focus(QStringLiteral("Alpha"));
    rve()->setCaretPosition(2);
    EXPECT_EQ(HyperlinkTargetAtCaret(*rve()), QLatin1String("quillbox://id.3"));
}

TEST_F(HyperlinksWindowTest, ALinkLooksLikeTheProgramsLinksUntilTheUserPicksColoursOfHisOwn)
{
    openAlpha();
    rve()->moveCursor(QTextCursor::End);
    const TColor linkColor = TColor(window->programSettings().DefURLFontColor);
    TShapeHyperlinkResult untouched = linkTo("quillbox://id.3", false);
    untouched.textColor = linkColor; // the dialog's pickers as they were preset
    prompts.hyperlinkAnswers.push_back(untouched);
    ASSERT_EQ(QApplication::focusWidget(), rve());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 1u);
    EXPECT_EQ(prompts.hyperlinkRequests[0].textColor, linkColor);
    EXPECT_EQ(noteText(), QStringLiteral("Helloquillbox://id.3"));
    rve()->setCaretPosition(int(noteText().size()) - 2);
    const TFontInfo &look = rve()->style().TextStyles.at(rve()->curTextStyleNo());
    EXPECT_TRUE(look.Jump);
    EXPECT_EQ(look.Color, linkColor);
    EXPECT_TRUE(look.Style & RichFontStyle::Underline) << "underlined, as \"DefURLFontUnderline\" says";

    // Colours the user chose stay as the next link's.
    TShapeHyperlinkResult green = linkTo("quillbox://id.4", false);
    green.textColor = TColor(0x008000);
    prompts.hyperlinkAnswers.push_back(green);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    prompts.hyperlinkAnswers.push_back(std::nullopt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 3u);
    EXPECT_EQ(prompts.hyperlinkRequests[2].textColor, TColor(0x008000));
}

TEST_F(HyperlinksWindowTest, TheLinkAtTheCaretIsEditedAndLaunched)
{
    openAlpha();
    rve()->selectAll();
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.4", false));
    trigger("rvActionInsertHyperlink1");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Alpha")));

    rve()->setCaretPosition(2);
    prompts.hyperlinkAnswers.push_back(linkTo("quillbox://id.3", false));
    trigger("rvActionInsertHyperlink1");
    ASSERT_EQ(prompts.hyperlinkRequests.size(), 2u);
    EXPECT_EQ(prompts.hyperlinkRequests[1].target, QLatin1String("quillbox://id.4"));

    rve()->setCaretPosition(2);
    trigger("qbaNoteLaunchHyperlink");
    EXPECT_EQ(window->focusedNode(), node(QStringLiteral("Beta")));
}

TEST_F(HyperlinksWindowTest, ManualScansSwitchTheAutomaticScanOffAndItsCommandSwitchesItOnWithAScan)
{
    openAlpha();
    typeIntoNote(QStringLiteral(" see www.example.com"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("qbaAutoScanForURLs")->isChecked());
    const auto targetInAddress = [this] {
        rve()->setCaretPosition(int(rve()->richDocument().plainText().size()) - 3);
        return HyperlinkTargetAtCaret(*rve());
    };

    trigger("qbaScanAndMarkURLs");
    QCoreApplication::processEvents();
    EXPECT_FALSE(action("qbaAutoScanForURLs")->isChecked());
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));
    EXPECT_TRUE(window->IsModified());

    trigger("qbaScanClearURLs");
    EXPECT_TRUE(targetInAddress().isEmpty());

    trigger("qbaAutoScanForURLs");
    QCoreApplication::processEvents();
    EXPECT_TRUE(action("qbaAutoScanForURLs")->isChecked());
    EXPECT_EQ(targetInAddress(), QLatin1String("www.example.com"));
}

TEST_F(HyperlinksWindowTest, TheCommandsSitInTheInsertMenu)
{
    openAlpha();
    QStringList insertMenu;
    for (QAction *menu : window->menuBar()->actions()) {
        if (menu->text() == QLatin1String("&Insert")) {
            for (const QAction *command : menu->menu()->actions())
                insertMenu << command->objectName();
        }
    }
    for (const char *name : { "rvActionInsertHyperlink1", "qbaNoteLaunchHyperlink", "qbaNoteClearHyperlink",
             "qbaScanAndMarkURLs", "qbaScanClearURLs", "qbaAutoScanForURLs" })
        EXPECT_TRUE(insertMenu.contains(QLatin1String(name))) << name;
    EXPECT_EQ(action("rvActionInsertHyperlink1")->shortcut(), QKeySequence(Qt::Key_F12));
}
