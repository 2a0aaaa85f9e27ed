// The toolbar sets' arrangements: kept in the settings and read back, damaged values, and the customizer's result
// in the window's toolbars across set switches.
#include "editor/window/toolbararrangement.h"
#include "chrometestwindow.h"
#include "core/settings/settingsstorage.h"
#include "platform/registry/registry.h"
#include "platform/registry/registryfile.h"

#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using ChromeFixture::ChromeTestWindow;

} // namespace

// Exercises toolbar arrangements on two levels: values written to and read from a registry kept in
// a temporary file, and the toolbars of a test window that takes its arrangement from that
// registry or runs without one. The first tests call TToolbarArrangement directly, damaging single
// values through writeMain and reading the outcome through readMain. The window tests place the
// customizer's answer first, trigger its command, then compare the toolbars, often after switching
// sets. PrintTo stands outside the unnamed namespace so that GoogleTest finds it by
// argument-dependent lookup and lists an arrangement readably when a comparison fails.
void PrintTo(const TToolbarArrangement &arrangement, std::ostream *out)
{
    for (const TToolbarContent &toolbar : arrangement.toolbars())
        *out << "\n  " << toolbar.name.toStdString() << (toolbar.visible ? " shown: " : " hidden: ")
             << toolbar.items.join(QLatin1Char(',')).toStdString();
}

namespace {

// Spelled out rather than taken from the code under test, so a change to where arrangements are
// kept makes these tests fail.
const QString SimpleMainKey = QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple\\MainEditor\\tbMain");

// The commands the toolbars list, as a window that registered every area knows them.
bool knownCommand(const QString &name)
{
    for (const TToolBarLayout &layout : ToolBarLayouts)
        for (const char *item : layout.items)
            if (name == QLatin1String(item))
                return true;
    // The prefix alone is enough, even for a name no layout lists; a name meant to be unknown must
    // therefore lack it, as "rm -rf" does.
    return name.startsWith(QStringLiteral("qba"));
}

QStringList commandNames(const QToolBar &toolBar)
{
    QStringList names;
    // Separators become "-", the spelling arrangements use, so the result compares directly with a
    // toolbar's items, order included.
    for (const QAction *action : toolBar.actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and an
// empty registry.
class ToolbarArrangementTest : public ::testing::Test
{
protected:
    void writeMain(const std::function<void(Registry &)> &values)
    {
        // The cases delete the whole tree before calling this, so the key has to be created here
        // when it is missing; the callback then writes its values by bare name.
        registry.openKey(SimpleMainKey, true);
        values(registry);
        registry.closeKey();
    }
    TToolbarContent readMain()
    {
        const std::optional<TToolbarArrangement> read
            = TToolbarArrangement::read(registry, TToolBarSet::Simple, knownCommand);
        // An ASSERT cannot be used in a function that returns a value, so a failed read is
        // recorded and an empty toolbar returned instead of dereferencing an empty optional.
        EXPECT_TRUE(read.has_value());
        return read ? *read->toolbar(QStringLiteral("tbMain")) : TToolbarContent {};
    }

    // Declared before the registry because the registry's file path comes from it; members are
    // destroyed in reverse, so the folder also outlives the registry.
    QTemporaryDir folder;
    Registry registry { std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings"))) };
};

TEST_F(ToolbarArrangementTest, TheBuiltInSetsShowTheToolbarsTheyPlaceWithTheLayoutsCommands)
{
    const TToolbarArrangement simple = TToolbarArrangement::builtIn(TToolBarSet::Simple);
    ASSERT_EQ(simple.toolbars().size(), 22U);
    EXPECT_TRUE(simple.toolbar(QStringLiteral("tbMain"))->visible);
    // Hidden in Simple but shown in Advanced, this toolbar tells the two built-in sets apart.
    EXPECT_FALSE(simple.toolbar(QStringLiteral("tbOutlineView"))->visible);
    EXPECT_TRUE(TToolbarArrangement::builtIn(TToolBarSet::Advanced).toolbar(QStringLiteral("tbOutlineView"))->visible);
    EXPECT_EQ(simple.toolbar(QStringLiteral("tbFilesBar"))->caption, QStringLiteral("Recent Files"));
    EXPECT_EQ(simple.toolbar(QStringLiteral("tbFilesBar"))->items,
        QStringList({ "qbaShowPanelFiles", "-", "qbaMRUFileOpen", "qbaMRUFileOpenNewWindow", "qbaMRURemoveEntry",
            "qbaClearFilesHistory" }));
    // An unknown name gives a null pointer, not an empty toolbar.
    EXPECT_EQ(simple.toolbar(QStringLiteral("tbNoSuchBar")), nullptr);
}

TEST_F(ToolbarArrangementTest, AWrittenArrangementReadsBackUnderItsSetsKeyOnly)
{
    EXPECT_FALSE(TToolbarArrangement::read(registry, TToolBarSet::Simple, knownCommand)) << "nothing kept yet";
    std::vector<TToolbarContent> toolbars = TToolbarArrangement::builtIn(TToolBarSet::Simple).toolbars();
    // The changes cover a new list, a shown toolbar hidden, a hidden one shown and a list emptied;
    // the emptied one must come back empty rather than with its built-in commands.
    toolbars[0].items = QStringList({ "qbaUndo", "-", "qbaNew" });
    toolbars[0].visible = false;
    toolbars[9].visible = true;
    toolbars[3].items.clear();
    const TToolbarArrangement changed(toolbars);
    ASSERT_TRUE(changed.write(registry, TToolBarSet::Simple));

    // An empty optional never equals a value, so this also proves that something was read.
    EXPECT_EQ(TToolbarArrangement::read(registry, TToolBarSet::Simple, knownCommand), changed);
    EXPECT_FALSE(TToolbarArrangement::read(registry, TToolBarSet::Advanced, knownCommand));
    ASSERT_TRUE(registry.openKey(SimpleMainKey, false));
    EXPECT_EQ(registry.readString(QStringLiteral("Items"), {}), QStringLiteral("qbaUndo,-,qbaNew"));
    EXPECT_EQ(registry.readBool(QStringLiteral("Visible")), false);
    registry.closeKey();
}

TEST_F(ToolbarArrangementTest, DamagedOrUnknownValuesKeepTheBuiltInOrAreLeftOut)
{
    // Copied, because toolbar() gives a pointer and the arrangement it is asked of is a temporary
    // that ends with this statement.
    const TToolbarContent builtIn
        = *TToolbarArrangement::builtIn(TToolBarSet::Simple).toolbar(QStringLiteral("tbMain"));
    QString tooMany;
    // Separators may repeat while repeated commands are dropped, so only the limit can shorten
    // this list.
    for (int index = 0; index < TToolbarArrangement::MaxItems + 50; ++index)
        tooMany += QStringLiteral("-,");
    struct Case
    {
        const char *what;
        std::function<void(Registry &)> values;
        QStringList items;
        bool visible;
    };
    const Case cases[] = {
        { "an empty key keeps everything", [](Registry &) {}, builtIn.items, true },
        { "values of another type are not read",
            [](Registry &r) {
                // Each value is written with the other's kind of type, text for the flag and a
                // number for the list, and both fall back to the built-in.
                r.writeString(QStringLiteral("Visible"), QStringLiteral("yes"));
                r.writeInteger(QStringLiteral("Items"), 7);
            },
            builtIn.items, true },
        { "unknown and repeated names are left out",
            [](Registry &r) {
                // Split at the commas: "qbaUndo" stays, "rm -rf" is unknown, the empty entry and
                // the second "qbaUndo" go, " qbaNew " is trimmed and kept, and both separators
                // stay.
                r.writeString(QStringLiteral("Items"), QStringLiteral("qbaUndo,rm -rf,,qbaUndo, qbaNew ,-,-"));
            },
            { "qbaUndo", "qbaNew", "-", "-" }, true },
        { "an empty list is an empty toolbar", [](Registry &r) { r.writeString(QStringLiteral("Items"), QString()); },
            {}, true },
        { "any integer but 0 shows", [](Registry &r) { r.writeInteger(QStringLiteral("Visible"), 5); }, builtIn.items,
            true },
        { "0 hides", [](Registry &r) { r.writeInteger(QStringLiteral("Visible"), 0); }, builtIn.items, false },
    };
    for (const Case &c : cases) {
        // Clears what the previous case wrote, which would otherwise show through in a case that
        // writes only one of the two values.
        registry.deleteKey(QStringLiteral("Software"));
        writeMain(c.values);
        const TToolbarContent read = readMain();
        EXPECT_EQ(read.items, c.items) << c.what;
        EXPECT_EQ(read.visible, c.visible) << c.what;
    }
    registry.deleteKey(QStringLiteral("Software"));
    writeMain([&tooMany](Registry &r) { r.writeString(QStringLiteral("Items"), tooMany); });
    // The 50 surplus separators are cut off and the rest of the list is kept, not replaced by the
    // built-in.
    EXPECT_EQ(readMain().items.size(), TToolbarArrangement::MaxItems);
}

TEST_F(ToolbarArrangementTest, ACustomizedSetIsAppliedAgainAfterASwitchAndInTheNextWindow)
{
    ChromeTestWindow window(false);
    window.store = &registry;
    window.start();
    std::vector<TToolbarContent> toolbars = window.frame.arrangement().toolbars();
    // The toolbars are changed by position below, so a different order has to stop the test here.
    ASSERT_EQ(toolbars[0].name, QStringLiteral("tbMain"));
    toolbars[0].items = QStringList({ "qbaUndo", "-", "qbaNew" });
    toolbars[8].visible = false; // the outline tree's toolbar
    toolbars[9].visible = true; // the outline view's
    // The answer must be in place before the command is triggered, since the prompt is answered
    // while the command runs.
    window.toolbarPrompts.answer = toolbars;
    window.action("qbaCustomizeToolbars").trigger();

    const auto check = [](ChromeTestWindow &shown, const char *when) {
        EXPECT_EQ(
            commandNames(*shown.frame.toolBar(QStringLiteral("tbMain"))), QStringList({ "qbaUndo", "-", "qbaNew" }))
            << when;
        EXPECT_FALSE(shown.frame.toolBar(QStringLiteral("tbOutlineBar"))->isVisible()) << when;
        EXPECT_TRUE(shown.frame.toolBar(QStringLiteral("tbOutlineView"))->isVisible()) << when;
    };
    check(window, "at once");
    ASSERT_EQ(window.toolbarPrompts.requests.size(), 1U);
    // Hidden toolbars are handed to the customizer too, hence the full count.
    EXPECT_EQ(window.toolbarPrompts.requests[0].toolbars.size(), 22U);
    EXPECT_TRUE(window.toolbarPrompts.requests[0].toolbars[0].visible);

    window.action("qbaAdvanced").trigger();
    EXPECT_EQ(commandNames(*window.frame.toolBar(QStringLiteral("tbMain"))),
        TToolbarArrangement::builtIn(TToolBarSet::Advanced).toolbar(QStringLiteral("tbMain"))->items)
        << "the other set keeps its own";
    EXPECT_TRUE(window.frame.toolBar(QStringLiteral("tbOutlineBar"))->isVisible());
    window.action("qbaSimple").trigger();
    check(window, "after switching back");

    ChromeTestWindow next(false);
    next.store = &registry;
    // Chosen before start(), so the arrangement checked comes from the store as the window starts,
    // not from a later switch.
    next.chrome.chooseToolBarSet(TToolBarSet::Simple);
    next.start();
    check(next, "in the next window");
}

TEST_F(ToolbarArrangementTest, CancelChangesNeitherTheToolbarsNorTheStore)
{
    for (AbstractRegistry *store :
        { static_cast<AbstractRegistry *>(&registry), static_cast<AbstractRegistry *>(nullptr) }) {
        ChromeTestWindow window(false);
        window.store = store;
        window.start();
        const TToolbarArrangement before = window.frame.arrangement();
        window.toolbarPrompts.answer.reset();
        window.action("qbaCustomizeToolbars").trigger();
        EXPECT_EQ(window.toolbarPrompts.requests.size(), 1U);
        EXPECT_EQ(window.frame.arrangement(), before);
        window.action("qbaAdvanced").trigger();
        window.action("qbaSimple").trigger();
        window.settle();
        EXPECT_EQ(window.frame.arrangement(), before);
    }
    EXPECT_FALSE(registry.keyExists(QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts")));
}

TEST_F(ToolbarArrangementTest, WithoutAStoreTheWindowKeepsTheArrangementWhileItIsOpen)
{
    ChromeTestWindow window(false);
    window.start();
    std::vector<TToolbarContent> toolbars = window.frame.arrangement().toolbars();
    toolbars[0].items = QStringList({ "qbaNew" });
    window.toolbarPrompts.answer = toolbars;
    window.action("qbaCustomizeToolbars").trigger();
    window.action("qbaAdvanced").trigger();
    window.action("qbaSimple").trigger();
    EXPECT_EQ(commandNames(*window.frame.toolBar(QStringLiteral("tbMain"))), QStringList({ "qbaNew" }));
}

TEST_F(ToolbarArrangementTest, TheCustomizerOffersEveryCommandWithACaptionByItsCategory)
{
    ChromeTestWindow window(false);
    window.start();
    window.toolbarPrompts.answer.reset();
    window.action("qbaCustomizeToolbars").trigger();
    ASSERT_EQ(window.toolbarPrompts.requests.size(), 1U);
    const std::vector<TToolbarCommand> &commands = window.toolbarPrompts.requests[0].commands;
    const auto find = [&commands](const char *name) {
        return std::find_if(commands.begin(), commands.end(),
            [name](const TToolbarCommand &command) { return command.name == QLatin1String(name); });
    };
    ASSERT_NE(find("qbaCustomizeToolbars"), commands.end());
    EXPECT_EQ(find("qbaCustomizeToolbars")->category, QStringLiteral("view"));
    EXPECT_EQ(find("qbaCustomizeToolbars")->caption, QStringLiteral("Customize Toolbars"));
    EXPECT_EQ(find("qbaShowPanelFiles")->category, QStringLiteral("aapanels"));
    EXPECT_EQ(find("actInsert"), commands.end()) << "the category commands only carry their menu's state";
}

} // namespace
