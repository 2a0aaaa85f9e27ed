// LoadPngIcons: filling one of the reader's PNG image lists from the program's pictures.
#pragma once

#include <QString>

class TZarnPngImageList;

// Appends the pictures named prefix followed by 0 to lastIndex in four digits ("IL1_0000" ...) at the list's
// cell size. Unlike the editor's loaders it adds nothing else for them.
void LoadPngIcons(TZarnPngImageList &list, const QString &prefix, int lastIndex);
