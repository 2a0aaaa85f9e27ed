// Item records for the tests of joins and exports.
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
