// AskPictureFile: the picture dialog with every picture format the program reads.
#include "editor/window/picturefiledialog.h"

#include "editor/pages/imageitem.h"
#include "editor/window/editorprompts.h"

#include <QFileInfo>

QString AskPictureFile(TEditorPrompts &prompts, QString &lastPictureFolder, const QString &title)
{
    TFileDialogRequest request;
    request.title = title;
    request.initialFolder = lastPictureFolder;
    request.filter = ImageItem::pictureFilter();
    const std::optional<TFileChoice> choice = prompts.chooseFile(request);
    if (!choice)
        return QString();
    lastPictureFolder = QFileInfo(choice->fileName).absolutePath();
    return choice->fileName;
}
