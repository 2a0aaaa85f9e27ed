// RichObject: what an object character of a rich document stands for (picture, bullet, control ...).
#pragma once

#include "platform/graphics/color.h"

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <memory>

class PageObject;

// The kinds of items of a rich document. The stored style number of an item is its text style for text, else
// the record code named here.
enum class RichItemKind {
    Text, // style number >= 0
    Break, // -1, a horizontal line
    Checkpoint, // -2, an anchor; not an item of its own: it belongs to the item after it
    Picture, // -3
    Hotspot, // -4, a bullet that is a hyperlink
    Control, // -5, a page object
    Bullet, // -6, a picture from an image list
    HotPicture, // -10, a picture that is a hyperlink
    ListMarker, // -11
    Tab, // -12
    Table, // -20
};

namespace RichCode {
constexpr int Break = -1;
constexpr int Checkpoint = -2;
constexpr int Picture = -3;
constexpr int Hotspot = -4;
constexpr int Control = -5;
constexpr int Bullet = -6;
constexpr int Background = -7;
constexpr int Version = -8;
constexpr int DocProperty = -9;
constexpr int HotPicture = -10;
constexpr int ListMarker = -11;
constexpr int Tab = -12;
constexpr int Table = -20;
} // namespace RichCode

// The record code of a non-text kind; text items use their style number instead.
int richCodeOf(RichItemKind kind);
// The kind of a record code or style number; false for a code that names no item.
bool richKindOfCode(int code, RichItemKind *kind);
// A short name for dumps ("text", "picture" ...).
QString richKindName(RichItemKind kind);

// Vertical placement of an inline object against the text line.
enum class RichVAlign { Baseline = 0, Middle = 1, AbsTop = 2, AbsBottom = 3, AbsMiddle = 4 };

struct RichPicture
{
    QString className; // e.g. "TPNGObject", "TJPEGImage", "TBitmap", "TGIFImage"
    QByteArray bytes; // the picture file as stored, written back unchanged
    int width = 0; // display size in pixels; 0 takes the picture's own size
    int height = 0;
    RichVAlign vAlign = RichVAlign::Baseline;
    QString fileName = {}; // where the picture came from; "*" and an address while it waits for its download
    QString altText = {}; // the text shown in its place where pictures are not shown
    bool operator==(const RichPicture &other) const
    {
        return className == other.className && bytes == other.bytes && width == other.width && height == other.height
            && vAlign == other.vAlign && fileName == other.fileName && altText == other.altText;
    }
};

// A bullet or hotspot: a picture of an image list that the editor window provides.
struct RichImageRef
{
    QString listName;
    int imageIndex = 0;
    int hotImageIndex = -1; // hotspots: the picture shown under the mouse
    bool operator==(const RichImageRef &other) const = default;
};

struct RichBreak
{
    int width = 1;
    TColor color = 0x1FFFFFFF; // clNone: the text colour
    int style = 0;
    bool operator==(const RichBreak &other) const = default;
};

struct RichControl
{
    QString className;
    QString name;
    int width = 0;
    int height = 0;
    RichVAlign vAlign = RichVAlign::Baseline;
    bool resizable = true;
    std::shared_ptr<PageObject> object; // the model, made by the page-object factory from the stream
};

struct RichListMarker
{
    int listNo = 0;
    int level = 0;
    int startFrom = 1;
    bool useStartFrom = false;
    bool operator==(const RichListMarker &other) const = default;
};

struct RichCheckpoint
{
    QString name;
    QString tag;
    bool raiseEvent = false;
    bool operator==(const RichCheckpoint &other) const = default;
};

// One object character's payload. Only the member of its kind is meaningful.
struct RichObject
{
    RichItemKind kind = RichItemKind::Picture;
    RichPicture picture; // Picture, HotPicture
    RichImageRef image; // Bullet, Hotspot
    RichBreak lineBreak; // Break
    RichControl control; // Control
    RichListMarker marker; // ListMarker
    RichCheckpoint checkpoint; // Checkpoint
    int tabStyle = 0; // Tab: the text style the tab takes its height from
    mutable QImage decoded; // Picture cache, filled when first painted

    // The picture decoded from its bytes (empty when no decoder reads it).
    const QImage &decodedPicture() const;
};

using RichObjectPtr = std::shared_ptr<RichObject>;
Q_DECLARE_METATYPE(RichObjectPtr)
