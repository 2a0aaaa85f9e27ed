// TPageHeaderFooter: the header above and the footer below the text of every printed page, with their tokens.
#pragma once

#include "core/printing/printtokens.h"
#include "platform/graphics/color.h"

#include <QFont>
#include <QRectF>
#include <QStringList>
#include <optional>

class QPainter;
struct RichPageInfo;
struct TProgramSettings;

// One of the two lines as the print settings keep it. Alignment: 0 left, 1 centred, 2 right.
struct TPrintLineSettings
{
    bool showOnPage = true;
    QString text;
    int alignment = 0;
    QString fontName = QStringLiteral("Verdana");
    int fontSize = 10;
    TColor fontColor = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    static TPrintLineSettings header(const TProgramSettings &settings);
    static TPrintLineSettings footer(const TProgramSettings &settings);
    void storeAsHeader(TProgramSettings &settings) const;
    void storeAsFooter(TProgramSettings &settings) const;
    QFont font() const;

    bool operator==(const TPrintLineSettings &) const = default;
};

class TPageHeaderFooter
{
public:
    // pageTitles: entry n - 1 is the title of page n. date and time: today in the chosen pictures.
    TPageHeaderFooter(
        TPrintLineSettings header, TPrintLineSettings footer, QStringList pageTitles, QString date, QString time);

    // The title of page n; empty beyond the list.
    QString titleOfPage(int pageNumber) const;
    // The line's text on a page with its tokens replaced.
    QString expandedText(const TPrintLineSettings &line, int pageNumber, int pageCount) const;
    // The left edge of a line of width in the text area: left, centred (rounded towards zero) or right; nothing
    // for an alignment outside 0..2, which prints no line.
    static std::optional<qreal> lineLeft(int alignment, const QRectF &textArea, qreal width);

    // Paints the shown lines of the page: the header just above the text area (its height and 10 more), the
    // footer 2 below it. Used as the pagination's page hook.
    void paint(QPainter &painter, const RichPageInfo &page) const;

private:
    void paintLine(QPainter &painter, const TPrintLineSettings &line, const RichPageInfo &page, bool above) const;

    TPrintLineSettings m_header;
    TPrintLineSettings m_footer;
    QStringList m_pageTitles;
    QString m_date;
    QString m_time;
};
