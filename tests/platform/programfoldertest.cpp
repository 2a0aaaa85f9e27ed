// The program folder: the user's overlay read first, writes to the overlay, Windows paths, paths that leave it.
#include "platform/programfolder/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests how ProgramFolder turns the paths it is given into real files under two roots, a shipped
// one and the user's overlay. The table tests the pure path conversion, where a null expected
// means refusal. The fixture then builds both roots in a temporary folder, with a secret file
// beside them, and checks reading, writing and listing. Reads try the overlay before the shipped
// files, and writes are directed to the overlay alone.
struct PathCase
{
    const char *given;
    const char *expected; // nullptr: refused
};

TEST(ProgramFolderPath, BackslashPathsBecomeRelativePathsAndEscapesAreRefused)
{
    // A .. is allowed while the path stays inside: Layouts\..\Templates ends in Templates, but
    // Templates\..\.. climbs one step too far. Absolute paths, server paths and drive letters are
    // refused, even c: with no slash after it. The empty path is accepted and means the folder
    // itself.
    const std::vector<PathCase> cases = {
        { "Templates\\Default.qbp", "Templates/Default.qbp" },
        { "Icons\\IconLibrary.lum", "Icons/IconLibrary.lum" },
        { "Templates/Default.qbp", "Templates/Default.qbp" },
        { "Data\\", "Data" },
        { "Art\\.\\Stamps\\\\Star.png", "Art/Stamps/Star.png" },
        { "Layouts\\..\\Templates\\Default.qbp", "Templates/Default.qbp" },
        { "", "" },
        { "..\\..\\etc\\passwd", nullptr },
        { "Templates\\..\\..\\secret.txt", nullptr },
        { "..", nullptr },
        { "/etc/passwd", nullptr },
        { "\\Windows\\win.ini", nullptr },
        { "\\\\server\\share\\file.qbp", nullptr },
        { "C:\\Program Files\\Quillbox\\Templates\\Default.qbp", nullptr },
        { "c:Templates\\Default.qbp", nullptr },
    };
    for (const PathCase &path : cases) {
        SCOPED_TRACE(path.given);
        const std::optional<QString> relative = ProgramFolder::relativePath(QString::fromUtf8(path.given));
        if (path.expected)
            EXPECT_EQ(relative, QString::fromUtf8(path.expected));
        else
            EXPECT_EQ(relative, std::nullopt);
    }
}

TEST(ProgramFolderPath, TheFoldersAreBesideTheProgramAndInTheUsersDataFolder)
{
    const ProgramFolder folder;
    EXPECT_EQ(folder.shippedRoot(), QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    // An unset XDG_DATA_HOME reads as empty text and would make the expected path /quillbox, so
    // the test run has to set it.
    EXPECT_EQ(folder.overlayRoot(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/quillbox"));
}

// shipped/: Templates/Default.qbp, Layouts/A.qbw, Layouts/B.qbw; overlay/: Layouts/b.QBW, Layouts/C.qbw;
// secret.txt beside both.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        write(shipped("Templates/Default.qbp"), "shipped template");
        write(shipped("Layouts/A.qbw"), "shipped A");
        write(shipped("Layouts/B.qbw"), "shipped B");
        // Differs from the shipped B.qbw only in case, so the two must count as one file even
        // where the file system tells them apart.
        write(overlay("Layouts/b.QBW"), "user B");
        write(overlay("Layouts/C.qbw"), "user C");
        write(m_root.filePath(QStringLiteral("secret.txt")), "secret");
    }
    QString shipped(const char *path) const
    {
        return m_root.filePath(QStringLiteral("shipped/") + QLatin1String(path));
    }
    QString overlay(const char *path) const
    {
        return m_root.filePath(QStringLiteral("overlay/") + QLatin1String(path));
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        // The folders are made first because QFile does not create missing ones.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Must stay declared before m_folder, whose initialiser takes its paths from it; members are
    // initialised in the order of declaration.
    QTemporaryDir m_root;
    ProgramFolder m_folder { m_root.filePath(QStringLiteral("shipped")), m_root.filePath(QStringLiteral("overlay")) };
};

TEST_F(ProgramFolderTest, TheUsersFileIsReadFirst)
{
    EXPECT_EQ(m_folder.readPath(u"Layouts\\B.qbw"), overlay("Layouts/b.QBW"));
    EXPECT_EQ(m_folder.readPath(u"Layouts\\A.qbw"), shipped("Layouts/A.qbw"));
    // Names match in any case, as they did where the paths were written.
    EXPECT_EQ(m_folder.readPath(u"templates\\default.QBP"), shipped("Templates/Default.qbp"));
    // A folder present in both roots resolves to the user's one.
    EXPECT_EQ(m_folder.readPath(u"Layouts"), overlay("Layouts"));
    EXPECT_EQ(m_folder.readPath(u"Layouts\\Missing.qbw"), std::nullopt);
    EXPECT_FALSE(m_folder.exists(u"Macros\\Macro.qbm"));
}

TEST_F(ProgramFolderTest, APathLeavingTheFolderFindsNothingEvenWhenTheFileExists)
{
    EXPECT_EQ(m_folder.readPath(u"..\\secret.txt"), std::nullopt);
    EXPECT_EQ(m_folder.readPath(u"Templates\\..\\..\\secret.txt"), std::nullopt);
    // The full path of a file that does exist is refused as well, since only relative paths are
    // accepted.
    EXPECT_EQ(m_folder.readPath(m_root.filePath(QStringLiteral("secret.txt"))), std::nullopt);
    EXPECT_EQ(m_folder.writePath(u"..\\secret.txt"), std::nullopt);
    // The empty path names the folder itself, so there is no file to write.
    EXPECT_EQ(m_folder.writePath(u""), std::nullopt);
    EXPECT_TRUE(m_folder.entries(u"..").isEmpty());
    EXPECT_EQ(contents(m_root.filePath(QStringLiteral("secret.txt"))), QByteArray("secret"));
}

TEST_F(ProgramFolderTest, WritesGoToTheOverlayAndAreReadBack)
{
    const std::optional<QString> target = m_folder.writePath(u"Templates\\Default.qbp");
    // Has to stop the test on failure, because target is dereferenced next.
    ASSERT_EQ(target, overlay("Templates/Default.qbp"));
    write(*target, "user template");
    // The same path that gave the shipped file before now finds the new one in the overlay.
    EXPECT_EQ(m_folder.readPath(u"Templates\\Default.qbp"), target);
    EXPECT_EQ(contents(shipped("Templates/Default.qbp")), QByteArray("shipped template"));

    // A new file takes the spelling of the folder and file that are there already.
    EXPECT_EQ(m_folder.writePath(u"TEMPLATES\\default.qbp"), overlay("Templates/Default.qbp"));
    EXPECT_EQ(m_folder.writePath(u"layouts\\B.qbw"), overlay("Layouts/b.QBW"));
    // A.qbw exists only among the shipped files, yet the target is in the overlay, in the Layouts
    // folder already there.
    EXPECT_EQ(m_folder.writePath(u"layouts\\A.qbw"), overlay("Layouts/A.qbw"));
    EXPECT_EQ(m_folder.writePath(u"Macros\\Work.qbm"), overlay("Macros/Work.qbm"));
    // No file was written under Macros, so writePath itself has made the folder.
    EXPECT_TRUE(QFileInfo(overlay("Macros")).isDir());
}

TEST_F(ProgramFolderTest, ListingMergesTheUsersAndTheShippedFiles)
{
    write(shipped("Layouts/A.png"), "preview");
    // The filter leaves out A.png, and the shipped B.qbw is hidden by the user's b.QBW.
    const QFileInfoList entries = m_folder.entries(u"layouts\\", { QStringLiteral("*.qbw") });
    QStringList paths;
    for (const QFileInfo &entry : entries)
        paths.append(entry.filePath());
    // The files of both roots come in one order by name without case, not one root after the
    // other.
    EXPECT_EQ(paths, (QStringList { shipped("Layouts/A.qbw"), overlay("Layouts/b.QBW"), overlay("Layouts/C.qbw") }));

    EXPECT_EQ(m_folder.entries(u"", {}, QDir::Dirs).size(), 2); // Layouts (both) and Templates
    // A folder found in neither root gives an empty list.
    EXPECT_TRUE(m_folder.entries(u"Macros").isEmpty());
}

} // namespace
