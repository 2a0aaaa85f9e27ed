// The shipped help: a page for every help topic the program opens, each with text, and links between pages that
// lead to pages that exist.
#include "core/messages/helptopics.h"
#include "platform/programfolder/programfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Checks the shipped help pages on disk, in the data folder fixed at build time. Two tests go the
// way the program does, from a topic through HelpTopicUrl and a ProgramFolder to a local file, and
// then look at the page's text. The link test instead walks the help folder itself and follows the
// links it finds in each page.
const QString ShippedData = QStringLiteral(QB_SHIPPED_DATA_DIR);

// An unreadable page gives an empty string, which fails the text checks; in the link test it would
// simply add no links.
QString pageText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(HelpPages, EveryTopicTheProgramOpensHasAPageWithText)
{
    // The overlay is a new, empty folder, so the pages found have to come from the shipped data.
    const QTemporaryDir overlay;
    const ProgramFolder folder(ShippedData, overlay.path());
    // Topics come in several spellings: with or without an extension, with a leading "::" or
    // "::/", and with slashes or backslashes. Each has to lead to a page.
    const char *topics[] = {
        "",
        "Getting Started.html",
        "Keyboard Shortcuts.html",
        "Support.html",
        "Feedback.html",
        "Settings",
        "::Settings.html",
        "Password Protection.html",
        "Guide to Automatic Folder Naming.html",
        "Hyperlinks.html",
        "Formatting and Inserting Hyperlinks.html",
        "Incorrect Password.html",
        "Pages\\Icon Library.html",
        "Publishing",
        "Exporting",
        "::/Application Dialog Messages/Close without saving.htm",
        "::/Application Dialog Messages/Deleting note.htm",
        "::/Application Dialog Messages/Deleting notebook.htm",
        "::/Application Dialog Messages/Deleting.htm",
        "::/Application Dialog Messages/Incorrect Password.htm",
        "::/Application Dialog Messages/Still running.htm",
        "::/Application Dialog Messages\\Not in installed locations.htm",
        "::/Using Quillbox\\Anchors.htm",
        "::/Using Quillbox\\Hyperlinks\\Launching Hyperlinks.htm",
    };
    for (const char *topic : topics) {
        const QUrl url = HelpTopicUrl(QString::fromLatin1(topic), folder);
        ASSERT_FALSE(url.isEmpty()) << topic;
        const QString text = pageText(url.toLocalFile());
        EXPECT_TRUE(text.contains(QStringLiteral("<h1>"))) << topic;
        // Some real text below the heading, not an empty shell.
        const QString body = QString(text).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Tags are gone and runs of white space are reduced to one space, so markup and
        // indentation do not help a page reach the 250 characters.
        EXPECT_GT(body.simplified().size(), 250) << topic;
    }
}

TEST(HelpPages, TheShortcutsPageListsTheCommandKeys)
{
    const QTemporaryDir overlay;
    const QUrl url
        = HelpTopicUrl(QStringLiteral("Keyboard Shortcuts.html"), ProgramFolder(ShippedData, overlay.path()));
    const QString text = pageText(url.toLocalFile());
    const char *rows[][2] = {
        { "Keyboard Shortcuts", "Ctrl+F1" },
        { "Save", "Ctrl+S" },
        { "Add Note", "F10" },
        { "Settings and Preferences", "Ctrl+T" },
    };
    for (const auto &row : rows) {
        // Name and key must stand in the same table row with exactly this markup, so a key listed
        // beside another command does not pass.
        EXPECT_TRUE(text.contains(QStringLiteral("<tr><td>%1</td><td><kbd>%2</kbd></td></tr>")
                                      .arg(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]))))
            << row[0];
    }
}

TEST(HelpPages, LinksBetweenPagesLeadToShippedFiles)
{
    const QString help = ShippedData + QLatin1Char('/') + HelpTopics::HelpFolder;
    // Takes only links without "#" or ":", which leaves out anchors and web addresses: "a.html" is
    // checked, "a.html#top" is not.
    const QRegularExpression link(QStringLiteral("(?:href)=\"([^\"#:]+)\""));
    QDirIterator pages(
        help, { QStringLiteral("*.htm"), QStringLiteral("*.html") }, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (pages.hasNext()) {
        const QString page = pages.next();
        // Relative links start from the folder of the page that holds them, not from the top of
        // the help.
        const QString folder = QFileInfo(page).absolutePath();
        for (const QRegularExpressionMatch &match : link.globalMatch(pageText(page))) {
            EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + match.captured(1)))
                << page.toStdString() << " -> " << match.captured(1).toStdString();
            ++checked;
        }
    }
    // Without this, an empty folder or a pattern that matches nothing would let the test pass with
    // no link checked.
    EXPECT_GT(checked, 0);
}
