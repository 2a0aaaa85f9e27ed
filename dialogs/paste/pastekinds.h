// TPasteKinds: the forms in which the clipboard's content can be pasted, and the encoded pictures they make.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QMimeData;

enum TPasteKind : int {
    pkNative = 1,
    pkRtf = 2,
    pkPlainText = 3,
    pkUnicodeText = 4,
    pkBitmap = 5,
    pkHtml = 7,
    pkJpeg = 8,
    pkPng = 9,
};

struct TPasteKindRow
{
    int kind = 0;
    QString label;
    QString type;
    qint64 size = 0; // bytes of the encoded picture; 0 until it was made
};

class TPasteKinds
{
public:
    static constexpr const char *HtmlMimeType = "text/html";
    static constexpr const char *RtfMimeType = "text/rtf";
    static constexpr int PngCompression = 9;

    // The kinds the clipboard offers, in the order the dialog lists them; HTML only with an importer to read it.
    static std::vector<TPasteKindRow> available(const QMimeData &clipboard, bool withHtml);
    static bool isPictureKind(int kind) { return kind == pkBitmap || kind == pkJpeg || kind == pkPng; }
    // The picture class a picture kind is stored as: "TJPEGImage", "TPNGObject" or "TBitmap".
    static const char *pictureClassOf(int kind);

    // The clipboard's picture as the kind stores it: a bitmap file, JPEG with the quality and progressive
    // encoding, or PNG; none when it cannot be encoded.
    static std::optional<QByteArray> encodePicture(const QImage &image, int kind, int quality, bool progressive);
};
