// TLayoutEntry and ReadLayoutEntries: the layout files of the "Layouts" folder with their titles and previews.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class ProgramFolder;

struct TLayoutEntry
{
    QString title;
    QString path;
    QString description;
    // The PNG preview beside the file ("<name>.png"), empty when there is none.
    QByteArray preview;
};

namespace LayoutFiles {
inline const QString Folder = QStringLiteral("Layouts");
inline const QString Extension = QStringLiteral(".qbw");
inline const QString InformationSection = QStringLiteral("LayoutInformation");
inline const QString DefaultDescription = QStringLiteral("A Customized layout.");
} // namespace LayoutFiles

// Every "*.qbw" of the program folder's "Layouts" (the user's and the shipped ones), in the folder's order. A file
// without a title is called by its name without the extension.
std::vector<TLayoutEntry> ReadLayoutEntries(const ProgramFolder &programFolder);

// The entry of one layout file.
TLayoutEntry ReadLayoutEntry(const QString &path);

// The index of the entry whose path is the current layout file (capitals ignored); none gives -1.
int CurrentLayoutIndex(const std::vector<TLayoutEntry> &entries, const QString &currentLayoutFileName);
