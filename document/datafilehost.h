// TDataFileHost: what the window supplies to the data-file reader.
#pragma once

#include "document/outlinefontrecord.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TDataFileHost
{
public:
    virtual ~TDataFileHost() = default;

    // Asks for the file password with the caption and the file's name; nothing when the user cancels.
    virtual std::optional<QString> askFilePassword(const QString &caption, const QString &fileName) = 0;
    // A wrong file password was typed: true when the host has told the user and the reader is to ask again; false
    // (the reader's default) ends the load with the message instead.
    virtual bool askAgainAfterWrongPassword(const QString &, const QString &) { return false; }
    // The outline font of the settings ("DefTreeFontName" ...), kept for files that carry none.
    virtual TOutlineFontRecord defaultOutlineFont() const = 0;
    // Appends an item's custom icon (icon file bytes) to the outline's image list and gives its index; nothing
    // when the bytes are no icon (the item keeps its ImageIndex).
    virtual std::optional<int32_t> appendCustomIcon(const QByteArray &iconFile) = 0;
};
