// AskPictureFile: the picture dialog with every picture format the program reads.
#include "editor/window/picturefiledialog.h"

#include "editor/pages/imageitem.h"
#include "editor/window/editorprompts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder itself when it exists; else the user's pictures folder, or the home folder.
QString existingFolder(const QString &folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

QString AskPictureFile(TEditorPrompts &prompts, QString &lastPictureFolder, const QString &title)
{
    TFileDialogRequest request;
    request.title = title;
    request.initialFolder = existingFolder(lastPictureFolder);
    request.filter = ImageItem::pictureFilter();
    const std::optional<TFileChoice> choice = prompts.chooseFile(request);
    if (!choice)
        return QString();
    lastPictureFolder = QFileInfo(choice->fileName).absolutePath();
    return choice->fileName;
}
