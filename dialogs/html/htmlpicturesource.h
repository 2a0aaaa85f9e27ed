// THtmlPictureSource: the pictures an HTML page names, read from files or left as placeholders to download.
#pragma once

#include "dialogs/html/htmlimportoptions.h"
#include "platform/richtext/richobject.h"

#include <QSize>
#include <optional>

// A picture with its own size in pixels.
struct THtmlPicture
{
    RichPicture picture;
    QSize size;
};

class THtmlPictureSource
{
public:
    // Placeholder pictures are at most this many pixels a side; display sizes at most MaxDisplaySide.
    static constexpr int MaxPlaceholderSide = 1024;
    static constexpr int MaxDisplaySide = 8192;
    // Picture files larger than this are not read.
    static constexpr qint64 MaxPictureFileSize = 256 * 1024 * 1024;

    explicit THtmlPictureSource(const THtmlImportOptions &options);

    // The text unchanged when it holds ":", else the base path followed by it.
    QString ResolveUrl(const QString &text) const;
    // An http or https address (in any letter case).
    static bool isWebAddress(const QString &address);
    // Whether a completed source waits for a download instead of being read.
    bool isRemote(const QString &resolved) const { return m_options.remotePictures && isWebAddress(resolved); }

    // The picture a source names. A remote source gives a placeholder of the size (or nothing without one); a local
    // file that cannot be read gives the invalid-picture graphic with a placeholder asked for, else nothing.
    std::optional<THtmlPicture> GetPicture(const QString &source, int width, int height, bool withPlaceholder) const;
    // The picture in a file, kept in its own format when notes store that format, else as PNG; nothing when the
    // file cannot be read as a picture.
    static std::optional<THtmlPicture> pictureFromFile(const QString &path);

    // A white picture of the size with a dotted frame round it, standing for a picture still to come.
    static THtmlPicture placeholder(int width, int height);
    // What a picture that cannot be read shows.
    static THtmlPicture invalidPicture();

private:
    const THtmlImportOptions &m_options;
};

// A local path from a file address or a relative source: "%" escapes decoded, "file://" removed, backslashes
// turned into slashes.
QString HtmlSourceToPath(const QString &url);
