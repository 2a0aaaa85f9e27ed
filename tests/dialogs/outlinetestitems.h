// Item records for the tests of joins, exports, the item chooser and following links.
#pragma once

#include "document/outlineitem.h"

inline TOutlineItem testItem(
    int32_t kind, const QString &name, const QByteArray &content, int32_t contentFormat = 0, int32_t imageFormat = 0)
{
    TOutlineItem result;
    result.Kind = kind;
    result.Name = name;
    result.ContentStream = content;
    result.ContentFormat = contentFormat;
    result.ImageFormat = imageFormat;
    return result;
}

// An item with its id, kind and name, the rest at start values.
inline TOutlineItem namedItem(qint32 id, qint32 kind, const char *name)
{
    TOutlineItem result;
    result.Id = id;
    result.Kind = kind;
    result.Name = QString::fromLatin1(name);
    return result;
}
