// The layout chooser on a folder of layout files: titles, descriptions and previews read, the current layout
// selected, OK's enabling and what OK gives back.
#include "dialogs/layoutchooserform.h"
#include "platform/programfolder/programfolder.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests write real layout files into two temporary folders, one standing for the shipped files
// and one for the user's overlay, and read them through ProgramFolder and ReadLayoutEntries. The
// entries go into a request, and the form built from it is checked for its focused row, its
// preview and its buttons. Row numbers in the form tests follow the order of entries that the
// first test fixes. An ASSERT failing in writeFile leaves only that helper, so the calling test
// carries on without the file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // The temporary folders start empty, so "Layouts" has to be made before a file in it can be
    // opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Encodes the picture in memory: the buffer writes straight into bytes, so nothing has to be read
// back from it before returning.
QByteArray pngOf(QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A shipped "Layouts" folder: two described layouts (one with a preview), one file without the section, and a
// file of another kind; the user's overlay adds one more.
struct LayoutFolder
{
    // Both folders are deleted with this object, so it has to outlive every use of the paths it
    // hands out.
    QTemporaryDir shipped;
    QTemporaryDir overlay;
    // Kept so that a test can compare the preview that was read with the bytes written to disk.
    QByteArray simplePreview = pngOf(Qt::blue);

    LayoutFolder()
    {
        writeFile(shipped.filePath(QStringLiteral("Layouts/A Simple Layout.qbw")),
            "[LayoutInformation]\r\nTitle=A Simple Layout\r\nDescription=Few toolbars for new users.\r\n"
            "[ToolBars_1Main]\r\nVisible=1\r\n");
        writeFile(shipped.filePath(QStringLiteral("Layouts/A Simple Layout.png")), simplePreview);
        writeFile(shipped.filePath(QStringLiteral("Layouts/Advanced.qbw")),
            "[LayoutInformation]\r\nTitle=Everything at Hand\r\nDescription=All toolbars.\r\n");
        // With no [LayoutInformation] section, this file shows what stands in for a missing title
        // and description.
        writeFile(shipped.filePath(QStringLiteral("Layouts/bare.qbw")), "[ToolBars_1Main]\r\nVisible=0\r\n");
        writeFile(shipped.filePath(QStringLiteral("Layouts/notes.txt")), "not a layout");
        // This one has a title but no description, so just the description has to be filled in.
        writeFile(overlay.filePath(QStringLiteral("Layouts/Mine.qbw")), "[LayoutInformation]\r\nTitle=Mine\r\n");
    }

    ProgramFolder programFolder() const { return ProgramFolder(shipped.path(), overlay.path()); }
    QString shippedLayout(const char *name) const { return shipped.filePath(QStringLiteral("Layouts/") + name); }
};

TLayoutChooserRequest requestFor(const LayoutFolder &folder, const QString &current)
{
    TLayoutChooserRequest request;
    request.layouts = ReadLayoutEntries(folder.programFolder());
    request.currentLayoutFileName = current;
    return request;
}

} // namespace

TEST(LayoutEntries, EveryLayoutFileGivesItsTitleDescriptionAndPreview)
{
    LayoutFolder folder;
    const std::vector<TLayoutEntry> entries = ReadLayoutEntries(folder.programFolder());
    // "bare" takes its title from the file name without the extension, and both "bare" and "Mine"
    // get the stock description. notes.txt must give no entry, which leaves four.
    const struct
    {
        const char *title;
        const char *description;
        bool preview;
    } expected[] = {
        { "A Simple Layout", "Few toolbars for new users.", true },
        { "Everything at Hand", "All toolbars.", false },
        { "bare", "A Customized layout.", false },
        { "Mine", "A Customized layout.", false },
    };
    // Stops the test on a wrong count, so the loop cannot index past the end of expected.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].title, QLatin1String(expected[i].title));
        EXPECT_EQ(entries[i].description, QLatin1String(expected[i].description));
        EXPECT_EQ(!entries[i].preview.isEmpty(), expected[i].preview) << expected[i].title;
        EXPECT_TRUE(entries[i].path.endsWith(QStringLiteral(".qbw")));
    }
    // The preview is the content of the .png file, byte for byte, not a picture encoded anew.
    EXPECT_EQ(entries[0].preview, folder.simplePreview);
}

TEST(LayoutChooserForm, TheCurrentLayoutIsSelectedElseTheFirstAndOkFollowsTheFocusedRow)
{
    LayoutFolder folder;
    // The whole path is compared, not just the file name: "/elsewhere/Advanced.qbw" ends like row
    // 1's file but still falls back to row 0, as does an empty path.
    const struct
    {
        QString current;
        int row;
    } cases[] = {
        { folder.shippedLayout("Advanced.qbw"), 1 },
        { folder.shippedLayout("ADVANCED.QBW"), 1 }, // capitals ignored
        { QStringLiteral("/elsewhere/Advanced.qbw"), 0 }, // outside the folder: the first row
        { QString(), 0 },
    };
    for (const auto &c : cases) {
        TLayoutChooserForm form(requestFor(folder, c.current));
        EXPECT_EQ(form.focusedRow(), c.row) << c.current.toStdString();
        EXPECT_TRUE(form.btnOK->isEnabled());
    }
}

TEST(LayoutChooserForm, ThePreviewShowsOnlyForALayoutWithAPicture)
{
    LayoutFolder folder;
    TLayoutChooserForm form(requestFor(folder, folder.shippedLayout("A Simple Layout.qbw")));
    form.show();
    EXPECT_TRUE(form.previewShown());
    // Row 2 is "bare", which has no .png beside it. Going back to row 0 afterwards shows that the
    // preview returns and is not hidden for good.
    form.lvLayouts->setCurrentRow(2);
    EXPECT_FALSE(form.previewShown());
    form.lvLayouts->setCurrentRow(0);
    EXPECT_TRUE(form.previewShown());
}

TEST(LayoutChooserForm, OkGivesTheFocusedLayoutAndTheStartUpSwitch)
{
    LayoutFolder folder;
    // No current layout is given, so the form starts on row 0 with the start-up switch on. The
    // test changes both, so neither result can pass by keeping its first value.
    TLayoutChooserRequest request = requestFor(folder, QString());
    request.showAtStartup = true;
    TLayoutChooserForm form(request);
    form.lvLayouts->setCurrentRow(1);
    form.cbShowAtStartup->setChecked(false);
    form.btnOK->click();
    EXPECT_EQ(form.result(), mrOk);
    // The choice is the full path of the entry, as it stood in the request.
    EXPECT_EQ(form.choice().layoutFileName, request.layouts[1].path);
    EXPECT_FALSE(form.choice().showAtStartup);
}

TEST(LayoutChooserForm, AnEmptyFolderGivesAnEmptyListWithOkDisabledAndCancelOnlyFromTheCommand)
{
    QTemporaryDir shipped;
    QTemporaryDir overlay;
    // The list is empty both times; only fromCommand differs, and Cancel's enabling must follow it
    // while OK stays disabled.
    for (const bool fromCommand : { false, true }) {
        TLayoutChooserRequest request;
        request.layouts = ReadLayoutEntries(ProgramFolder(shipped.path(), overlay.path()));
        request.fromCommand = fromCommand;
        TLayoutChooserForm form(request);
        EXPECT_EQ(form.lvLayouts->count(), 0);
        // Without rows there is no fallback to the first one, so the focused row is -1.
        EXPECT_EQ(form.focusedRow(), -1);
        EXPECT_FALSE(form.btnOK->isEnabled());
        EXPECT_EQ(form.btnCancel->isEnabled(), fromCommand);
        EXPECT_FALSE(form.previewShown());
    }
}
