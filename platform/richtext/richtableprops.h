// The stored values of a table and of its cells, kept beside Qt's table format for saving.
#pragma once

#include "platform/richtext/fontinfo.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// How a background picture fills its area.
enum class RichBackgroundStyle { Color = 0, Stretched = 1, Tiled = 2, Centered = 3 };

struct RichBackground
{
    RichBackgroundStyle style = RichBackgroundStyle::Color;
    QString pictureClass;
    QByteArray picture;
    bool operator==(const RichBackground &other) const = default;
};

// How a border is drawn: in its colour alone, or raised or lowered with the light colour on the lit sides.
enum class RichBorderStyle { Flat = 0, Raised = 1, Lowered = 2 };

// Widths: positive pixels, negative per cent of the available width, 0 automatic.
struct RichTableProps
{
    int bestWidth = 0;
    int borderWidth = 1;
    int cellBorderWidth = 1;
    int cellPadding = 2;
    int cellVSpacing = 2;
    int cellHSpacing = 2;
    int borderVSpacing = 2;
    int borderHSpacing = 2;
    TColor color = clNone;
    TColor borderColor = clWindowText;
    TColor cellBorderColor = clWindowText;
    RichBorderStyle borderStyle = RichBorderStyle::Flat;
    RichBorderStyle cellBorderStyle = RichBorderStyle::Flat;
    // The lit sides of a raised or lowered border; clNone: the border colour on every side.
    TColor borderLightColor = clNone;
    TColor cellBorderLightColor = clNone;
    RichBackground background;
    QList<int> rowBestHeights; // one per row; 0 automatic
    bool shaded() const
    {
        return borderStyle != RichBorderStyle::Flat || cellBorderStyle != RichBorderStyle::Flat
            || borderLightColor != clNone || cellBorderLightColor != clNone;
    }
    bool operator==(const RichTableProps &other) const = default;
};

enum class RichCellVAlign { Top = 0, Middle = 1, Bottom = 2 };

struct RichCellProps
{
    TColor color = clNone;
    TColor borderColor = clNone; // clNone: the table's cell border colour
    int bestWidth = 0;
    int bestHeight = 0;
    RichCellVAlign vAlign = RichCellVAlign::Top;
    RichBackground background;
    bool operator==(const RichCellProps &other) const = default;
};

Q_DECLARE_METATYPE(RichTableProps)
Q_DECLARE_METATYPE(RichCellProps)
