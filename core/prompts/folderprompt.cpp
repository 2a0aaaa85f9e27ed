// SelectDiskFolder: lets the user choose a folder on disk.
#include "core/prompts/folderprompt.h"

#include <QDir>
#include <QFileDialog>

void SetUpFolderChooser(QFileDialog &chooser, const QString &message, const QString &caption, const QString &folder)
{
    chooser.setWindowTitle(caption);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own chooser in every desktop, so its look and its "New Folder" button are the same everywhere.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setLabelText(QFileDialog::LookIn, message.isEmpty() ? QStringLiteral("Select a folder:") : message);
    chooser.setLabelText(QFileDialog::Accept, QStringLiteral("&OK"));
    chooser.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancel"));
    if (!folder.isEmpty() && QDir(folder).exists())
        chooser.setDirectory(folder);
}

bool SelectDiskFolder(const QString &message, const QString &caption, QString &folder)
{
    QFileDialog chooser;
    SetUpFolderChooser(chooser, message, caption, folder);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    folder = chooser.selectedFiles().constFirst();
    return true;
}
