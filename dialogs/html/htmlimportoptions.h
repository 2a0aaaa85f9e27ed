// THtmlImportOptions: the fonts and colours an HTML import starts from, and where its pictures may come from.
#pragma once

#include "platform/graphics/color.h"
#include "platform/richtext/fontinfo.h"

#include <QString>

struct THtmlImportOptions
{
    QString DefaultFontName = QStringLiteral("Verdana");
    int DefaultFontSize = 10;
    QString DefaultCFontName = QStringLiteral("Courier New"); // the font of "pre" text
    int DefaultCFontSize = 10;
    TColor DefaultColor = clWindowText;
    TColor DefaultLinkCol = clBlue;
    int DefaultLinkStyle = RichFontStyle::Underline;
    TColor DefaultBGColor = clWindow;

    // What relative picture sources and link targets are completed with: a folder ending in "/", or a web
    // address ending in "/".
    QString basePath;
    // Pictures at web addresses become placeholders listed for a later download; off, they are not fetched.
    bool remotePictures = true;
    // Whether pictures may be read from local files. HTML copied from a web page reads none.
    bool localPictures = true;
};
