// Registering the file types in the XDG folders: the three files, a mimeapps.list kept apart from our entries,
// quoting of the program path, and a failed write reported as such.
#include "core/utils/fileassociation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests TFileAssociation inside temporary folders, so the user's own registrations stay untouched.
// registerFileTypes writes three files below a data and a configuration folder, returns an error
// text or nothing, and calls notifyDesktop at the end, which the tests replace to see whether it
// ran. Merging mimeapps.list and quoting the program path are tested as text alone, without a
// registration. A file that cannot be opened reads as empty here, so one that was never written
// fails its comparison.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the parent folder first, because QFile makes only the file itself. A failed ASSERT
// leaves this helper but not the test that called it, which goes on and is marked as failed.
void writeAll(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

TEST(FileAssociation, WritesTheMimePackageDesktopEntryAndDefaultsThenNotifiesTheDesktop)
{
    QTemporaryDir xdg;
    // Neither this folder nor the configuration folder exists yet, so the registration has to
    // create them with their subfolders.
    const QString data = xdg.filePath(QStringLiteral("data"));
    const QString config = xdg.filePath(QStringLiteral("config"));
    TFileAssociation association(QStringLiteral("/opt/quillbox/quillbox"), data, config);
    QString notifiedFolder;
    association.notifyDesktop = [&notifiedFolder](const QString &folder) { notifiedFolder = folder; };

    // An empty optional means success; a failure would carry the message.
    EXPECT_EQ(association.registerFileTypes(), std::nullopt);

    EXPECT_EQ(readAll(data + QStringLiteral("/mime/packages/quillbox.xml")),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"application/x-quillbox-data\">\n"
                       "    <comment>Quillbox Data</comment>\n"
                       "    <glob pattern=\"*.qbx\"/>\n"
                       "  </mime-type>\n"
                       "  <mime-type type=\"application/x-quillbox-document\">\n"
                       "    <comment>Quillbox Document</comment>\n"
                       "    <glob pattern=\"*.qbp\"/>\n"
                       "  </mime-type>\n"
                       "  <mime-type type=\"application/x-quillbox-drawing\">\n"
                       "    <comment>Quillbox Drawing</comment>\n"
                       "    <glob pattern=\"*.qbd\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n"));
    const QString entry = readAll(data + QStringLiteral("/applications/quillbox.desktop"));
    EXPECT_TRUE(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line breaks on both sides make this match a whole line, so extra text before or after
    // the command would fail.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=\"/opt/quillbox/quillbox\" %f\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral(
        "\nMimeType=application/x-quillbox-data;application/x-quillbox-document;application/x-quillbox-drawing;\n")));
    EXPECT_EQ(readAll(config + QStringLiteral("/mimeapps.list")),
        QStringLiteral("[Default Applications]\n"
                       "application/x-quillbox-data=quillbox.desktop\n"
                       "application/x-quillbox-document=quillbox.desktop\n"
                       "application/x-quillbox-drawing=quillbox.desktop\n"));
    // The desktop is told the data folder itself, not the mime or applications folder below it.
    EXPECT_EQ(notifiedFolder, data);
}

TEST(FileAssociation, MimeAppsListKeepsOtherEntriesAndReplacesOurOwn)
{
    // The third case shows the rules together. Our three types go to the top of the default
    // section, the line naming old.desktop is replaced, and text/html follows unchanged. The same
    // type under Added Associations keeps old.desktop, because only the default section is
    // rewritten. When that section is missing, as in the second case, it is added at the end after
    // a blank line.
    const struct
    {
        const char *what;
        const char *existing;
        const char *merged;
    } cases[] = {
        { "empty", "",
            "[Default Applications]\n"
            "application/x-quillbox-data=quillbox.desktop\n"
            "application/x-quillbox-document=quillbox.desktop\n"
            "application/x-quillbox-drawing=quillbox.desktop\n" },
        { "other sections only",
            "[Added Associations]\n"
            "text/plain=gedit.desktop;\n",
            "[Added Associations]\n"
            "text/plain=gedit.desktop;\n"
            "\n"
            "[Default Applications]\n"
            "application/x-quillbox-data=quillbox.desktop\n"
            "application/x-quillbox-document=quillbox.desktop\n"
            "application/x-quillbox-drawing=quillbox.desktop\n" },
        { "an older registration and other defaults",
            "[Default Applications]\n"
            "text/html=firefox.desktop\n"
            "application/x-quillbox-data=old.desktop\n"
            "[Added Associations]\n"
            "application/x-quillbox-data=old.desktop;\n",
            "[Default Applications]\n"
            "application/x-quillbox-data=quillbox.desktop\n"
            "application/x-quillbox-document=quillbox.desktop\n"
            "application/x-quillbox-drawing=quillbox.desktop\n"
            "text/html=firefox.desktop\n"
            "[Added Associations]\n"
            "application/x-quillbox-data=old.desktop;\n" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TFileAssociation::mergedMimeAppsList(QString::fromUtf8(c.existing)), QString::fromUtf8(c.merged))
            << c.what;
        // Registering twice gives the same file.
        const QString once = TFileAssociation::mergedMimeAppsList(QString::fromUtf8(c.existing));
        // Merging the result again must find our own lines and replace them. A merge that only
        // added lines would grow the file with each registration.
        EXPECT_EQ(TFileAssociation::mergedMimeAppsList(once), once) << c.what;
    }
}

TEST(FileAssociation, TheProgramPathIsOneQuotedArgumentOfTheExecLine)
{
    const struct
    {
        const char *path;
        // Two layers of escaping add up. Quoting the argument puts one backslash before a quote, a
        // dollar sign, a backtick or a backslash, and the desktop file's string rules then double
        // every backslash. So a quote ends up behind two backslashes, and a single backslash in
        // the path becomes four. A percent sign is doubled, since alone it would start a field
        // code such as %f.
        const char *exec;
    } cases[] = {
        { "/opt/quillbox/quillbox", "Exec=\"/opt/quillbox/quillbox\" %f" },
        { "/home/u/my apps/quillbox", "Exec=\"/home/u/my apps/quillbox\" %f" },
        { "/tmp/a\"b$c`d/q", "Exec=\"/tmp/a\\\\\"b\\\\$c\\\\`d/q\" %f" },
        { "/tmp/back\\slash/q", "Exec=\"/tmp/back\\\\\\\\slash/q\" %f" },
        { "/tmp/100%/q", "Exec=\"/tmp/100%%/q\" %f" },
    };
    for (const auto &c : cases) {
        // No registration runs in this test, so the two folders need not exist.
        const TFileAssociation association(QString::fromUtf8(c.path), QStringLiteral("/d"), QStringLiteral("/c"));
        EXPECT_TRUE(
            association.desktopEntryText().contains(QLatin1Char('\n') + QString::fromUtf8(c.exec) + QLatin1Char('\n')))
            << c.path << "\n"
            << association.desktopEntryText().toStdString();
    }
}

TEST(FileAssociation, AFileThatCannotBeWrittenIsReportedAndTheDesktopIsNotNotified)
{
    QTemporaryDir xdg;
    // A plain file where the configuration folder should be: mimeapps.list cannot be written below it.
    const QString config = xdg.filePath(QStringLiteral("config"));
    writeAll(config, QStringLiteral("not a folder"));
    // The data folder can be written, so the mime package and the desktop entry are no obstacle
    // and the error has to come from mimeapps.list.
    TFileAssociation association(QStringLiteral("/opt/q"), xdg.filePath(QStringLiteral("data")), config);
    bool notified = false;
    association.notifyDesktop = [&notified](const QString &) { notified = true; };
    const std::optional<QString> error = association.registerFileTypes();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("mimeapps.list"))) << error->toStdString();
    // One failed file is enough to hold the notification back, even though the others could be
    // written.
    EXPECT_FALSE(notified);
}

TEST(FileAssociation, TheFoldersComeFromTheXdgVariables)
{
    QTemporaryDir xdg;
    // The environment belongs to the whole process, so the values are kept here and put back at
    // the end for the tests that run later.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", xdg.filePath(QStringLiteral("d")).toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("c")).toUtf8());
    // Without folder arguments the paths follow the environment, so both variables must be set
    // before this object is built and stay set until its paths are read.
    const TFileAssociation association(QStringLiteral("/opt/q"));
    EXPECT_EQ(association.mimePackagePath(), xdg.filePath(QStringLiteral("d/mime/packages/quillbox.xml")));
    EXPECT_EQ(association.desktopEntryPath(), xdg.filePath(QStringLiteral("d/applications/quillbox.desktop")));
    EXPECT_EQ(association.mimeAppsListPath(), xdg.filePath(QStringLiteral("c/mimeapps.list")));
    // The checks above are EXPECT, which does not leave the test, so this is reached even when one
    // of them fails.
    qputenv("XDG_DATA_HOME", dataHome);
    qputenv("XDG_CONFIG_HOME", configHome);
}
