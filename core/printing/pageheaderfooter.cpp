// Printed page header and footer: settings, token replacement per page and painting.
#include "core/printing/pageheaderfooter.h"

#include "core/settings/programsettings.h"
#include "platform/richtext/richpagination.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// Where the settings keep one of the two lines.
struct LineFields
{
    // The members are pointers to members, not values, so one constant table serves every
    // TProgramSettings object.
    bool TProgramSettings::*showOnPage;
    QString TProgramSettings::*text;
    qint32 TProgramSettings::*alignment;
    QString TProgramSettings::*fontName;
    qint32 TProgramSettings::*fontSize;
    qint32 TProgramSettings::*fontColor;
    bool TProgramSettings::*bold;
    bool TProgramSettings::*italic;
    bool TProgramSettings::*underline;
    bool TProgramSettings::*strikeOut;
};

// The order must follow the declaration of LineFields. The four style flags share one type, so two
// of them swapped would still compile and would load and store the wrong style.
constexpr LineFields HeaderFields { &TProgramSettings::header_showonpage, &TProgramSettings::header_text,
    &TProgramSettings::header_alignment, &TProgramSettings::header_FontName, &TProgramSettings::header_FontSize,
    &TProgramSettings::header_FontColor, &TProgramSettings::header_FontBold, &TProgramSettings::header_FontItalic,
    &TProgramSettings::header_FontUnderline, &TProgramSettings::header_FontStrikeout };

constexpr LineFields FooterFields { &TProgramSettings::footer_showonpage, &TProgramSettings::footer_text,
    &TProgramSettings::footer_alignment, &TProgramSettings::footer_FontName, &TProgramSettings::footer_FontSize,
    &TProgramSettings::footer_FontColor, &TProgramSettings::footer_FontBold, &TProgramSettings::footer_FontItalic,
    &TProgramSettings::footer_FontUnderline, &TProgramSettings::footer_FontStrikeout };

TPrintLineSettings readLine(const TProgramSettings &settings, const LineFields &fields)
{
    // The values fill TPrintLineSettings by position, in the order in which it declares its
    // fields.
    return { settings.*fields.showOnPage, settings.*fields.text, settings.*fields.alignment, settings.*fields.fontName,
        settings.*fields.fontSize, settings.*fields.fontColor, settings.*fields.bold, settings.*fields.italic,
        settings.*fields.underline, settings.*fields.strikeOut };
}

// Mirror of readLine: a field added to one must be added to the other, or it is lost when a line
// is read and stored again.
void storeLine(const TPrintLineSettings &line, TProgramSettings &settings, const LineFields &fields)
{
    settings.*fields.showOnPage = line.showOnPage;
    settings.*fields.text = line.text;
    settings.*fields.alignment = line.alignment;
    settings.*fields.fontName = line.fontName;
    settings.*fields.fontSize = line.fontSize;
    settings.*fields.fontColor = line.fontColor;
    settings.*fields.bold = line.bold;
    settings.*fields.italic = line.italic;
    settings.*fields.underline = line.underline;
    settings.*fields.strikeOut = line.strikeOut;
}

} // namespace

TPrintLineSettings TPrintLineSettings::header(const TProgramSettings &settings)
{
    return readLine(settings, HeaderFields);
}

TPrintLineSettings TPrintLineSettings::footer(const TProgramSettings &settings)
{
    return readLine(settings, FooterFields);
}

void TPrintLineSettings::storeAsHeader(TProgramSettings &settings) const
{
    storeLine(*this, settings, HeaderFields);
}

void TPrintLineSettings::storeAsFooter(TProgramSettings &settings) const
{
    storeLine(*this, settings, FooterFields);
}

QFont TPrintLineSettings::font() const
{
    QFont result(fontName);
    // A size of zero or less becomes 10, as QFont accepts only point sizes above zero.
    result.setPointSize(fontSize > 0 ? fontSize : 10);
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    result.setStrikeOut(strikeOut);
    return result;
}

// Date and time arrive as finished strings, so every page painted by this object shows the same
// moment, however long the printing takes.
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
    // Pages count from 1 and the list from 0. With two titles, page 2 takes entry 1, while pages 0
    // and 3 get an empty title, which makes "[NoteTitle]" vanish from the line.
    return pageNumber >= 1 && pageNumber <= m_pageTitles.size() ? m_pageTitles.at(pageNumber - 1) : QString();
}

QString TPageHeaderFooter::expandedText(const TPrintLineSettings &line, int pageNumber, int pageCount) const
{
    // The braces fill TPrintTokenValues by position; title, date and time are all strings, so a
    // wrong order would go unnoticed by the compiler.
    return PrintTokens::ExpandForPage(line.text, { pageNumber, pageCount, titleOfPage(pageNumber), m_date, m_time });
}

std::optional<qreal> TPageHeaderFooter::lineLeft(int alignment, const QRectF &textArea, qreal width)
{
    switch (alignment) {
    case 0:
        return textArea.left();
    case 1:
        // For an area from 50 to 550 and a width of 101 this is (600 - 101) / 2 = 249.5, cut to
        // 249. A line wider than the area sticks out on both sides.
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
    // The same converted font measures and draws the text, and the metrics are those of the
    // painter's device; otherwise centred and right-aligned lines would be misplaced.
    const QFont font = RichPagination::layoutFont(line.font());
    const QFontMetricsF metrics(font, painter.device());
    const std::optional<qreal> left = lineLeft(line.alignment, page.bodyRect, metrics.horizontalAdvance(text));
    if (!left)
        return;
    // With a body from 100 to 800 and a line height of 15, the header starts at 100 - 25 = 75 and
    // ends 10 above the body; the footer starts at 802.
    const qreal top = above ? page.bodyRect.top() - (metrics.height() + 10) : page.bodyRect.bottom() + 2;
    // Saving and restoring keeps this line's font and pen from reaching whatever is painted next.
    painter.save();
    painter.setFont(font);
    // clNone is no drawable colour, so it is replaced by 0, which is black.
    painter.setPen(colorToQColor(line.fontColor == clNone ? 0 : line.fontColor));
    // drawText takes the baseline, not the top edge, hence the added ascent: a top of 75 and an
    // ascent of 12 put it at 87.
    painter.drawText(QPointF(*left, top + metrics.ascent()), text);
    painter.restore();
}
