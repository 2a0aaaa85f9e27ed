// TFileAssociation: registers the program's data, document and drawing files with the desktop.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The desktop learns the file types from a MIME package in $XDG_DATA_HOME/mime/packages, learns the program from a
// desktop entry in $XDG_DATA_HOME/applications, and opens the files with it through the [Default Applications] of
// $XDG_CONFIG_HOME/mimeapps.list (other entries of that file are kept). Each file is written whole through a
// temporary file, so a failed write leaves the old one.
class TFileAssociation
{
public:
    struct FileType
    {
        QString extension; // without the dot
        QString mimeType;
        QString description;
    };
    static const QList<FileType> &fileTypes();
    static inline const QString DesktopEntryName = QStringLiteral("quillbox.desktop");
    static inline const QString MimePackageName = QStringLiteral("quillbox.xml");

    // The folders default to the XDG ones of the user (with their standard fallbacks).
    explicit TFileAssociation(QString programPath, QString dataHome = QString(), QString configHome = QString());

    // Writes the three files and then asks the desktop to read them again; the error text when a file could
    // not be written, nothing when all were.
    std::optional<QString> registerFileTypes() const;

    QString mimePackagePath() const;
    QString desktopEntryPath() const;
    QString mimeAppsListPath() const;

    // The files' contents, as written.
    QString mimePackageText() const;
    QString desktopEntryText() const;
    // mimeapps.list with the program made the default application of each type, the rest of it kept.
    static QString mergedMimeAppsList(const QString &existing);

    // Runs the desktop's database updates (update-mime-database, update-desktop-database) when they are
    // installed; tests replace it. Its outcome does not change the result: the files are what counts.
    std::function<void(const QString &dataHome)> notifyDesktop;

private:
    QString m_programPath;
    QString m_dataHome;
    QString m_configHome;
};
