// SelectDiskFolder: lets the user choose a folder on disk.
#pragma once

#include <QString>

class QFileDialog;

// Shows the folder chooser with the caption and message, starting at the folder when it is given; on OK the
// chosen folder and true. The chooser can also make a new folder inside the selected one.
bool SelectDiskFolder(const QString &message, const QString &caption, QString &folder);

// The chooser SelectDiskFolder shows, set up but not shown.
void SetUpFolderChooser(QFileDialog &chooser, const QString &message, const QString &caption, const QString &folder);
