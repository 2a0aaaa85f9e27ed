// HtmlWriter: writes a rich document (or items given piece by piece) as an HTML page, with hooks for the head,
// hyperlink targets and pictures.
#pragma once

#include "platform/richtext/htmlpicturenumbers.h"
#include "platform/richtext/richcontent.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class RichDocument;
class RichItemSource;

// Places of the page where a hook may put HTML of its own.
enum class HtmlArea { Head, BodyStart, BodyEnd };

// One picture the page shows: a picture item, a bullet or hotspot, a control drawn as a picture, or a table's
// background.
struct HtmlPicture
{
    const RichObject *object = nullptr; // null for a table's background picture
    RichItemKind kind = RichItemKind::Picture;
    QImage image; // what the picture shows
    QString folder; // where pictures are written (HtmlWriteOptions::pictureFolder)
    QColor background; // the colour behind the picture
    QString location; // the file name the writer proposes (inside folder)
};

struct HtmlWriteOptions
{
    QString title;
    bool styleSheet = false; // styles as a style sheet with classes, else inline formatting
    QString pictureFolder; // pictures are written here; empty: pictures are left out
    QString picturePrefix = QStringLiteral("img");
    bool overwritePictures = true; // else a picture takes the first free number
    // Shared by pages written one after another into one folder without overwriting; a page keeps its own when
    // none is given.
    std::shared_ptr<HtmlPictureNumbers> pictureNumbers;
    bool pictureSizes = true; // width and height of every <img>
    bool checkpointAnchors = true; // checkpoints as <a name>
    bool noLinkedPictureBorders = true; // border="0" on pictures inside links
    QColor background = Qt::white;
    // The page's margins in pixels, as the body's margin attributes; none: the browser's own.
    std::optional<QMargins> margins;

    // Extra HTML for an area of the page (a generator line in the head ...).
    std::function<QString(HtmlArea)> extraHtml;
    // The target written for a hyperlink item; gets the item's target (its tag) and the item.
    std::function<QString(const QString &target, const RichContentItem &item)> hyperlinkTarget;
    // Saves a picture itself and gives the location to write into the page, or nullopt to leave it to the writer.
    std::function<std::optional<QString>(const HtmlPicture &picture)> savePicture;
};

struct HtmlWriteResult
{
    QByteArray html; // UTF-8
    QStringList errors; // pictures that could not be written
};

struct HtmlStreamResult
{
    bool written = true; // false when the device could not take every byte
    QStringList errors; // pictures that could not be written
};

class HtmlWriter
{
public:
    static HtmlWriteResult write(const RichDocument &document, const HtmlWriteOptions &options);
    // The same page written to the device piece by piece, never held whole.
    static HtmlStreamResult write(const RichDocument &document, const HtmlWriteOptions &options, QIODevice &device);
    // The page of items from another source (content read from a stream, items of several notes one after another).
    static HtmlWriteResult write(const RichItemSource &source, const HtmlWriteOptions &options);
    static HtmlStreamResult write(const RichItemSource &source, const HtmlWriteOptions &options, QIODevice &device);
};
