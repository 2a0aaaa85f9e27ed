// Following a link text: internal links to items and anchors, telephone links, outside links through the launcher.
#include "editor/links/linkfollower.h"

#include "core/links/hyperlinklauncher.h"
#include "core/utils/itemkinds.h"
#include "document/outlinenode.h"
#include "dialogs/outlinetestitems.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Follows links through a follower whose surroundings only keep records, so a test can compare the
// returned flag, the ordered events and the opened addresses. The fixture builds a small tree,
// follower() makes a new follower whose callbacks append to events, and a real launcher appends to
// opened. For a link to an item the expected order is store, clear, focus, then anchor; an outside
// link leaves events empty and shows up in opened. The prompts fail the test if the launcher asks
// anything.
class SilentLinkPrompts : public THyperlinkPrompts
{
public:
    int askRemembered(bool &, const QString &, const QString &, const QString &, const QString &) override
    {
        // ADD_FAILURE records the failure but lets the function run on, so an answer must still be
        // returned.
        ADD_FAILURE() << "no question expected";
        return 2;
    }
    void showError(const QString &text) override { errors << text; }
    void showHelpTopic(const QString &topic) override { helpTopics << topic; }
    QStringList errors;
    QStringList helpTopics;
};

// "Book" (notebook, id 1) { "Note" (id 2) { "Deep" (id 3) } }; what the follower did is recorded.
class LinkFollowerTest : public ::testing::Test
{
protected:
    LinkFollowerTest()
    {
        TOutlineNode *book = m_root.appendChild(namedItem(1, ItemKind::Notebook, "Book"));
        book->appendChild(namedItem(2, ItemKind::Note, "Note"))->appendChild(namedItem(3, ItemKind::Note, "Deep"));
    }

    TLinkFollower follower()
    {
        // The values are positional and must stay in the order of the context's members. The
        // callbacks capture this, so a follower must not outlive the fixture.
        return TLinkFollower(TLinkFollowingContext {
            [this] { events << QStringLiteral("store"); },
            [this](qint32 id) {
                TOutlineNode *found = nullptr;
                m_root.forEachDescendant([&](TOutlineNode &node, int32_t) {
                    // The walk goes on after a match, so the test on found keeps the first one. An
                    // unknown id such as 99 yields null.
                    if (!found && node.item.Id == id)
                        found = &node;
                });
                return found;
            },
            [this] { events << QStringLiteral("clear"); },
            [this](TOutlineNode *node) { events << QStringLiteral("focus ") + node->item.Name; },
            [this](const QString &anchor) { events << QStringLiteral("anchor ") + anchor; },
            [this](const QString &text, const QString &help) { events << text + QLatin1Char('|') + help; },
            &m_launcher,
        });
    }

    QStringList events;
    QStringList opened;
    bool m_askBeforeLaunching = false;
    bool m_askBeforeDialling = false;
    SilentLinkPrompts m_prompts;
    // Members are initialised in declaration order, so the flags and the prompts must stay
    // declared above the launcher that receives them.
    THyperlinkLauncher m_launcher { m_askBeforeLaunching, m_askBeforeDialling, m_prompts, [this](const QUrl &url) {
                                       opened << url.toString();
                                       return true;
                                   } };
    TOutlineNode m_root;
};

} // namespace

TEST(InternalLinkItemId, TheIdAfterTheSchemeInAnyCaseOrMinusOne)
{
    const struct
    {
        const char *link;
        qint32 id;
    } cases[] = {
        { "quillbox://id.12", 12 },
        { " QUILLBOX://ID.7#top ", 7 },
        { "Quillbox://id.7#", 7 },
        { "quillbox://id.", -1 },
        { "quillbox://id.x#top", -1 },
        { "quillbox://id.12a", -1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(InternalLinkItemId(QString::fromLatin1(c.link)), c.id) << c.link;
}

TEST_F(LinkFollowerTest, FollowsEachKindOfLink)
{
    const QString warning = LinkFollowingTexts::InvalidLink + QLatin1Char('|') + LinkFollowingTexts::InvalidLinkHelp;
    const struct
    {
        const char *link;
        bool followed;
        // The order counts. An unknown id still logs store and clear before failing, while an
        // unreadable id logs store and the warning without clear.
        QStringList events;
        QStringList opened;
    } cases[] = {
        { "quillbox://id.3", true, { "store", "clear", "focus Deep" }, {} },
        { "  QUILLBOX://ID.2#top ", true, { "store", "clear", "focus Note", "anchor top" }, {} },
        { "quillbox://id.1#top", true, { "store", "clear", "focus Book" }, {} }, // a notebook has no anchors
        { "quillbox://id.2#", true, { "store", "clear", "focus Note" }, {} },
        { "quillbox://id.99", false, { "store", "clear" }, {} },
        { "quillbox://id.x", false, { "store", warning }, {} },
        { "DIALER://555 0100", true, {}, { "tel:555 0100" } },
        { "dialer://123", true, {}, { "tel:123" } },
        { "www.example.com", true, {}, { "http://www.example.com" } },
        { "mailto:ann@example.com", true, {}, { "mailto:ann@example.com" } },
        { "", false, {}, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link);
        // Both lists belong to the fixture and would otherwise carry one case's records into the
        // next.
        events.clear();
        opened.clear();
        EXPECT_EQ(follower().FollowInternalLink(QString::fromLatin1(c.link)), c.followed);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(opened, c.opened);
    }
    EXPECT_TRUE(m_prompts.errors.isEmpty());
}
