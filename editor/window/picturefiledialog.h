// AskPictureFile: the picture open dialog of the editor's commands, starting in the folder pictures came from last
// (the pictures folder while that folder does not exist).
#pragma once

#include <QString>

class TEditorPrompts;

// The chosen file, empty on Cancel; the folder of a chosen file becomes the last picture folder.
QString AskPictureFile(TEditorPrompts &prompts, QString &lastPictureFolder, const QString &title = QString());
