// Resolves program-folder paths over the shipped files and the per-user overlay.
#include "programfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

namespace {

// Maps a program-folder path onto two directory trees, a writable overlay and the shipped files.
// Each lookup first passes through relativePath, which refuses paths that leave the folder, and
// then matches the remaining parts against the disk one by one, ignoring case. Reading and listing
// consult the overlay before the shipped tree, while writing yields overlay paths only. Nothing is
// cached, so each call sees the disk as it is then.
const QString kShippedFolderName = QStringLiteral("data");
const QString kOverlayFolderName = QStringLiteral("quillbox");
const QString kParent = QStringLiteral("..");
const QString kCurrent = QStringLiteral(".");
const QChar kSlash = QLatin1Char('/');

bool startsWithDriveLetter(QStringView path)
{
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
}

// The name in folder that equals name ignoring case, the exact spelling first.
std::optional<QString> nameOnDisk(const QString &folder, const QString &name)
{
    // Trying the exact spelling first settles which file is meant when two names differ only in
    // case, and saves listing the folder.
    if (QFileInfo::exists(folder + kSlash + name))
        return name;
    const QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return std::nullopt;
}

// The existing path below root whose parts match the given ones ignoring case.
std::optional<QString> findBelow(const QString &root, const QString &relative)
{
    // An empty relative path skips the loop and gives the root itself, if that exists.
    QString current = root;
    for (const QString &part : relative.split(kSlash, Qt::SkipEmptyParts)) {
        const std::optional<QString> name = nameOnDisk(current, part);
        if (!name)
            return std::nullopt;
        current += kSlash + *name;
    }
    return QFileInfo::exists(current) ? std::optional<QString>(current) : std::nullopt;
}

} // namespace

ProgramFolder::ProgramFolder()
    : ProgramFolder(QCoreApplication::applicationDirPath() + kSlash + kShippedFolderName,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + kSlash + kOverlayFolderName)
{
}

ProgramFolder::ProgramFolder(QString shippedRoot, QString overlayRoot)
    : m_shippedRoot(std::move(shippedRoot))
    , m_overlayRoot(std::move(overlayRoot))
{
}

std::optional<QString> ProgramFolder::relativePath(QStringView path)
{
    QString text = path.toString();
    text.replace(QLatin1Char('\\'), kSlash);
    // Backslashes are already slashes here, so a path starting with a backslash is refused as
    // absolute too.
    if (text.startsWith(kSlash) || startsWithDriveLetter(text) || text.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    for (const QString &part : text.split(kSlash, Qt::SkipEmptyParts)) {
        if (part == kCurrent)
            continue;
        if (part == kParent) {
            if (parts.isEmpty())
                return std::nullopt;
            // "A\..\B" becomes "B"; in "A\..\..\B" the second ".." finds no part left and the path
            // is refused.
            parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return parts.join(kSlash);
}

std::optional<QString> ProgramFolder::readPath(QStringView path) const
{
    const std::optional<QString> relative = relativePath(path);
    if (!relative)
        return std::nullopt;
    if (std::optional<QString> overlay = findBelow(m_overlayRoot, *relative))
        return overlay;
    return findBelow(m_shippedRoot, *relative);
}

std::optional<QString> ProgramFolder::writePath(QStringView path) const
{
    const std::optional<QString> relative = relativePath(path);
    // An empty path means the program folder itself, which cannot be written as a file.
    if (!relative || relative->isEmpty())
        return std::nullopt;
    QString overlay = m_overlayRoot;
    // Follows the same path through the shipped tree; once a part is not found there, the parts
    // below it are no longer looked up in it.
    std::optional<QString> shipped = m_shippedRoot;
    for (const QString &part : relative->split(kSlash)) {
        const std::optional<QString> shippedName = shipped ? nameOnDisk(*shipped, part) : std::nullopt;
        // The overlay's spelling wins, then the shipped one, then the caller's:
        // "templates\new.qbp" with only "Templates" shipped gives "Templates/new.qbp" in the
        // overlay.
        const QString name = nameOnDisk(overlay, part).value_or(shippedName.value_or(part));
        overlay += kSlash + name;
        shipped = shippedName ? std::optional<QString>(*shipped + kSlash + *shippedName) : std::nullopt;
    }
    if (!QDir().mkpath(QFileInfo(overlay).absolutePath()))
        return std::nullopt;
    return overlay;
}

QFileInfoList ProgramFolder::entries(QStringView folder, const QStringList &nameFilters, QDir::Filters filters) const
{
    const std::optional<QString> relative = relativePath(folder);
    if (!relative)
        return {};
    QMap<QString, QFileInfo> byName;
    // The overlay must come first: the first entry to take a name keeps it.
    for (const QString &root : { m_overlayRoot, m_shippedRoot }) {
        const std::optional<QString> found = findBelow(root, *relative);
        if (!found)
            continue;
        const QDir dir(*found);
        for (const QFileInfo &info : dir.entryInfoList(nameFilters, filters | QDir::NoDotAndDotDot)) {
            // The case-folded key both detects duplicates and gives the sort order, as QMap keeps
            // its keys sorted.
            const QString key = info.fileName().toCaseFolded();
            if (!byName.contains(key))
                byName.insert(key, info);
        }
    }
    return byName.values();
}
