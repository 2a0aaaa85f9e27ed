// The program folder: files shipped read-only in data/ beside the executable, under a per-user overlay that
// takes everything the programs write there.
#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <optional>

// Paths are relative to the program folder, with backslashes ("Templates\\Default.qbp") or slashes; this is the
// one place that turns them into file paths. A path that would lead out of the folder (".." past its top, an
// absolute path, a drive letter) gives no file path: such paths can come from files and settings made
// elsewhere. Names match without regard to case, as the programs were written for a file system that does so.
class ProgramFolder
{
public:
    // data/ beside the executable, and $XDG_DATA_HOME/quillbox/.
    ProgramFolder();
    ProgramFolder(QString shippedRoot, QString overlayRoot);

    const QString &shippedRoot() const { return m_shippedRoot; }
    const QString &overlayRoot() const { return m_overlayRoot; }

    // The path as clean relative parts joined by slashes ("" for the folder itself), or none when refused.
    static std::optional<QString> relativePath(QStringView path);

    // The existing file or folder: the user's one when there is one, else the shipped one.
    std::optional<QString> readPath(QStringView path) const;
    bool exists(QStringView path) const { return readPath(path).has_value(); }
    // Where a file of that path is written: always in the overlay, taking the spelling of a file already
    // there or shipped; its folder is created. None when refused or the folder cannot be created.
    std::optional<QString> writePath(QStringView path) const;
    // The entries of a folder, the user's and the shipped merged; a user's entry hides a shipped one of the
    // same name in any case. Name filters ignore case. Sorted by name, ignoring case.
    QFileInfoList entries(
        QStringView folder, const QStringList &nameFilters = {}, QDir::Filters filters = QDir::Files) const;

private:
    QString m_shippedRoot;
    QString m_overlayRoot;
};
