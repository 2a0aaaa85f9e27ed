// The hyperlink target dialog's rules: type detection, the telephone prefix, the controls and the recent targets.
#include "dialogs/hyperlinktarget.h"

#include "platform/registry/registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Prefixes are compared without case, and what fits no rule ends as Advanced; only an empty target
// is None.
TEST(HyperlinkTarget, TypeDetectedFromTheTarget)
{
    using namespace HyperlinkType;
    const struct
    {
        const char *target;
        int type;
    } cases[] = {
        { "", None },
        { "http://example.com", Web },
        { "HTTPS://example.com", Web },
        { "ftp://files.example.com", Web },
        { "Www.example.com", Web },
        { "ftp.example.com", Web },
        { "file:///home/a.txt", LocalFile },
        { "C:\\Docs\\a.txt", LocalFile },
        { "\\\\server|\\share", LocalFile },
        { "gopher://x", Advanced },
        { "news:comp.lang", Advanced },
        { "telnet:host", Advanced },
        { "wais:host", Advanced },
        { "MAILTO:joe@example.com", Email },
        { "joe@example.com", Email },
        { "dialer://555-0100", Dialer },
        { "Quillbox://id.12#Maps", Item },
        { "quillbox://go.Name", Advanced },
        { "plainword", Advanced },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectHyperlinkType(QString::fromLatin1(c.target)), c.type) << c.target;
}

TEST(HyperlinkTarget, TelephonePrefixShownWithoutAndStoredOnce)
{
    using namespace HyperlinkType;
    const struct
    {
        const char *target;
        int type;
        const char *shown;
        // An empty number stays empty when stored. A bare prefix would otherwise look like a
        // target that has been filled in.
        const char *final;
    } cases[] = {
        { "dialer://555-0100", Dialer, "555-0100", "dialer://555-0100" },
        { "555-0100", Dialer, "555-0100", "dialer://555-0100" },
        { "DIALER://555-0100", Dialer, "555-0100", "dialer://555-0100" },
        { "dialer://DIALER://1", Dialer, "DIALER://1", "dialer://1" },
        { "", Dialer, "", "" },
        // Only a telephone number loses the prefix: another type keeps its target as typed.
        { "http://example.com/dialer://x", Web, "http://example.com/dialer://x", "http://example.com/dialer://x" },
        { "dialer://555", Advanced, "dialer://555", "dialer://555" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(ShownHyperlinkTarget(QString::fromLatin1(c.target), c.type), QString::fromLatin1(c.shown));
        EXPECT_EQ(FinalHyperlinkTarget(QString::fromLatin1(c.target), c.type), QString::fromLatin1(c.final));
    }
}

TEST(HyperlinkTarget, InternalLinksOfChosenItems)
{
    // A null caption leaves out the "#" as well, not only the text behind it.
    EXPECT_EQ(InternalLinkTarget(42, QString()), QStringLiteral("Quillbox://id.42"));
    EXPECT_EQ(InternalLinkTarget(7, QStringLiteral("Maps")), QStringLiteral("Quillbox://id.7#Maps"));
}

// Three conditions work together: the type decides about the box and the two choosers, a target
// that is not empty enables clear, copy and go, and paste needs both text on the clipboard and a
// type other than None.
TEST(HyperlinkTarget, ControlsFollowTypeTargetAndClipboard)
{
    using namespace HyperlinkType;
    const struct
    {
        int type;
        const char *target;
        // Whether the clipboard has something to paste. The first row has it set and still expects
        // paste to be off, because with type None there is no box to paste into.
        bool clipboard;
        bool targetBox, clear, paste, chooseFile, chooseItem;
        const char *caption;
    } cases[] = {
        { None, "", true, false, false, false, false, false, " H&yperlink Target " },
        { Item, "Quillbox://id.1", true, true, true, true, false, true, " H&yperlink Target - Quillbox Item " },
        { Web, "", false, true, false, false, false, false, " H&yperlink Target - Internet Web URL " },
        { LocalFile, "/a", true, true, true, true, true, false, " H&yperlink Target - Local File " },
        { Advanced, "x", false, true, true, false, true, true, " H&yperlink Target - Advanced " },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        const HyperlinkTargetControls controls
            = HyperlinkTargetControlsFor(c.type, QString::fromLatin1(c.target), c.clipboard);
        EXPECT_EQ(controls.targetEnabled, c.targetBox);
        EXPECT_EQ(controls.clearEnabled, c.clear);
        // Copy and go share the expectation of clear, since all three need a target to work on.
        EXPECT_EQ(controls.copyEnabled, c.clear);
        EXPECT_EQ(controls.goEnabled, c.clear);
        EXPECT_EQ(controls.pasteEnabled, c.paste);
        EXPECT_EQ(controls.chooseFileEnabled, c.chooseFile);
        EXPECT_EQ(controls.chooseItemEnabled, c.chooseItem);
        EXPECT_EQ(controls.groupCaption, QString::fromLatin1(c.caption));
        EXPECT_FALSE(controls.explanation.isEmpty());
    }
}

TEST(HyperlinkTarget, RecentTargetsKeepTheirOrderAcrossOpenings)
{
    QTemporaryDir folder;
    // Both Registry objects below stand on this one file object, so the second sees what the first
    // has saved.
    const auto file = std::make_shared<RegistryFile>(folder.filePath(QStringLiteral("settings.json")));
    {
        Registry registry(file);
        THyperlinkRecentTargets recent = THyperlinkRecentTargets::load(registry);
        EXPECT_TRUE(recent.targets().isEmpty());
        recent.add(QStringLiteral("www.first.com"));
        recent.add(QStringLiteral("www.second.com"));
        // Adding a target again moves it to the end instead of storing it twice: first, second,
        // first leaves second, first. The empty target after it is dropped, which makes the count
        // 2.
        recent.add(QStringLiteral("www.first.com"));
        recent.add(QString());
        recent.save(registry);
    }
    Registry registry(file);
    // The test stops here if save did not create the key, because the reads below would only
    // return their defaults.
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Quillbox Pro 4\\HyperlinkForm"), false));
    EXPECT_EQ(registry.readInteger(QStringLiteral("Target.Count"), 0), 2);
    // The list is stored oldest first, so Target0 is the one that was not added again.
    EXPECT_EQ(registry.readString(QStringLiteral("Target0"), QString()), QStringLiteral("www.second.com"));
    // The count stays at 2 while one of the two entries is emptied, so load has to skip the gap
    // and not end up with an empty target.
    registry.writeString(QStringLiteral("Target1"), QString()); // an empty entry is skipped when read
    // Closed before load is given the same registry, which opens the key it needs for itself.
    registry.closeKey();
    EXPECT_EQ(THyperlinkRecentTargets::load(registry).targets(), QStringList { QStringLiteral("www.second.com") });
}
