// Printed page header and footer: settings, token replacement per page and painting.
#include "core/printing/pageheaderfooter.h"

#include "core/settings/programsettings.h"
#include "platform/richtext/richpagination.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

TPrintLineSettings TPrintLineSettings::header(const TProgramSettings &settings)
{
    return { settings.header_showonpage, settings.header_text, settings.header_alignment, settings.header_FontName,
        settings.header_FontSize, settings.header_FontColor, settings.header_FontBold, settings.header_FontItalic,
        settings.header_FontUnderline, settings.header_FontStrikeout };
}

TPrintLineSettings TPrintLineSettings::footer(const TProgramSettings &settings)
{
    return { settings.footer_showonpage, settings.footer_text, settings.footer_alignment, settings.footer_FontName,
        settings.footer_FontSize, settings.footer_FontColor, settings.footer_FontBold, settings.footer_FontItalic,
        settings.footer_FontUnderline, settings.footer_FontStrikeout };
}

void TPrintLineSettings::storeAsHeader(TProgramSettings &settings) const
{
    settings.header_showonpage = showOnPage;
    settings.header_text = text;
    settings.header_alignment = alignment;
    settings.header_FontName = fontName;
    settings.header_FontSize = fontSize;
    settings.header_FontColor = fontColor;
    settings.header_FontBold = bold;
    settings.header_FontItalic = italic;
    settings.header_FontUnderline = underline;
    settings.header_FontStrikeout = strikeOut;
}

void TPrintLineSettings::storeAsFooter(TProgramSettings &settings) const
{
    settings.footer_showonpage = showOnPage;
    settings.footer_text = text;
    settings.footer_alignment = alignment;
    settings.footer_FontName = fontName;
    settings.footer_FontSize = fontSize;
    settings.footer_FontColor = fontColor;
    settings.footer_FontBold = bold;
    settings.footer_FontItalic = italic;
    settings.footer_FontUnderline = underline;
    settings.footer_FontStrikeout = strikeOut;
}

QFont TPrintLineSettings::font() const
{
    QFont result(fontName);
    result.setPointSize(fontSize > 0 ? fontSize : 10);
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    result.setStrikeOut(strikeOut);
    return result;
}

TPageHeaderFooter::TPageHeaderFooter(
    TPrintLineSettings header, TPrintLineSettings footer, QStringList pageTitles, QString date, QString time)
    : m_header(std::move(header))
    , m_footer(std::move(footer))
    , m_pageTitles(std::move(pageTitles))
    , m_date(std::move(date))
    , m_time(std::move(time))
{
}

QString TPageHeaderFooter::titleOfPage(int pageNumber) const
{
    return pageNumber >= 1 && pageNumber <= m_pageTitles.size() ? m_pageTitles.at(pageNumber - 1) : QString();
}

QString TPageHeaderFooter::expandedText(const TPrintLineSettings &line, int pageNumber, int pageCount) const
{
    return PrintTokens::ExpandForPage(line.text, { pageNumber, pageCount, titleOfPage(pageNumber), m_date, m_time });
}

std::optional<qreal> TPageHeaderFooter::lineLeft(int alignment, const QRectF &textArea, qreal width)
{
    switch (alignment) {
    case 0:
        return textArea.left();
    case 1:
        return std::trunc((textArea.left() + textArea.right() - width) / 2);
    case 2:
        return textArea.right() - width;
    default:
        return std::nullopt;
    }
}

void TPageHeaderFooter::paint(QPainter &painter, const RichPageInfo &page) const
{
    if (m_header.showOnPage)
        paintLine(painter, m_header, page, true);
    if (m_footer.showOnPage)
        paintLine(painter, m_footer, page, false);
}

void TPageHeaderFooter::paintLine(
    QPainter &painter, const TPrintLineSettings &line, const RichPageInfo &page, bool above) const
{
    const QString text = expandedText(line, page.pageNumber, page.pageCount);
    const QFont font = RichPagination::layoutFont(line.font());
    const QFontMetricsF metrics(font, painter.device());
    const std::optional<qreal> left = lineLeft(line.alignment, page.bodyRect, metrics.horizontalAdvance(text));
    if (!left)
        return;
    const qreal top = above ? page.bodyRect.top() - (metrics.height() + 10) : page.bodyRect.bottom() + 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(colorToQColor(line.fontColor == clNone ? 0 : line.fontColor));
    painter.drawText(QPointF(*left, top + metrics.ascent()), text);
    painter.restore();
}
