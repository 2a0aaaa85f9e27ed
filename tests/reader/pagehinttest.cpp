// The hints of hyperlinks on a note page.
#include "reader/pagehint.h"

#include <gtest/gtest.h>

// Checks the text built for a hyperlink from its own hint, its target and a lookup of item names:
// a longer form, a bar, then a short form.
TEST(PageHint, HyperlinksTellWhatAClickLaunches)
{
    // Knows only item 7, so id 99 has no name and gives "this hyperlink" with nothing after the
    // short form's colon.
    const auto names = [](int32_t id) { return id == 7 ? QStringLiteral("Maps") : QString(); };
    const struct
    {
        const char *hint;
        const char *target;
        // An address is shown as written, an item link by its name, with any part after # in
        // brackets.
        const char *shown;
    } cases[] = {
        { "", "http://example.com",
            "Left Click to launch \r\nhttp://example.com|Left Click to launch: http://example.com" },
        { "Site", "www.example.com",
            "Site Left Click to launch \r\nwww.example.com|Left Click to launch: www.example.com" },
        { "", "quillbox://id.7", "Left Click to launch \r\nMaps|Left Click to launch: Maps" },
        { "", "QUILLBOX://ID.7#North", "Left Click to launch \r\nMaps (North)|Left Click to launch: Maps (North)" },
        { "", "quillbox://id.99", "Left Click to launch this hyperlink|Left Click to launch: " },
        { "", "", "Left Click to launch this hyperlink|Left Click to launch: " },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PageHint::forLink(QString::fromLatin1(c.hint), QString::fromLatin1(c.target), names),
            QString::fromLatin1(c.shown))
            << c.target;
}
