// The pictures of commands and panels, found by name among the program's resources.
#pragma once

#include <QIcon>

#include <QByteArray>
#include <QImage>
#include <QString>

class TZarnPngImageList;

// The PNG bytes of the picture called name at size x size pixels: the resource ":/icons/<name>.png" when
// the program carries one, else ":/icons/<name>.svg" drawn at that size, else a neutral placeholder, so
// every name has a picture and adding a picture to the resources needs no change here.
QByteArray namedIconPng(const QString &name, int size);
// The same picture, without going through PNG bytes.
QImage namedIconImage(const QString &name, int size);

// Makes the program's compiled-in pictures (":/icons/...") available and gives every rich-text document the
// quick-bullet pictures; the picture loaders call it themselves, and each program and window calls it at start so
// that its executable surely carries them.
void registerProgramPictures();

// Appends the picture called name at the list's cell size; returns its index.
int addNamedIcon(TZarnPngImageList &list, const QString &name);

// The number of a command's picture in the program's command lists ("0017" for "qbaNew"), as the picture
// catalogue names it; empty for a command without one.
QString commandPictureNumber(const QString &commandName);

// The command's picture at 16 and 24 pixels ("IL1_" and "IL2_" of the number), drawn only when first shown.
QIcon commandIcon(const QString &pictureNumber);
