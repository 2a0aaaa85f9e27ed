// RtfWriter: font and colour tables, then paragraphs, runs, objects and table rows.
#include "rtfwriter.h"

#include "platform/io/cp1252.h"
#include "platform/richtext/richdocument.h"
#include "platform/richtext/richexportsource.h"
#include "platform/richtext/rtfunits.h"

#include <QIODevice>
#include <QTemporaryFile>
#include <QtEndian>
#include <map>
#include <utility>

namespace {

using RtfUnits::twips;

// Turns rich content items into RTF. RtfOutput walks them paragraph by paragraph, going into table
// cells by recursion, and appends to one body, while RtfTables hands out font and colour numbers
// as runs ask for them. The tables stand before the body in the output but are complete only after
// it, so head() has to be called after the last write(). One entry point joins head and body in
// memory; the other empties the body into a temporary file after each piece and copies it behind
// the head. The head opens the outermost group, which DocumentEnd closes.
constexpr int DefaultTableWidth = 9360; // twips: 6.5 inches, a letter page less its margins
constexpr int HexBytesPerLine = 64;
constexpr quint32 PlaceableMetafileKey = 0x9AC6CDD7;
constexpr int PlaceableHeaderSize = 22;
// writeCell() looks for exactly these bytes at the end of the body to turn a cell's last paragraph
// mark into its cell mark.
constexpr QByteArrayView ParagraphEnd = "\\par\r\n";
constexpr qint64 BodyChunk = 1 << 20;
constexpr char DocumentEnd[] = "}";

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

QByteArray escapedText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            out += '\\';
            out += char(unit);
        } else if (unit == '\t') {
            // The space ends the control word; without it a following letter would be read as part
            // of its name. Tab is tested before the other control characters, which are dropped.
            out += "\\tab ";
        } else if (unit >= 0x20 && unit < 0x80) {
            out += char(unit);
        } else if (unit < 0x20) {
            continue;
        } else if (const int byte = Cp1252::fromUnicode(character); byte >= 0x80) {
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + number(qint16(unit)) + '?';
        }
    }
    return out;
}

bool writeAll(QIODevice &device, QByteArrayView bytes)
{
    // A short write counts as a failure, just as an error does.
    return device.write(bytes.data(), bytes.size()) == bytes.size();
}

QByteArray hexLines(const QByteArray &bytes)
{
    QByteArray out;
    // Each line begins with its line end, which also closes the control word before the data.
    // Without it the first hex digits after \pichgoal750 would be read as more of its parameter.
    for (qsizetype at = 0; at < bytes.size(); at += HexBytesPerLine)
        out += "\r\n" + bytes.mid(at, HexBytesPerLine).toHex();
    return out;
}

// Numbers for fonts and colours in order of first use; colour 0 is the automatic colour.
class RtfTables
{
public:
    int font(const QString &name)
    {
        // The number is the place in m_fonts, and header() writes the entries in that order, so
        // entries may be appended but not moved or removed once a number has been given out.
        const auto found = std::find(m_fonts.begin(), m_fonts.end(), name);
        if (found != m_fonts.end())
            return int(found - m_fonts.begin());
        m_fonts.push_back(name);
        return int(m_fonts.size()) - 1;
    }

    int color(TColor color)
    {
        // These take the automatic colour here, so a caller for which clNone means "no background"
        // has to test for it before asking.
        if (color == clNone || color == clWindowText || color == clDefault)
            return 0;
        // Matched by RGB value, so different TColor values that resolve to the same colour share
        // an entry.
        const QRgb rgb = colorToQColor(color).rgb();
        const auto found = std::find(m_colors.begin(), m_colors.end(), rgb);
        if (found != m_colors.end())
            return int(found - m_colors.begin()) + 1;
        m_colors.push_back(rgb);
        // The size after appending is the new entry's number, since numbers start at 1: the first
        // colour stored gets 1. Number 0 is the empty entry that header() writes as the lone
        // semicolon after \colortbl.
        return int(m_colors.size());
    }

    QByteArray header() const
    {
        QByteArray out = "{\\fonttbl";
        for (size_t index = 0; index < m_fonts.size(); ++index)
            out += "{\\f" + number(qint64(index)) + "\\fnil\\fcharset0 " + escapedText(m_fonts[index]) + ";}";
        out += "}\r\n{\\colortbl;";
        for (QRgb rgb : m_colors)
            out += "\\red" + number(qRed(rgb)) + "\\green" + number(qGreen(rgb)) + "\\blue" + number(qBlue(rgb)) + ';';
        return out + "}\r\n";
    }

private:
    std::vector<QString> m_fonts;
    std::vector<QRgb> m_colors;
};

// An empty kind means there is nothing to write. An invalid size, as metafiles have, means that no
// pixel size is written.
struct PictureData
{
    QByteArray kind; // the \pict keyword of the format
    QByteArray bytes;
    QSize pixels;
};

bool isEnhancedMetafile(const QByteArray &bytes)
{
    // The size is tested first, so that both the number at the start and the four signature bytes
    // at offset 40 lie within the data.
    return bytes.size() >= 44 && qFromLittleEndian<quint32>(bytes.constData()) == 1 && bytes.mid(40, 4) == " EMF";
}

// The picture in a format RTF names, converted to PNG when it has none of them.
PictureData pictureData(const RichPicture &picture, const QImage &image)
{
    // For PNG, JPEG and bitmaps the class name is not enough: the first bytes must agree, or the
    // picture falls through to the end and is written as PNG from its image. A metafile keeps its
    // bytes in either case.
    const QString &type = picture.className;
    const QByteArray &bytes = picture.bytes;
    if (type == QLatin1String("TPNGObject") && bytes.startsWith("\x89PNG"))
        return { "\\pngblip", bytes, image.size() };
    if (type == QLatin1String("TJPEGImage") && bytes.startsWith("\xFF\xD8"))
        return { "\\jpegblip", bytes, image.size() };
    // RTF wants the bitmap from its info header on, so the 14 bytes of the BMP file header are cut
    // off.
    if (type == QLatin1String("TBitmap") && bytes.startsWith("BM") && bytes.size() > 14)
        return { "\\dibitmap0", bytes.mid(14), image.size() };
    if (type == QLatin1String("TMetafile") && isEnhancedMetafile(bytes))
        return { "\\emfblip", bytes, QSize() };
    if (type == QLatin1String("TMetafile")) {
        // The placeable header is a file prefix and not part of the metafile records, so it is
        // dropped when the key shows that it is there.
        const bool placeable = bytes.size() > PlaceableHeaderSize
            && qFromLittleEndian<quint32>(bytes.constData()) == PlaceableMetafileKey;
        return { "\\wmetafile8", placeable ? bytes.mid(PlaceableHeaderSize) : bytes, QSize() };
    }
    if (image.isNull())
        return {};
    return { "\\pngblip", RichExportSource::pngBytes(image), image.size() };
}

// Holds the source and the sheet by reference, so both must outlive it. m_tables lasts across
// takeBody(), which is why numbers in one piece of the body still hold in the next.
class RtfOutput
{
public:
    // The sheet holds the styles of every item written (it may grow while they are written).
    RtfOutput(const RichItemSource &source, const RVStyle &sheet)
        : m_source(source)
        , m_sheet(sheet)
    {
        // The default font is font 0 so that text without a font of its own shows in the sheet's first font.
        m_tables.font(m_sheet.TextStyles.isEmpty() ? TFontInfo().FontName : m_sheet.TextStyles.first().FontName);
    }

    void write(const RichContentItems &items) { writeList(items, false); }
    // The body written since it was last taken.
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }
    // What goes before the body: the font and colour tables of everything written.
    QByteArray head() const { return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n" + m_tables.header(); }

private:
    // Looked up at each use rather than kept, because a sheet that grows may move its styles.
    const TFontInfo &font(int styleNo) const { return m_sheet.TextStyles[m_sheet.validTextStyle(styleNo)]; }

    // --- paragraphs ---

    void writeList(const RichContentItems &items, bool inTable)
    {
        size_t index = 0;
        while (index < items.size()) {
            // The end must lie beyond index or the loop would not finish. When the first item is a
            // table, only that item is written before moving on to the end.
            const size_t end = RichExportSource::paragraphEnd(items, index);
            if (items[index].kind == RichItemKind::Table)
                writeTable(*items[index].table, inTable);
            else
                writeParagraph(items, index, end, inTable);
            index = end;
        }
    }

    void writeParagraph(const RichContentItems &items, size_t begin, size_t end, bool inTable)
    {
        const RichContentItem &first = items[begin];
        // A line that opens a paragraph becomes a bordered paragraph of its own, and the items
        // after it follow in a second paragraph. When it stands alone, the return keeps an empty
        // paragraph from being added below it.
        if (first.kind == RichItemKind::Break) {
            writeBreak(*first.object, inTable);
            ++begin;
            if (begin == end)
                return;
        }
        if (first.pageBreakBefore && !inTable)
            m_body += "\\page\r\n";
        // \pard and \plain clear what the paragraph before left behind, so the formats need to
        // name only what differs from the defaults. The character format given here also sets the
        // height of an empty paragraph; one that does not open with text takes style 0.
        m_body += "\\pard" + paragraphFormat(first.paraNo) + (inTable ? "\\intbl" : "") + "\\plain"
            + charFormat(first.kind == RichItemKind::Text ? first.styleNo : 0) + ' ';
        for (size_t index = begin; index < end; ++index)
            writeItem(items[index]);
        endParagraph();
    }

    void endParagraph() { m_body += ParagraphEnd; }

    QByteArray paragraphFormat(int paraNo)
    {
        const TParaInfo &para = m_sheet.ParaStyles[m_sheet.validParaStyle(paraNo)];
        QByteArray out;
        switch (para.Alignment) {
        case RichAlignment::Right:
            out += "\\qr";
            break;
        case RichAlignment::Center:
            out += "\\qc";
            break;
        case RichAlignment::Justify:
            out += "\\qj";
            break;
        case RichAlignment::Left:
            break;
        }
        const std::pair<const char *, int> lengths[] = { { "\\li", para.LeftIndent }, { "\\ri", para.RightIndent },
            { "\\fi", para.FirstIndent }, { "\\sb", para.SpaceBefore }, { "\\sa", para.SpaceAfter } };
        // Zero lengths are left out because \pard has already set them. Pixels become twips at 15
        // each: an indent of 20 gives \li300.
        for (const auto &[word, pixels] : lengths) {
            if (pixels != 0)
                out += word + number(twips(pixels));
        }
        // Spacing in pixels becomes a length in twips with \slmult0. Otherwise it is a percentage,
        // and with \slmult1 a value of 240 stands for single spacing: 150 gives \sl360. 100 is the
        // default and is left out.
        if (para.LineSpacingType == RichLineSpacing::Pixels)
            out += "\\sl" + number(twips(para.LineSpacing)) + "\\slmult0";
        else if (para.LineSpacing != 100)
            out += "\\sl" + number(qint64(para.LineSpacing) * 240 / 100) + "\\slmult1";
        if (para.BorderStyle != 0 && para.BorderWidth > 0)
            out += paragraphBorder(para);
        if (para.BackgroundColor != clNone)
            out += "\\cbpat" + number(m_tables.color(para.BackgroundColor));
        return out;
    }

    QByteArray paragraphBorder(const TParaInfo &para)
    {
        static const std::pair<int, const char *> sides[]
            = { { RichBorderSide::Top, "\\brdrt" }, { RichBorderSide::Left, "\\brdrl" },
                  { RichBorderSide::Bottom, "\\brdrb" }, { RichBorderSide::Right, "\\brdrr" } };
        // Indexed by BorderStyle. paragraphFormat() calls this only for a style other than 0, so
        // the first entry serves negative values, which the clamp brings to 0; values above 4 take
        // the last one.
        static const char *const styles[] = { "\\brdrs", "\\brdrs", "\\brdrdb", "\\brdrdot", "\\brdrdash" };
        const char *style = styles[qBound(0, para.BorderStyle, 4)];
        QByteArray out;
        for (const auto &[side, word] : sides) {
            // Style, width and colour are repeated for each side, because in RTF they apply to the
            // side named just before them.
            if (para.BorderSides & side)
                out += word + QByteArray(style) + "\\brdrw" + number(twips(para.BorderWidth)) + "\\brdrcf"
                    + number(m_tables.color(para.BorderColor));
        }
        return out;
    }

    void writeBreak(const RichObject &object, bool inTable)
    {
        // RTF has no rule of its own, so an empty paragraph carries the line as its bottom border.
        // A width of 0 still gives one pixel, \brdrw15, and \fs4, which is two points, keeps the
        // paragraph low.
        const RichBreak &line = object.lineBreak;
        m_body += QByteArray("\\pard") + (inTable ? "\\intbl" : "") + "\\brdrb\\brdrs\\brdrw"
            + number(twips(qMax(1, line.width))) + "\\brdrcf" + number(m_tables.color(line.color)) + "\\plain\\fs4 ";
        endParagraph();
    }

    // --- runs ---

    QByteArray charFormat(int styleNo)
    {
        // Only ever switches formatting on, so the caller has to write \plain first. \fs counts
        // half points: a size of 10 gives \fs20.
        const TFontInfo &style = font(styleNo);
        QByteArray out = "\\f" + number(m_tables.font(style.FontName)) + "\\fs" + number(qint64(style.Size) * 2);
        if (style.bold())
            out += "\\b";
        if (style.italic())
            out += "\\i";
        if (style.underline())
            out += "\\ul";
        if (style.strikeOut())
            out += "\\strike";
        if (style.StyleEx & RichFontEffect::AllCaps)
            out += "\\caps";
        // Number 0 is left out, as \plain has already chosen the automatic colour.
        if (const int color = m_tables.color(style.Color))
            out += "\\cf" + number(color);
        if (style.BackColor != clNone)
            out += "\\chcbpat" + number(m_tables.color(style.BackColor));
        // Only the direction of the shift is kept, not its amount.
        if (style.VShift > 0)
            out += "\\super";
        else if (style.VShift < 0)
            out += "\\sub";
        return out;
    }

    void writeItem(const RichContentItem &item)
    {
        // The bookmark starts and ends at the same spot, just before the item. It is written ahead
        // of the check for an empty body, so a checkpoint survives on an item that gives no
        // output.
        if (item.checkpoint) {
            const QByteArray name = escapedText(item.checkpoint->name);
            m_body += "{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + '}';
        }
        const QByteArray body = itemBody(item);
        if (body.isEmpty())
            return;
        // The visible item becomes the field's result, so a reader that does not follow the field
        // still shows it.
        if (item.tag.isEmpty() || !m_source.isLink(item))
            m_body += body;
        else
            m_body += "{\\field{\\*\\fldinst HYPERLINK " + linkTarget(item.tag) + "}{\\fldrslt " + body + "}}";
    }

    static QByteArray linkTarget(const QString &tag)
    {
        QString target = tag;
        // The target stands in quotes inside the field, so a quote of its own would end it early.
        target.replace(QLatin1Char('"'), QLatin1String("%22"));
        // A target within the document uses the field's \l switch without the #: "#intro" becomes
        // \\l "intro", with the backslash doubled because RTF would otherwise read \l as a control
        // word.
        if (target.startsWith(QLatin1Char('#')))
            return "\\\\l \"" + escapedText(target.mid(1)) + '"';
        return '"' + escapedText(target) + '"';
    }

    QByteArray itemBody(const RichContentItem &item)
    {
        // Text and tabs go into a group of their own, so that their formatting ends with them.
        // Marker text has no group and takes the formatting set at the start of the paragraph.
        switch (item.kind) {
        case RichItemKind::Text:
            if (item.text.isEmpty())
                return QByteArray();
            return "{\\plain" + charFormat(item.styleNo) + ' ' + escapedText(item.text) + '}';
        case RichItemKind::Tab:
            return "{\\plain" + charFormat(item.object->tabStyle) + "\\tab}";
        case RichItemKind::ListMarker:
            return escapedText(m_source.markerText(item.object)) + "\\tab ";
        case RichItemKind::Break:
            return QByteArray(); // a line inside a paragraph has no RTF form
        default:
            return picture(*item.object);
        }
    }

    QByteArray picture(const RichObject &object)
    {
        const QImage image = m_source.objectImage(object);
        const bool isPicture = object.kind == RichItemKind::Picture || object.kind == RichItemKind::HotPicture;
        const PictureData data = isPicture
            ? pictureData(object.picture, image)
            : PictureData { "\\pngblip", RichExportSource::pngBytes(image), image.size() };
        // An item other than a picture consists only of its drawn image, so without one it is left
        // out.
        if (data.kind.isEmpty() || data.bytes.isEmpty() || (!isPicture && image.isNull()))
            return QByteArray();
        // A picture shown at its own size has no goal size, so that it reads back the same.
        QSize shown = isPicture ? QSize() : data.pixels;
        // Both sides must be positive, or the picture keeps its own size. The goal is in twips:
        // 100 by 50 pixels gives \picwgoal1500\pichgoal750. Items that are not pictures always
        // state the size of their drawing.
        if (isPicture && object.picture.width > 0 && object.picture.height > 0)
            shown = QSize(object.picture.width, object.picture.height);
        QByteArray out = "{\\pict" + data.kind;
        if (data.pixels.isValid())
            out += "\\picw" + number(data.pixels.width()) + "\\pich" + number(data.pixels.height());
        if (shown.isValid())
            out += "\\picwgoal" + number(twips(shown.width())) + "\\pichgoal" + number(twips(shown.height()));
        return out + hexLines(data.bytes) + '}';
    }

    // --- tables ---

    // The cell that covers each place of the grid.
    static std::vector<std::vector<const RichContentCell *>> grid(const RichContentTable &table)
    {
        // Holds pointers into table.cells, so the table must not change while the grid is in use.
        // A place that no cell covers stays null.
        std::vector<std::vector<const RichContentCell *>> places(
            size_t(table.rows), std::vector<const RichContentCell *>(size_t(table.columns), nullptr));
        for (const RichContentCell &cell : table.cells) {
            // A cell at row 1, column 0 that spans two rows and two columns fills places (1,0),
            // (1,1), (2,0) and (2,1). Spans that run past the table are cut at its edge.
            for (int row = cell.row; row < cell.row + cell.rowSpan && row < table.rows; ++row) {
                for (int column = cell.column; column < cell.column + cell.columnSpan && column < table.columns;
                     ++column)
                    places[size_t(row)][size_t(column)] = &cell;
            }
        }
        return places;
    }

    static std::vector<int> columnRights(const RichContentTable &table)
    {
        // Columns share the default width evenly until a cell says otherwise: four columns get
        // 2340 twips each. qMax keeps a table without columns from dividing by zero.
        std::vector<int> widths(size_t(table.columns), DefaultTableWidth / qMax(1, table.columns));
        for (const RichContentCell &cell : table.cells) {
            // Only a cell of a single column tells that column's width; if several do, the last
            // one stored wins.
            if (cell.columnSpan == 1 && cell.props.bestWidth > 0 && cell.column < table.columns)
                widths[size_t(cell.column)] = int(twips(cell.props.bestWidth));
        }
        std::vector<int> rights;
        int right = 0;
        // \cellx takes the right edge of a cell, not its width, hence the running sum: widths of
        // 1500 and 2340 give 1500 and 3840.
        for (int width : widths)
            rights.push_back(right += width);
        return rights;
    }

    void writeTable(const RichContentTable &table, bool nested)
    {
        if (nested) {
            // RTF rows cannot stand inside a cell here: the inner cells' paragraphs go into the outer cell.
            for (const RichContentCell &cell : table.cells)
                writeList(cell.items, true);
            return;
        }
        const auto places = grid(table);
        const std::vector<int> rights = columnRights(table);
        for (int row = 0; row < table.rows; ++row) {
            // RTF knows rows rather than tables, so each row carries the full definition of its
            // cells.
            m_body += rowDefinition(table, places[size_t(row)], row, rights);
            for (int column = 0; column < table.columns; ++column) {
                const RichContentCell *cell = places[size_t(row)][size_t(column)];
                // A cell's content is written once, at its top left place. The places it merely
                // covers, and places without a cell, still get an empty \cell, because a row needs
                // as many cell marks as it has \cellx entries.
                if (cell && cell->row == row && cell->column == column)
                    writeCell(*cell);
                else
                    m_body += "\\pard\\intbl\\cell\r\n";
            }
            m_body += "\\row\r\n";
        }
        // Clears \intbl, so that what follows is not taken for another cell.
        m_body += "\\pard\r\n";
    }

    QByteArray rowDefinition(const RichContentTable &table, const std::vector<const RichContentCell *> &places, int row,
        const std::vector<int> &rights)
    {
        const RichTableProps &props = table.props;
        QByteArray out = "\\trowd\\trgaph" + number(twips(props.cellPadding));
        for (int column = 0; column < table.columns; ++column) {
            const RichContentCell *cell = places[size_t(column)];
            if (cell) {
                // The first row or column of a merge is marked as its start and the rest as
                // continuing it. A cell of two by two gives \clvmgf\clmgf and \clvmgf\clmrg in its
                // upper row, \clvmrg\clmgf and \clvmrg\clmrg in its lower one.
                if (cell->rowSpan > 1)
                    out += cell->row == row ? "\\clvmgf" : "\\clvmrg";
                if (cell->columnSpan > 1)
                    out += cell->column == column ? "\\clmgf" : "\\clmrg";
                out += cellFormat(*cell, props);
            }
            // \cellx closes the definition of one cell, so the merge marks and the format have to
            // come before it.
            out += "\\cellx" + number(rights[size_t(column)]);
        }
        return out + "\r\n";
    }

    QByteArray cellFormat(const RichContentCell &cell, const RichTableProps &table)
    {
        QByteArray out;
        switch (cell.props.vAlign) {
        case RichCellVAlign::Middle:
            out += "\\clvertalc";
            break;
        case RichCellVAlign::Bottom:
            out += "\\clvertalb";
            break;
        case RichCellVAlign::Top:
            break;
        }
        if (table.cellBorderWidth > 0) {
            // The cell's own border colour goes before the table's.
            const TColor color = cell.props.borderColor != clNone ? cell.props.borderColor : table.cellBorderColor;
            const QByteArray border
                = "\\brdrs\\brdrw" + number(twips(table.cellBorderWidth)) + "\\brdrcf" + number(m_tables.color(color));
            for (const char *side : { "\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr" })
                out += side + border;
        }
        if (cell.props.color != clNone)
            out += "\\clcbpat" + number(m_tables.color(cell.props.color));
        return out;
    }

    void writeCell(const RichContentCell &cell)
    {
        // Limits the test below to what this cell wrote. A cell without output leaves the size
        // unchanged and gets an empty cell mark instead.
        const qsizetype start = m_body.size();
        writeList(cell.items, true);
        // The cell's last paragraph mark is its cell mark.
        if (m_body.size() > start && m_body.endsWith(ParagraphEnd)) {
            m_body.chop(ParagraphEnd.size());
            m_body += "\\cell\r\n";
        } else {
            m_body += "\\pard\\intbl\\cell\r\n";
        }
    }

    const RichItemSource &m_source;
    const RVStyle &m_sheet;
    RtfTables m_tables;
    QByteArray m_body;
};

} // namespace

QByteArray RtfWriter::write(const RichDocument &document)
{
    const RichExportSource source(document);
    RtfOutput output(source, source.content().sheet);
    output.write(source.content().items);
    return output.head() + output.takeBody() + DocumentEnd;
}

bool RtfWriter::write(const RichItemSource &source, QIODevice &device)
{
    // The tables name every font and colour of the body, so the body waits in a file of its own until it is whole.
    QTemporaryFile body;
    if (!body.open())
        return false;
    RtfOutput output(source, source.sheet());
    bool written = true;
    // A failed write does not stop the walk; the remaining pieces are still converted, but written
    // stays false and no more goes to the file.
    source.forEachPiece([&](const RichContentItems &items) {
        output.write(items);
        const QByteArray bytes = output.takeBody();
        written = written && body.write(bytes) == bytes.size();
    });
    // Writing left the file at its end, so it is wound back before the copy. The head is taken
    // only now, when every piece has asked for its numbers. If a later step fails, the device
    // already holds the start of the document.
    if (!written || !body.seek(0) || !writeAll(device, output.head()))
        return false;
    while (!body.atEnd()) {
        const QByteArray chunk = body.read(BodyChunk);
        // An empty chunk before the end means that reading failed; without this test the loop
        // would never finish.
        if (chunk.isEmpty() || !writeAll(device, chunk))
            return false;
    }
    return writeAll(device, DocumentEnd);
}
