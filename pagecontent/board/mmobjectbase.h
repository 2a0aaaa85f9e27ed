// TmmObjectBase: one card of the notebook board, with its position, look, texts, picture and shadow cache.
#pragma once

#include "pagecontent/board/boardrect.h"
#include "platform/graphics/color32.h"

#include <QFont>
#include <QImage>
#include <QString>

class CardImageList;

// A plain record that the board lays out, hit-tests and paints. Colours are ARGB values.
class TmmObjectBase
{
public:
    // Takes the next value of the process-wide card counter as its Id and a new Key.
    TmmObjectBase();

    // The card counter that gives new cards their Id, shared by all boards; a new or cleared board resets it.
    static void ResetCardCounter();

    int Id;
    bool Selected = false;
    // True while the mouse moves or resizes the card.
    bool Dragging = false;
    QString Key;
    QString Title;
    QString Text;
    TColor32 BorderColor = 0;
    int BorderWidth = 0;
    bool HasBorder = false;
    bool ShowTitle = true;
    TColor32 TitleColor = 0;
    TColor32 BodyColor = 0;
    // The title icon in Images; -1 means none.
    int ImageIndex = 0;
    const CardImageList *Images = nullptr;
    QFont TitleFont;
    QFont TextFont;
    // The fonts' colours, as the window's fonts carry them.
    TColor TitleFontColor = clWindowText;
    TColor TextFontColor = clWindowText;
    // 0: the picture left of the text; 2: the picture above it.
    int PicturePosition = 0;
    bool ShowPicture = false;
    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    int MinWidth = 20;
    int MinHeight = 20;
    // Whether ShadowCache matches the card's size, shadow colour and blur.
    bool ShadowValid = false;
    bool HasShadow = false;
    int ShadowOffsetX = 15;
    int ShadowOffsetY = 15;
    int ShadowOpacity = 128;
    TColor32 ShadowColor = 0xFF7F7F7F;
    int ShadowBlur = 10;
    QImage ShadowCache;
    // A null picture is none.
    QImage Picture;
    // Set by painting: 0 without a title, else the larger of 20 and the title font's height.
    int TitleHeight = 0;
    // False while the card's item is protected and its password was not given: its text and picture are not shown
    // (and are not the item's, so nothing of them is written back).
    bool ContentShown = true;
    // The picture was replaced on the board since the card was filled.
    bool PictureChanged = false;

    BoardRect rect() const { return { Left, Top, Left + Width, Top + Height }; }
};

// A new key: a GUID in its 36-character upper-case form, without braces.
QString NewCellKey();
