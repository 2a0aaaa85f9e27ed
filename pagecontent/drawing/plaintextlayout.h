// Laying out plain Latin text in one font without the general text engine: the same line breaks and glyph
// positions as QTextLayout, at a fraction of its cost.
#pragma once

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QString>
#include <vector>

namespace drawing {

class PlainTextLayout
{
public:
    struct Line
    {
        // The line's characters, its trailing spaces included (QTextLine::textStart and textLength).
        qsizetype start = 0;
        qsizetype length = 0;
        // QTextLine::naturalTextWidth.
        double naturalWidth = 0;
        // The glyph of every character and where its pen starts, from the line's left edge.
        QList<quint32> glyphs;
        QList<double> penStarts;
    };

    // Lays out the text on lines of the given width, wrapping at word boundaries or anywhere, or on one line.
    // False when the text is not plain Latin on one line of a font whose shaping of it is known; the caller then
    // lays it out with QTextLayout.
    bool layOut(const QString &text, const QFont &font, bool wrap, double width);

    const std::vector<Line> &lines() const { return m_lines; }
    // QTextLine::ascent and height, alike for every line.
    double ascent() const { return m_ascent; }
    double lineHeight() const { return m_lineHeight; }
    // The font the glyphs are of.
    const QRawFont &rawFont() const { return m_rawFont; }

private:
    std::vector<Line> m_lines;
    double m_ascent = 0;
    double m_lineHeight = 0;
    QRawFont m_rawFont;
};

} // namespace drawing
