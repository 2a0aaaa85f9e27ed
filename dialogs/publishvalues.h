// TPublishValues: what the publish dialog edits: the eBook settings record, the cover and the logo.
#pragma once

#include "document/publicationsettings.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

class TOutlineDocument;

struct TPublishValues
{
    enum Kind { StandaloneProgram = 0, PublicationFile = 1 };
    enum Switch {
        ShowMainToolbar,
        ShowNavigator,
        AllowCopy,
        AllowPrinting,
        AllowHideNavigator,
        AllowSearch,
        AllowBookmarkEditing,
        AllowFontResizing
    };

    QString folder;
    int kind = StandaloneProgram;
    QString title;
    QString author;
    QString copyright;
    int splashMode = 0;
    bool fadeIn = false;
    std::array<bool, 8> switches {};
    int clickAction = 0;
    QString webAddress;
    QString emailAddress;
    QByteArray cover; // JPEG file bytes, empty for none
    QByteArray logo; // BMP file bytes, empty for none

    // Filled as the dialog opens: a switch is on only for the value 1.
    static TPublishValues fromDocument(const TOutlineDocument &document, const QString &folder, int kind);
    // The dialog's store: the settings record (title and author cut to 79 characters, copyright to 254, the
    // addresses to 255 bytes), the cover and the logo. True when the document changed.
    bool storeInto(TOutlineDocument &document) const;
};

namespace PublishPictureRules {

constexpr QSize MaxCover { 1000, 1000 };
constexpr QSize MaxLogo { 165, 30 };

// A cover is shown only when it holds more than 2 bytes beginning FF D8; a logo when it holds more than 2 bytes.
bool CoverIsShown(const QByteArray &cover);
bool LogoIsShown(const QByteArray &logo);
// The message for a loaded picture above the limits, or nothing.
std::optional<QString> CoverSizeError(QSize size);
std::optional<QString> LogoSizeError(QSize size);

} // namespace PublishPictureRules
