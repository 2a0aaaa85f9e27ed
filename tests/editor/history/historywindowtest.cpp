// The item history of a window: items shown are recorded, "Back" and "Forward" show them again without recording,
// skip deleted items, and are enabled only when there is somewhere to go. The document tabs: one per item shown,
// across files, following renames and deletions, and placed by their commands.
#include "../editortesthelpers.h"
#include "editor/history/historyarea.h"
#include "editor/outline/outlinemodel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/windowframe.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QHelpEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

class HistoryWindowTest : public EditorWindowTest
{
protected:
    void SetUp() override { openWindow(writeDataFile(QStringLiteral("history.qbx"), EditorFixture::everyKind())); }

    QAction &action(const char *name) const { return window->actions().get(name); }

    // Shows the item and lets the update pass set the commands' states.
    void show(const char *name) const
    {
        focus(QString::fromLatin1(name));
        updateCommands();
    }

    void trigger(const char *name) const
    {
        action(name).trigger();
        updateCommands();
    }

    // The names of the recorded items (the file opens showing "Beta"), the current one in brackets.
    QStringList historyNames() const
    {
        QStringList names;
        const TItemHistory &history = window->historyArea().history();
        for (int index = 0; index < history.count(); ++index) {
            const TOutlineNode *recorded = document().findItemById(history.entries()[size_t(index)]);
            const QString name = recorded ? recorded->item.Name : QStringLiteral("?");
            names << (index == history.position() ? QStringLiteral("[%1]").arg(name) : name);
        }
        return names;
    }

    // The window's update pass runs from the event loop.
    void updateCommands() const { QCoreApplication::processEvents(); }
};

TEST_F(HistoryWindowTest, BackTwiceThenShowingAnotherItemForgetsTheWayForward)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    trigger("qbaHistoryBackOne");
    trigger("qbaHistoryBackOne");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "[Alpha]", "Picture", "Doodle" }));
    show("Sketch");
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "[Sketch]" }));
    EXPECT_TRUE(action("qbaHistoryBackOne").isEnabled());
    EXPECT_FALSE(action("qbaHistoryForwardOne").isEnabled());
}

TEST_F(HistoryWindowTest, BackAndForwardSkipItemsDeletedSinceTheyWereShown)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    document().findItemById(4)->item.Id = 99; // "Picture" as if it had gone
    trigger("qbaHistoryBackOne");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    trigger("qbaHistoryForwardOne");
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Doodle")));
    trigger("qbaHistoryClearAll");
    EXPECT_TRUE(historyNames().isEmpty());
    EXPECT_FALSE(action("qbaHistoryBackOne").isEnabled());
}

// The entries of a drop-down menu as filled when it opens, "-" for a separator.
QStringList menuTexts(void (THistoryArea::*fill)(QMenu &), THistoryArea &area, QMenu &menu)
{
    menu.clear();
    (area.*fill)(menu);
    QStringList texts;
    for (const QAction *entry : menu.actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return texts;
}

TEST_F(HistoryWindowTest, TheDropDownMenusListTheWayBackAndForwardNearestFirstWithoutDeletedItems)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    show("Sketch");
    trigger("qbaHistoryBackOne");
    trigger("qbaHistoryBackOne"); // at "Picture"
    document().findItemById(5)->item.Id = 99; // "Doodle" as if it had gone
    THistoryArea &area = window->historyArea();
    QMenu menu;
    EXPECT_EQ(menuTexts(&THistoryArea::fillBackMenu, area, menu),
        (QStringList { "Alpha", "Beta", "-", "History Clear All", "Show Full Outline Path", "-", "Cancel" }));
    EXPECT_EQ(menuTexts(&THistoryArea::fillForwardMenu, area, menu),
        (QStringList { "Sketch", "-", "History Clear All", "Show Full Outline Path", "-", "-", "Cancel" }));

    trigger("qbaShowFullHistoryPath"); // with the automatic numbers as the outline shows them
    EXPECT_EQ(menuTexts(&THistoryArea::fillBackMenu, area, menu).mid(0, 2),
        (QStringList { "1. Notebook\\1. Alpha", "1. Notebook\\2. Beta" }));
    trigger("qbaShowFullHistoryPath");
}

TEST_F(HistoryWindowTest, ADropDownEntryShowsItsItemWithoutRecordingIt)
{
    show("Alpha");
    show("Picture");
    THistoryArea &area = window->historyArea();
    QMenu menu;
    menuTexts(&THistoryArea::fillBackMenu, area, menu);
    menu.actions().value(1)->trigger(); // "Beta", two back
    updateCommands();
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(historyNames(), (QStringList { "[Beta]", "Alpha", "Picture" }));
    EXPECT_FALSE(action("qbaHistoryBackOne").isEnabled());
    menuTexts(&THistoryArea::fillForwardMenu, area, menu);
    menu.actions().value(1)->trigger(); // "Picture", two forward
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "[Picture]" }));
}

// The buttons keep their click and get an arrow for the menu, also after the toolbar is filled anew.
TEST_F(HistoryWindowTest, TheBackAndForwardButtonsCarryTheDropDowns)
{
    QToolBar &toolBar = *window->frame().toolBar(QStringLiteral("tbMain"));
    const auto button
        = [&toolBar](QAction &command) { return qobject_cast<QToolButton *>(toolBar.widgetForAction(&command)); };
    for (const char *name : { "qbaHistoryBackOne", "qbaHistoryForwardOne" }) {
        ASSERT_NE(button(action(name)), nullptr) << name;
        EXPECT_EQ(button(action(name))->popupMode(), QToolButton::MenuButtonPopup) << name;
        EXPECT_NE(button(action(name))->menu(), nullptr) << name;
    }
    toolBar.removeAction(&action("qbaHistoryBackOne"));
    toolBar.addAction(&action("qbaHistoryBackOne"));
    updateCommands();
    ASSERT_NE(button(action("qbaHistoryBackOne")), nullptr);
    EXPECT_NE(button(action("qbaHistoryBackOne"))->menu(), nullptr);
}

class DocumentTabsTest : public HistoryWindowTest
{
protected:
    TzarnTabset &strip() const { return *window->HistoryTabs(); }

    // The strip's captions, the active one in brackets.
    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int index = 0; index < strip().count(); ++index) {
            const QString caption = strip().tab(index).Caption;
            captions << (index == strip().TabIndex() ? QStringLiteral("[%1]").arg(caption) : caption);
        }
        return captions;
    }

    // Shows "Alpha" of the open file, then opens a second file keeping the tabs and shows its "Doodle"; the
    // second file's name.
    QString showAlphaThenDoodleOfASecondFile() const
    {
        show("Alpha");
        const QString second = writeDataFile(QStringLiteral("second.qbx"), EditorFixture::everyKind());
        window->settings().KeepHistoryTabs = true;
        EXPECT_TRUE(window->OpenFile(second));
        window->setOpenFilename(second);
        show("Doodle");
        return second;
    }

    void click(int index) const
    {
        strip().setTabIndex(index);
        updateCommands();
    }
};

TEST_F(DocumentTabsTest, EachShownItemGetsOneTabAndAClickShowsItsItemAgain)
{
    show("Alpha");
    show("Picture");
    show("Alpha");
    EXPECT_EQ(tabCaptions(), (QStringList { "Beta", "[Alpha]", "Picture" }));
    click(2);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
    EXPECT_EQ(tabCaptions(), (QStringList { "Beta", "Alpha", "[Picture]" }));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "Picture", "Alpha", "[Picture]" }));
}

TEST_F(DocumentTabsTest, SaveAsMovesTheTabsOfTheDocumentToItsNewFile)
{
    show("Alpha");
    show("Picture");
    const QString copy = path(QStringLiteral("renamed.qbx"));
    prompts.files = { TFileChoice { copy, 1 } };
    ASSERT_TRUE(window->lifecycle().qbaSaveAsExecute());
    for (const THistoryTab &tab : window->historyArea().tabs().tabs())
        EXPECT_EQ(tab.FileName, copy) << tab.Caption.toStdString();
    click(1);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha"))) << "no other file is opened";
    EXPECT_EQ(window->OpenFilename(), copy);
}

TEST_F(DocumentTabsTest, TabsFollowRenamesAndLoseTheirDeletedItems)
{
    show("Alpha");
    show("Picture");
    TOutlineModel &model = window->outlineModel();
    model.setData(model.indexOf(node(QStringLiteral("Alpha"))), QStringLiteral("Renamed"));
    prompts.answers = { mrYes };
    trigger("qbaDeleteNavItem"); // "Picture"
    updateCommands();
    EXPECT_EQ(tabCaptions().join(QLatin1Char(',')).remove(QRegularExpression(QStringLiteral("[\\[\\]]"))),
        QStringLiteral("Beta,Renamed"));
}

TEST_F(DocumentTabsTest, ATabOfAFileGoneFromTheDiskSaysSoAndKeepsTheWindow)
{
    const QString first = window->OpenFilename();
    const QString second = showAlphaThenDoodleOfASecondFile();
    ASSERT_TRUE(QFile::remove(first));
    prompts.messages.clear();
    click(0);
    ASSERT_EQ(prompts.messages.size(), 1U);
    EXPECT_EQ(prompts.messages[0], first + QStringLiteral("\r\n\r\nUnable to open this file, it no longer exists."));
    EXPECT_EQ(window->OpenFilename(), second);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Doodle")));
}

TEST_F(DocumentTabsTest, ATabOfAnotherFileAsksAboutChangesAndOpensItsFileOnlyWhenAllowed)
{
    const QString first = window->OpenFilename();
    const QString second = showAlphaThenDoodleOfASecondFile();
    window->lifecycle().ShownOnce = true;
    window->setIsModified(true);
    prompts.answers = { mrCancel };
    click(0);
    EXPECT_EQ(window->OpenFilename(), second);
    EXPECT_TRUE(window->IsModified());
    prompts.answers = { mrNo };
    click(1); // "Alpha" of the first file
    EXPECT_EQ(window->OpenFilename(), first);
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
}

TEST_F(DocumentTabsTest, TheTabCommandsPlaceHideAndCheck)
{
    // The strip sits in its bar with the drop-down; the bar takes the strip's place in the page.
    QWidget *bar = strip().parentWidget();
    auto *layout = qobject_cast<QBoxLayout *>(bar->parentWidget()->layout());
    ASSERT_NE(layout, nullptr);
    trigger("qbaDocTabsBottom");
    EXPECT_GT(layout->indexOf(bar), 0);
    EXPECT_FALSE(strip().isHidden());
    EXPECT_TRUE(action("qbaDocTabsBottom").isChecked());
    EXPECT_FALSE(action("qbaDocTabsTop").isChecked());
    trigger("qbaDocTabsHidden");
    EXPECT_TRUE(strip().isHidden());
    EXPECT_TRUE(action("qbaDocTabsHidden").isChecked());
    EXPECT_FALSE(action("qbaDocTabsBottom").isChecked());
    trigger("qbaDocTabsTop");
    EXPECT_EQ(layout->indexOf(bar), 0);
    EXPECT_TRUE(action("qbaDocTabsTop").isChecked());
}

TEST_F(DocumentTabsTest, ClearTabsKeepsOnlyTheActiveTab)
{
    show("Alpha");
    show("Picture");
    click(1);
    window->historyArea().clearTabs();
    EXPECT_EQ(tabCaptions(), (QStringList { "[Alpha]" }));
}

TEST_F(DocumentTabsTest, BackAndForwardHighlightTheShownItemsTab)
{
    show("Alpha");
    show("Picture");
    EXPECT_EQ(tabCaptions(), (QStringList { "Beta", "Alpha", "[Picture]" }));
    window->activateWindow();
    window->vst()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
    updateCommands();
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_EQ(tabCaptions(), (QStringList { "Beta", "[Alpha]", "Picture" }));
    trigger("qbaHistoryForwardOne");
    EXPECT_EQ(tabCaptions(), (QStringList { "Beta", "Alpha", "[Picture]" }));
}

TEST_F(DocumentTabsTest, TheCustomTabWidthSizesEveryTab)
{
    window->programSettings().MaxCharsOfDocTabsTitle = 30;
    show("Alpha");
    show("Picture");
    for (int index = 0; index < strip().count(); ++index)
        EXPECT_EQ(strip().tabRect(index).width(), 30);
}

TEST_F(DocumentTabsTest, TheStripsDropDownButtonOpensItsMenu)
{
    show("Alpha");
    auto *button = strip().findChild<QToolButton *>(QStringLiteral("HistoryTabsMenu"));
    ASSERT_NE(button, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->isVisible());
    EXPECT_GE(button->geometry().right(), strip().width() - 2) << "at the strip's right end";
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *entry : menu->actions())
            if (!entry->isSeparator())
                entries << entry->text();
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first(), QStringLiteral("Clear Tabs"));
    EXPECT_EQ(entries.size(), 4);
}

TEST_F(DocumentTabsTest, APicturesTabHintShowsItsPreviewBesideTheText)
{
    QImage preview(20, 12, QImage::Format_RGB32);
    preview.fill(Qt::green);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    preview.save(&buffer, "BMP");
    node(QStringLiteral("Picture"))->item.PreviewStream = bmp;
    show("Picture");
    show("Sketch");
    const struct
    {
        int tab;
        bool picture;
    } cases[] = { { 1, true }, { 2, false } }; // the drawing's preview does not read
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.tab);
        QHelpEvent help(QEvent::ToolTip, strip().tabRect(entry.tab).center(),
            strip().mapToGlobal(strip().tabRect(entry.tab).center()));
        QCoreApplication::sendEvent(&strip(), &help);
        EXPECT_EQ(QToolTip::text().contains(QStringLiteral("<img src=\"data:image/png")), entry.picture)
            << QToolTip::text().left(80).toStdString();
        QToolTip::hideText();
    }
}

} // namespace
