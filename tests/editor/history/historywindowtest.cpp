// The item history of a window: items shown are recorded, "Back" and "Forward" show them again without recording,
// skip deleted items, and are enabled only when there is somewhere to go. The document tabs: one per item shown,
// across files, following renames and deletions, and placed by their commands.
#include "../editortesthelpers.h"
#include "../windowdriving.h"
#include "dialogs/settingsform.h"
#include "editor/history/historyarea.h"
#include "editor/outline/outlinemodel.h"
#include "editor/window/actionregistry.h"
#include "editor/window/windowframe.h"
#include "editor/window/windowprompts.h"
#include "ui/zarntabset.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <string>
#include <vector>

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

    // Ctrl+Alt with the arrow ("Back" or "Forward") pressed in the outline.
    void go(Qt::Key arrow) const
    {
        window->activateWindow();
        window->vst()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), arrow, Qt::ControlModifier | Qt::AltModifier);
        updateCommands();
    }
};

TEST_F(HistoryWindowTest, BackTwiceThenShowingAnotherItemForgetsTheWayForward)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    go(Qt::Key_Left);
    go(Qt::Key_Left);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "[Alpha]", "Picture", "Doodle" }));
    show("Sketch");
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "[Sketch]" }));
    EXPECT_TRUE(action("qbaHistoryBackOne").isEnabled());
    EXPECT_FALSE(action("qbaHistoryForwardOne").isEnabled());
    go(Qt::Key_Right); // no way forward: nothing changes
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Sketch")));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "[Sketch]" }));
}

// Up and Down pressed in the outline a thousand times between "Alpha" and "Beta" record 1001 shown items; the
// history keeps the newest 1000, the last one current.
TEST_F(HistoryWindowTest, TheHistoryKeepsTheNewestThousandItemsShown)
{
    window->activateWindow();
    window->vst()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    for (int press = 0; press < 1000; ++press) {
        QTest::keyClick(window->vst(), press % 2 == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    const QStringList names = historyNames();
    ASSERT_EQ(names.size(), 1000);
    EXPECT_EQ(names.front(), QStringLiteral("Alpha")) << "the first Beta is gone";
    EXPECT_EQ(names.back(), QStringLiteral("[Beta]"));
    go(Qt::Key_Left);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
}

TEST_F(HistoryWindowTest, BackAndForwardSkipItemsDeletedSinceTheyWereShown)
{
    show("Alpha");
    show("Picture");
    show("Doodle");
    document().findItemById(4)->item.Id = 99; // "Picture" as if it had gone
    go(Qt::Key_Left);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    go(Qt::Key_Right);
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

// The button's arrow on the main toolbar opens its drop-down; the entry chosen with the keys.
void chooseFromDropDown(TMainEditor &window, QAction &command, const QStringList &captions)
{
    QCoreApplication::processEvents();
    auto *button
        = qobject_cast<QToolButton *>(window.frame().toolBar(QStringLiteral("tbMain"))->widgetForAction(&command));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu;
    const QRect arrow
        = button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    WindowDriving::chooseInNextPopup(captions);
    QApplication::setActiveWindow(&window);
    QTest::mousePress(button, Qt::LeftButton, {}, arrow.center());
    QTest::mouseRelease(button, Qt::LeftButton, {}, arrow.center());
    QCoreApplication::processEvents();
}

TEST_F(HistoryWindowTest, ADropDownEntryShowsItsItemWithoutRecordingIt)
{
    show("Alpha");
    show("Picture");
    chooseFromDropDown(*window, action("qbaHistoryBackOne"), { "Beta" }); // two back
    updateCommands();
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
    EXPECT_EQ(historyNames(), (QStringList { "[Beta]", "Alpha", "Picture" }));
    EXPECT_FALSE(action("qbaHistoryBackOne").isEnabled());
    chooseFromDropDown(*window, action("qbaHistoryForwardOne"), { "Picture" }); // two forward
    updateCommands();
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
    EXPECT_EQ(historyNames(), (QStringList { "Beta", "Alpha", "[Picture]" }));
}

// "Show Full Outline Path" chosen in a drop-down names the entries by their paths in the next one; "History Clear
// All" chosen there empties the history.
TEST_F(HistoryWindowTest, TheDropDownsOwnCommandsSwitchThePathsAndClearTheHistory)
{
    show("Alpha");
    show("Picture");
    const bool fullPath = action("qbaShowFullHistoryPath").isChecked();
    chooseFromDropDown(*window, action("qbaHistoryBackOne"), { "Show Full Outline Path" });
    EXPECT_NE(action("qbaShowFullHistoryPath").isChecked(), fullPath);
    if (fullPath)
        chooseFromDropDown(*window, action("qbaHistoryBackOne"), { "Show Full Outline Path" });
    ASSERT_TRUE(action("qbaShowFullHistoryPath").isChecked());
    chooseFromDropDown(*window, action("qbaHistoryBackOne"), { "1. Notebook\\1. Alpha" });
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
    chooseFromDropDown(*window, action("qbaHistoryBackOne"), { "Show Full Outline Path" });
    EXPECT_FALSE(action("qbaShowFullHistoryPath").isChecked());
    chooseFromDropDown(*window, action("qbaHistoryForwardOne"), { "History Clear All" });
    updateCommands();
    EXPECT_TRUE(historyNames().isEmpty());
    EXPECT_FALSE(action("qbaHistoryBackOne").isEnabled());
    EXPECT_FALSE(action("qbaHistoryForwardOne").isEnabled());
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

    // A click with the mouse on the tab.
    void click(int index) const
    {
        ASSERT_FALSE(strip().tabRect(index).isEmpty()) << "tab " << index << " is out of sight";
        QTest::mouseClick(&strip(), Qt::LeftButton, {}, strip().tabRect(index).center());
        updateCommands();
    }
    QToolButton &stripMenuButton() const
    {
        return *window->findChild<QToolButton *>(QStringLiteral("tbHistoryTabsMenu"));
    }
    void chooseFromStripMenu(const QString &caption) const
    {
        ASSERT_TRUE(WindowDriving::chooseFromButtonMenu(stripMenuButton(), { caption }));
        updateCommands();
    }

    // F2 on the item's outline row, the new name typed over the old one and Return.
    void renameInOutline(const QString &name, const QString &newName) const
    {
        const int32_t id = node(name)->item.Id;
        window->activateWindow();
        focus(name);
        window->vst()->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(window->vst(), Qt::Key_F2);
        auto *editor = window->vst()->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, newName);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(50);
        ASSERT_EQ(document().findItemById(id)->item.Name, newName);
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

// The strip keeps fifteen tabs: the sixteenth item shown takes the oldest tab's place.
TEST_F(DocumentTabsTest, TheSixteenthItemShownRemovesTheOldestTab)
{
    DataFileFixture::Document document;
    std::vector<std::string> names;
    for (uint32_t id = 1; id <= 16; ++id)
        names.push_back("Note" + std::to_string(id));
    for (uint32_t id = 1; id <= 16; ++id) {
        auto note = EditorFixture::item(0, id, names[id - 1].c_str(), 2, 16);
        note.content = RvfFixture::oneParagraph();
        document.items.push_back(note);
    }
    document.focusedId = 1;
    openWindow(writeDataFile(QStringLiteral("many.qbx"), document));
    for (uint32_t id = 2; id <= 16; ++id)
        show(names[id - 1].c_str());
    QStringList expected;
    for (uint32_t id = 2; id <= 15; ++id)
        expected << QString::fromStdString(names[id - 1]);
    expected << QStringLiteral("[Note16]");
    EXPECT_EQ(tabCaptions(), expected);
}

TEST_F(DocumentTabsTest, SaveAsMovesTheTabsOfTheDocumentToItsNewFile)
{
    show("Alpha");
    show("Picture");
    const QString copy = path(QStringLiteral("renamed.qbx"));
    prompts.files = { TFileChoice { copy, 1 } };
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, action("qbaSaveAs")));
    ASSERT_TRUE(prompts.files.empty()) << "the file was chosen";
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

// A tab of another file that is still there but no longer reads: the reading's error, and the window names no file
// and has nothing unsaved, so that a save asks for a name instead of writing over another file.
TEST_F(DocumentTabsTest, ATabOfAFileThatNoLongerReadsLeavesTheWindowUntitledAndUnmodified)
{
    const QString first = window->OpenFilename();
    showAlphaThenDoodleOfASecondFile();
    writeFile(QStringLiteral("history.qbx"), "no longer a data file");
    window->lifecycle().ShownOnce = true;
    window->setIsModified(true);
    prompts.answers = { mrNo };
    prompts.messages.clear();
    click(1); // "Alpha" of the first file
    ASSERT_EQ(prompts.messages.size(), 1U);
    EXPECT_TRUE(prompts.messages[0].startsWith(first)) << prompts.messages[0].toStdString();
    EXPECT_EQ(window->OpenFilename(), QStringLiteral("untitled.qbx"));
    EXPECT_FALSE(window->IsModified());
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
    chooseFromStripMenu(QStringLiteral("Show on Bottom of Document"));
    EXPECT_GT(layout->indexOf(bar), 0);
    EXPECT_FALSE(strip().isHidden());
    EXPECT_TRUE(action("qbaDocTabsBottom").isChecked());
    EXPECT_FALSE(action("qbaDocTabsTop").isChecked());
    chooseFromStripMenu(QStringLiteral("Hide Document Tabs"));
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
    chooseFromStripMenu(QStringLiteral("Clear Tabs"));
    EXPECT_EQ(tabCaptions(), (QStringList { "[Alpha]" }));
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Alpha")));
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    updateCommands();
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Picture")));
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

// Scripted answers, except that the settings dialog is the real one for the test to work.
class RealSettingsPrompts : public ScriptedPrompts
{
public:
    QWidget *parent = nullptr;
    std::optional<TSettingsRequest> askSettings(const TSettingsRequest &request, const TSettingsHotkey &hotkey) override
    {
        settingsRequests.push_back(request);
        return TWindowPrompts(parent).askSettings(request, hotkey);
    }
};

class TabWidthSettingTest : public DocumentTabsTest
{
protected:
    RealSettingsPrompts realPrompts;
    void SetUp() override
    {
        window = std::make_unique<TMainEditor>(settings, &realPrompts);
        realPrompts.parent = window.get();
        window->show();
        QCoreApplication::processEvents();
        const QString fileName = writeDataFile(QStringLiteral("history.qbx"), EditorFixture::everyKind());
        ASSERT_TRUE(window->OpenFile(fileName));
        window->setOpenFilename(fileName);
    }
    // The window goes before the prompts it was given.
    void TearDown() override { window.reset(); }
    // "Custom Tab Width (pixels):" ticked in the settings dialog (Ctrl+T), the width typed, then "Apply".
    void typeTabWidth(const QString &width);
};

// "Custom Tab Width (pixels):" ticked and typed in the settings dialog (Ctrl+T) sizes the next tab made.
TEST_F(TabWidthSettingTest, TheWidthTypedInTheSettingsDialogSizesTheTabsShown)
{
    show("Alpha");
    show("Picture");
    ASSERT_NE(strip().tabRect(1).width(), 44);
    typeTabWidth(QStringLiteral("44"));
    EXPECT_EQ(window->programSettings().MaxCharsOfDocTabsTitle, 44);
    show("Doodle");
    ASSERT_EQ(tabCaptions().constLast(), QStringLiteral("[Doodle]"));
    EXPECT_EQ(strip().tabRect(strip().count() - 1).width(), 44) << "a tab made after the change";
}

// With a custom width of 30 a tab's 40-character name shows as its first 30 characters and "...", on a tab 30
// pixels wide.
TEST_F(TabWidthSettingTest, ACustomWidthCutsALongerNameOnItsTab)
{
    typeTabWidth(QStringLiteral("30"));
    show("Doodle");
    const QString name = QStringLiteral("A name of forty characters for its tabs.");
    ASSERT_EQ(name.size(), 40);
    renameInOutline(QStringLiteral("Doodle"), name);
    updateCommands();
    EXPECT_EQ(tabCaptions().constLast(), QStringLiteral("[%1...]").arg(name.left(30)));
    EXPECT_EQ(strip().tabRect(strip().count() - 1).width(), 30);
    EXPECT_EQ(window->historyArea().tabs().tabs().back().Caption, name) << "only the drawing cuts it";
}

void TabWidthSettingTest::typeTabWidth(const QString &width)
{
    bool typed = false;
    WindowDriving::whenModal<TSettingsForm>([&typed, width](TSettingsForm &form) {
        for (QTreeWidgetItemIterator row(form.tvPages);
             *row && !form.pages->currentWidget()->isAncestorOf(form.spTabWidth); ++row) {
            form.tvPages->scrollToItem(*row);
            QTest::mouseClick(
                form.tvPages->viewport(), Qt::LeftButton, {}, form.tvPages->visualItemRect(*row).center());
        }
        ASSERT_TRUE(form.spTabWidth->isVisible());
        if (!form.cbCustomTabWidth->isChecked())
            QTest::mouseClick(
                form.cbCustomTabWidth, Qt::LeftButton, {}, QPoint(6, form.cbCustomTabWidth->height() / 2));
        ASSERT_TRUE(form.spTabWidth->isEnabled());
        form.spTabWidth->setFocus();
        QTest::keyClick(form.spTabWidth, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.spTabWidth, width);
        typed = true;
        QTest::mouseClick(form.btnApply, Qt::LeftButton);
    });
    window->activateWindow();
    window->vst()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    WindowDriving::dropWaitingSteps();
    updateCommands();
    EXPECT_TRUE(typed);
}

// The drop-down button stands right of the strip, clear of the strip's own scroll arrows.
TEST_F(DocumentTabsTest, TheStripsDropDownButtonOpensItsMenu)
{
    show("Alpha");
    QToolButton &button = stripMenuButton();
    QCoreApplication::processEvents();
    EXPECT_TRUE(button.isVisible());
    EXPECT_GE(button.mapTo(window.get(), QPoint(0, 0)).x(), strip().mapTo(window.get(), QPoint(strip().width(), 0)).x())
        << "right of the strip";
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *entry : menu->actions())
            if (!entry->isSeparator())
                entries << entry->text();
        menu->close();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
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
    for (const char *name : { "Picture", "Doodle", "Sketch" }) {
        node(QString::fromLatin1(name))->item.PreviewStream = bmp;
        show(name);
    }
    const struct
    {
        int tab;
        const char *name;
        QByteArray preview;
        bool picture;
    } cases[] = {
        { 1, "Picture", bmp, true }, // an image
        { 2, "Doodle", bmp, true }, // a painting
        { 3, "Sketch", bmp, true }, // a drawing
        { 3, "Sketch", "preview bytes", false }, // a preview that does not read: the default hint
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        node(QString::fromLatin1(entry.name))->item.PreviewStream = entry.preview;
        ASSERT_EQ(strip().tab(entry.tab).Caption, QString::fromLatin1(entry.name));
        QHelpEvent help(QEvent::ToolTip, strip().tabRect(entry.tab).center(),
            strip().mapToGlobal(strip().tabRect(entry.tab).center()));
        QCoreApplication::sendEvent(&strip(), &help);
        EXPECT_EQ(QToolTip::text().contains(QStringLiteral("<img src=\"data:image/png")), entry.picture)
            << QToolTip::text().left(80).toStdString();
        QToolTip::hideText();
    }
}

// A tab's hint by "ShowExtendedDocTabHint": none (0), title, type and date (1), the caption (2) or the file (3).
TEST_F(DocumentTabsTest, TabHintsFollowTheExtendedHintSetting)
{
    show("Alpha");
    show("Notebook");
    const struct
    {
        int setting;
        int tab;
        const char *hintStart; // null: no hint
    } cases[] = {
        { 0, 1, nullptr }, // first, while no earlier tip is fading out
        { 1, 1, "Title: \tAlpha\nType: \t" },
        { 1, 2, "Title: \tNotebook\nType: \tNotebook\nAdded: \t" },
        { 2, 1, "Alpha" },
        { 3, 1, "" },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.setting);
        window->programSettings().ShowExtendedDocTabHint = entry.setting;
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, strip().tabRect(entry.tab).center(),
            strip().mapToGlobal(strip().tabRect(entry.tab).center()));
        QCoreApplication::sendEvent(&strip(), &help);
        const QString hint = QToolTip::text();
        if (!entry.hintStart)
            EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
        else
            EXPECT_TRUE(hint.startsWith(QString::fromUtf8(entry.hintStart))) << hint.toStdString();
        if (entry.setting == 3)
            EXPECT_TRUE(hint.contains(QStringLiteral("history.qbx"))) << hint.toStdString();
        if (entry.setting == 2)
            EXPECT_EQ(hint, QStringLiteral("Alpha"));
    }
    QToolTip::hideText();
}

// More tabs than the strip holds: the arrows at its right end scroll them by one tab, and a tab scrolled back into
// sight is clicked.
TEST_F(DocumentTabsTest, TheScrollArrowsBringHiddenTabsIntoSight)
{
    for (const char *name : { "Alpha", "Picture", "Doodle", "Sketch", "Empty", "Notebook" }) {
        TOutlineNode *shown = node(QString::fromLatin1(name));
        shown->item.Name += QStringLiteral(" with a caption long enough to crowd the strip");
        window->vst()->focusNode(shown);
        updateCommands();
    }
    ASSERT_TRUE(strip().scrollArrowsShown()) << "the strip is " << strip().width() << " wide";
    EXPECT_EQ(strip().scrolledTabs(), 0);
    const QRect right = strip().scrollArrowRect(false);
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, right.center());
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, right.center());
    EXPECT_EQ(strip().scrolledTabs(), 2);
    EXPECT_TRUE(strip().tabRect(0).isEmpty());
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, strip().scrollArrowRect(true).center());
    EXPECT_EQ(strip().scrolledTabs(), 1);
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, strip().scrollArrowRect(true).center());
    EXPECT_EQ(strip().scrolledTabs(), 0);
    click(0);
    EXPECT_EQ(window->vst()->focusedNode(), node(QStringLiteral("Beta")));
}

// A user's rename (F2 on the outline, a typed name) renames the item's tab; a deletion chosen from the menu removes
// its tab.
TEST_F(DocumentTabsTest, TheUsersRenamesAndDeletionsReachTheTabs)
{
    show("Alpha");
    show("Picture");
    renameInOutline(QStringLiteral("Alpha"), QStringLiteral("Renamed"));
    EXPECT_EQ(tabCaptions(), (QStringList { "Beta", "[Renamed]", "Picture" }));

    focus(QStringLiteral("Picture"));
    updateCommands();
    prompts.answers = { mrYes };
    ASSERT_TRUE(WindowDriving::chooseCommand(*window, action("qbaDeleteNavItem")));
    updateCommands();
    EXPECT_EQ(tabCaptions().join(QLatin1Char(',')).remove(QRegularExpression(QStringLiteral("[\\[\\]]"))),
        QStringLiteral("Beta,Renamed"));
}

// The tabs show their items' pictures before the captions; below the document the picture sits 3 pixels higher
// than on top of it.
TEST_F(DocumentTabsTest, ATabShowsItsItemsPictureHigherBelowTheDocument)
{
    show("Alpha");
    show("Picture");
    // The topmost row of the tab's picture: the first row where the picture's columns differ from the tab's
    // own face left of the picture.
    const auto pictureTop = [this](int tab) {
        QCoreApplication::processEvents();
        const QRect rect = strip().tabRect(tab);
        const QImage face = strip().grab(rect).toImage();
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 4; x < 20; ++x) {
                if (face.pixel(x, y) != face.pixel(2, y))
                    return y;
            }
        }
        return -1;
    };
    chooseFromStripMenu(QStringLiteral("Show on Top of Document"));
    ASSERT_TRUE(action("qbaDocTabsTop").isChecked());
    const int onTop = pictureTop(1);
    chooseFromStripMenu(QStringLiteral("Show on Bottom of Document"));
    ASSERT_TRUE(action("qbaDocTabsBottom").isChecked());
    const int atBottom = pictureTop(1);
    ASSERT_GT(onTop, 0) << "a picture is drawn";
    EXPECT_EQ(atBottom, onTop - 3);
}

} // namespace
