// TListInfo: one list style of a style sheet, with its levels (bullet, picture or numbering per level).
#pragma once

#include "platform/richtext/fontinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class RichListType {
    Bullet = 0,
    Picture = 1,
    Decimal = 2,
    LowerAlpha = 3,
    UpperAlpha = 4,
    LowerRoman = 5,
    UpperRoman = 6
};

class TListLevel
{
public:
    RichListType ListType = RichListType::Bullet;
    // For numbered levels "%0:s" stands for the number of level 0, "%1:s" for level 1 ...; for bullets it is the
    // bullet text itself.
    QString FormatString = QString(QChar(0x2022));
    int StartFrom = 1;
    int LeftIndent = 24;
    int MarkerIndent = 0;
    int FirstIndent = 0;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 10;
    TColor FontColor = clWindowText;
    int FontStyle = 0;
    QString PictureClass; // picture bullets: the picture's class name and bytes
    QByteArray Picture;

    bool operator==(const TListLevel &other) const = default;
};

class TListInfo
{
public:
    QString StyleName = QStringLiteral("List");
    QList<TListLevel> Levels;
    bool Standard = true;

    bool isEqualLook(const TListInfo &other) const { return Levels == other.Levels; }
    bool operator==(const TListInfo &other) const = default;
};
