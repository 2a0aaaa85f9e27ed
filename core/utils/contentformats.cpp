// The names and file extensions of the content and picture format codes kept in item records and exports.
#include "core/utils/contentformats.h"

namespace {

// Looks up a format code in one fixed table and gives back its name or its extension. Both public
// functions go through findFormat, so a new row serves them together. Rows are compared from the
// top and the first match wins, so a second row with the same code would never be found.
struct ContentFormat
{
    int code;
    const char *name;
    const char *extension;
};

const ContentFormat contentFormats[] = {
    { 0, "Quillbox Rich Text", "qbp" },
    { 1, "Windows Rich Text", "rtf" },
    { 2, "Vector", "qbd" },
    { 100, "Windows Bitmap (BMP)", "bmp" },
    { 101, "Joint Photographic Experts Group (JPG)", "jpg" },
    { 102, "Portable Network Graphics (PNG)", "png" },
    { 103, "Compuserve (GIF)", "gif" },
    { 104, "ZSoft Paintbrush (PCX)", "pcx" },
    { 105, "Tagged Image File (TIF)", "tif" },
    { 106, "(DCX)", "dcx" },
    { 107, "Targa (TGA)", "tga" },
    { 108, "Enhanced Windows Metafile (EMF)", "emf" },
    { 109, "Windows Metafile (WMF)", "wmf" },
    { 110, "Photoshop (PSD)", "psd" },
    { 111, "PaintshopPro (PSP)", "psp" },
    { 1000, "Data", "Data" },
};

const ContentFormat *findFormat(int code)
{
    for (const ContentFormat &format : contentFormats) {
        if (format.code == code)
            return &format;
    }
    // The callers turn this null into an empty string; code 3, for example, has no row.
    return nullptr;
}

} // namespace

QString ContentFormatName(int code)
{
    const ContentFormat *format = findFormat(code);
    return format ? QString::fromLatin1(format->name) : QString();
}

QString ContentFormatExtension(int code)
{
    const ContentFormat *format = findFormat(code);
    return format ? QString::fromLatin1(format->extension) : QString();
}
