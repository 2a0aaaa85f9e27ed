// TFileAssociation: registers the program's data, document and drawing files with the desktop.
#include "core/utils/fileassociation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Registers three file types by writing a MIME package, a desktop entry and the
// default-application lines, all built from the one list in fileTypes(). registerFileTypes writes
// them in that order, stops at the first error and has the desktop updated only after all three
// are in place. The first two files are replaced by generated text, while mimeapps.list is read,
// merged and written back. The free helpers do the escaping, the writing and the choice of
// folders.
const QString DefaultApplicationsSection = QStringLiteral("[Default Applications]");

QString xdgFolder(const char *variable, const QString &fallbackBelowHome)
{
    // A relative path counts as unset, as the XDG rules ask, and the fallback below the home
    // folder is used.
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + QLatin1Char('/') + fallbackBelowHome;
}

// A desktop entry's Exec argument in double quotes, with the characters that are special inside them escaped.
QString quotedExecArgument(const QString &path)
{
    // The order of the steps matters: special characters get their backslash first, and every
    // backslash is doubled for the key file last. A $ becomes \$ and then \\$; a backslash becomes
    // two and then four.
    QString quoted;
    for (const QChar character : path) {
        if (character == QLatin1Char('"') || character == QLatin1Char('`') || character == QLatin1Char('$')
            || character == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += character;
    }
    // A literal percent sign is written twice in an Exec line.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Backslashes are escaped once more by the key file syntax.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

std::optional<QString> writeWhole(const QString &path, const QString &text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("The folder of %1 could not be created.").arg(path);
    QSaveFile file(path);
    // The tests run from left to right, so commit() is not reached after a failed open or write;
    // the target then stays untouched and the temporary file is dropped with the QSaveFile.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
    return std::nullopt;
}

void runDesktopUpdates(const QString &dataHome)
{
    const QList<QPair<QString, QString>> updates = {
        { QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime") },
        { QStringLiteral("update-desktop-database"), dataHome + QStringLiteral("/applications") },
    };
    for (const auto &[program, folder] : updates) {
        const QString executable = QStandardPaths::findExecutable(program);
        // execute() blocks, so the second update starts after the first has ended.
        if (!executable.isEmpty())
            QProcess::execute(executable, { folder });
    }
}

bool isSectionHeader(const QString &line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

} // namespace

const QList<TFileAssociation::FileType> &TFileAssociation::fileTypes()
{
    static const QList<FileType> types = {
        { QStringLiteral("qbx"), QStringLiteral("application/x-quillbox-data"), QStringLiteral("Quillbox Data") },
        { QStringLiteral("qbp"), QStringLiteral("application/x-quillbox-document"),
            QStringLiteral("Quillbox Document") },
        { QStringLiteral("qbd"), QStringLiteral("application/x-quillbox-drawing"), QStringLiteral("Quillbox Drawing") },
    };
    return types;
}

// An empty folder, the default, is looked up in the environment once, here; later changes to the
// variables do not reach this object.
TFileAssociation::TFileAssociation(QString programPath, QString dataHome, QString configHome)
    : notifyDesktop(runDesktopUpdates)
    , m_programPath(std::move(programPath))
    , m_dataHome(dataHome.isEmpty() ? xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) : dataHome)
    , m_configHome(configHome.isEmpty() ? xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) : configHome)
{
}

QString TFileAssociation::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/") + MimePackageName;
}

QString TFileAssociation::desktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/") + DesktopEntryName;
}

QString TFileAssociation::mimeAppsListPath() const
{
    return m_configHome + QStringLiteral("/mimeapps.list");
}

QString TFileAssociation::mimePackageText() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (const FileType &type : fileTypes()) {
        text += QStringLiteral("  <mime-type type=\"%1\">\n"
                               "    <comment>%2</comment>\n"
                               "    <glob pattern=\"*.%3\"/>\n"
                               "  </mime-type>\n")
                    .arg(type.mimeType, xmlEscaped(type.description), type.extension);
    }
    return text + QStringLiteral("</mime-info>\n");
}

QString TFileAssociation::desktopEntryText() const
{
    QStringList mimeTypes;
    for (const FileType &type : fileTypes())
        mimeTypes << type.mimeType;
    // %f stays in the text for the desktop to replace with the opened file, as arg() replaces
    // numbered markers only. Both values go in with one arg() call; with two calls, a %2 within
    // the program path would be taken for the second marker.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillbox Pro\n"
                          "Comment=Notes organiser\n"
                          "Exec=%1 %f\n"
                          "Terminal=false\n"
                          "Categories=Office;\n"
                          "MimeType=%2;\n")
        .arg(quotedExecArgument(m_programPath), mimeTypes.join(QLatin1Char(';')));
}

QString TFileAssociation::mergedMimeAppsList(const QString &existing)
{
    QStringList lines = existing.split(QLatin1Char('\n'));
    // A final newline gives an empty last element; it is dropped because the return adds the
    // newline again. An empty file ends up as no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Our keys leave the section wherever they stand; the section gets them again at its top.
    qsizetype section = -1;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size();) {
        if (isSectionHeader(lines[i])) {
            inSection = lines[i].trimmed() == DefaultApplicationsSection;
            if (inSection && section < 0)
                section = i;
            ++i;
            continue;
        }
        const QString key = lines[i].section(QLatin1Char('='), 0, 0).trimmed();
        const bool ours = std::any_of(
            fileTypes().begin(), fileTypes().end(), [&key](const FileType &type) { return type.mimeType == key; });
        // After a removal the index stays, as the next line has moved into its place. Removals
        // happen only below the first matching header, so section remains valid.
        if (inSection && ours)
            lines.removeAt(i);
        else
            ++i;
    }
    if (section < 0) {
        // A blank line separates the new section from the existing text, unless there is no text
        // or it already ends in one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << DefaultApplicationsSection;
        section = lines.size() - 1;
    }
    qsizetype insertAt = section + 1;
    // insertAt moves on with each line, which keeps the order of fileTypes(): with the header at
    // index 4, the lines go to 5, 6 and 7.
    for (const FileType &type : fileTypes())
        lines.insert(insertAt++, type.mimeType + QLatin1Char('=') + DesktopEntryName);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<QString> TFileAssociation::registerFileTypes() const
{
    if (std::optional<QString> error = writeWhole(mimePackagePath(), mimePackageText()))
        return error;
    if (std::optional<QString> error = writeWhole(desktopEntryPath(), desktopEntryText()))
        return error;
    QString existing;
    QFile list(mimeAppsListPath());
    if (list.exists()) {
        // An existing list that cannot be read ends the registration; going on with empty text
        // would lose the user's other defaults.
        if (!list.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 could not be read: %2").arg(list.fileName(), list.errorString());
        existing = QString::fromUtf8(list.readAll());
        list.close();
    }
    if (std::optional<QString> error = writeWhole(mimeAppsListPath(), mergedMimeAppsList(existing)))
        return error;
    if (notifyDesktop)
        notifyDesktop(m_dataHome);
    return std::nullopt;
}
