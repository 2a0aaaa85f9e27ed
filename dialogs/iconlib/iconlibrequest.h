// TIconLibRequest: what the icon library dialog is opened with, and the folder it showed last.
#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>
#include <functional>

class AbstractRegistry;

// The folder the library showed last, kept from one run of the dialog to the next.
struct TIconLibPlace
{
    int32_t lastFolderId = 0;
    // The ids of the folders from the top down to it: "|0|" and "|id|" for each.
    QString lastFolderPathId = QStringLiteral("|0|");
};

struct TIconLibRequest
{
    // The library file; empty when the program folder has no place for it.
    QString libraryFile;
    TIconLibPlace &place;
    // The item pictures: folders show 185, the root 186.
    std::function<QIcon(int index)> folderPicture;
    // A new folder's proposed name from its number among its siblings.
    std::function<QString(int number)> folderName;
    // The program's settings: the dialog reads its window, splitter and last folder there when it is made and
    // writes them when it closes; without them the last folder is kept in place only.
    AbstractRegistry *registry = nullptr;
};
