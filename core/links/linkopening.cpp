// Opening a link target on the desktop.
#include "core/links/linkopening.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <array>

namespace {

// Hands a link target to the opener as a single URL and returns either nothing or the sentence to
// show. An address goes straight to the opener. A local path must first exist, be readable and not
// be a program, and the first check that fails gives the answer without the opener being called.
const QString FileNotFound = QStringLiteral("The specified file was not found.");
const QString PathNotFound = QStringLiteral("The specified path was not found.");
const QString AccessDenied = QStringLiteral("The operating system denied access to the specified file.");
const QString NoAssociation = QStringLiteral("There is no application associated with the given filename extension.");
const QString ProgramRefused
    = QStringLiteral("This hyperlink names a program. Programs are never started from a hyperlink; start it "
                     "yourself if you trust it.");

// Types that the desktop runs rather than shows (a Windows program would run under an installed emulator).
constexpr std::array<const char *, 8> ProgramTypes { "application/x-executable", "application/x-pie-executable",
    "application/x-sharedlib", "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
    "application/x-msdownload", "application/x-msi" };

bool isProgramType(const QMimeType &type)
{
    // inherits accepts the listed type itself and the types derived from it in the MIME database.
    for (const char *program : ProgramTypes) {
        if (type.inherits(QLatin1String(program)))
            return true;
    }
    return false;
}

std::optional<QString> missingReason(const QFileInfo &file)
{
    if (file.exists())
        return std::nullopt;
    // For a missing "/a/b.txt" the answer depends on "/a": if that folder exists the file is at
    // fault, otherwise the path.
    return file.dir().exists() ? FileNotFound : PathNotFound;
}

} // namespace

bool IsProgramFile(const QString &path)
{
    const QFileInfo file(path);
    // Folders leave here as no program, so a link to a folder can still be opened.
    if (!file.isFile())
        return false;
    if (file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    const QMimeDatabase types;
    // Name and content are asked separately, because either can give a program away: a shell
    // script named "notes.txt" shows only by its content.
    if (isProgramType(types.mimeTypeForFile(file, QMimeDatabase::MatchExtension))
        || isProgramType(types.mimeTypeForFile(file, QMimeDatabase::MatchContent)))
        return true;
    // An executable file of no known type is treated as the program it claims to be.
    return file.isExecutable() && types.mimeTypeForFile(file).isDefault();
}

std::optional<QString> OpenLinkTarget(const QString &target, LinkTarget kind, const UrlOpener &opener)
{
    const UrlOpener open = opener ? opener : UrlOpener(&QDesktopServices::openUrl);
    if (kind == LinkTarget::Address)
        return open(QUrl(target, QUrl::TolerantMode)) ? std::nullopt : std::optional(NoAssociation);
    const QFileInfo file(target);
    if (const std::optional<QString> missing = missingReason(file))
        return missing;
    // Must stay ahead of IsProgramFile, whose content test has to read the file.
    if (!file.isReadable())
        return AccessDenied;
    if (IsProgramFile(file.absoluteFilePath()))
        return ProgramRefused;
    // fromLocalFile keeps a "#" or "%" in a file name as part of the path, which parsing the text
    // as a URL would not.
    return open(QUrl::fromLocalFile(file.absoluteFilePath())) ? std::nullopt : std::optional(NoAssociation);
}
