// RvfWriter: our RVF form, record by record, mirroring RvfReader.
#include "rvfwriter.h"

#include "platform/richtext/pageobject.h"
#include "platform/richtext/richworksteps.h"
#include "platform/richtext/rvfformat.h"

#include <QSysInfo>
#include <charconv>
#include <functional>
#include <initializer_list>
#include <iterator>

namespace {

class RvfOutput
{
public:
    void raw(QByteArrayView bytes) { append(bytes); }

    void numbers(std::initializer_list<qint64> values) { numbers(values.begin(), values.end()); }

    template <typename Iterator> void numbers(Iterator begin, Iterator end)
    {
        // Written in place: a note of many table cells has millions of numbers.
        char digits[24];
        bool first = true;
        for (Iterator it = begin; it != end; ++it) {
            char *start = digits;
            if (!first)
                *start++ = ' ';
            const char *stop = std::to_chars(start, std::end(digits), qint64(*it)).ptr;
            append(QByteArrayView(digits, stop - digits));
            first = false;
        }
        append(Rvf::LineEnd);
    }

    void text(QString value)
    {
        // A text field ends at U+2029, so a text may not hold one (Qt never puts one inside a run).
        value.replace(QChar(Rvf::TextEnd), QLatin1Char(' '));
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            append(QByteArrayView(reinterpret_cast<const char *>(value.utf16()), value.size() * 2));
        } else {
            for (QChar character : value)
                unit(character.unicode());
        }
        unit(Rvf::TextEnd);
        append(Rvf::LineEnd);
    }

    void bytes(const QByteArray &value)
    {
        append(value);
        append(Rvf::LineEnd);
    }

    QByteArray take() { return std::move(m_bytes); }

private:
    void unit(char16_t value)
    {
        const char pair[2] = { char(value & 0xFF), char(value >> 8) };
        append(QByteArrayView(pair, 2));
    }

    // Grows the buffer by doubling: appending to a QByteArray alone reallocates too often for a note of megabytes.
    void append(QByteArrayView bytes)
    {
        const qsizetype needed = m_bytes.size() + bytes.size();
        if (needed > m_bytes.capacity())
            m_bytes.reserve(qMax(needed, 2 * m_bytes.capacity()));
        m_bytes.append(bytes);
    }

    QByteArray m_bytes;
};

qint64 color(TColor value)
{
    return value;
}

// Text as the reader takes it: object characters have no place in a text run.
QString cleanText(const QString &text)
{
    if (!text.contains(QChar::ObjectReplacementCharacter))
        return text;
    QString clean = text;
    clean.remove(QChar::ObjectReplacementCharacter);
    return clean;
}

class RvfComposer
{
public:
    explicit RvfComposer(RichWorkSteps *steps = nullptr)
        : m_steps(steps)
    {
    }

    // Nothing once the steps were stopped.
    std::optional<QByteArray> compose(const RichContent &content)
    {
        m_out.raw(Rvf::VersionLine);
        m_out.raw(Rvf::LineEnd);
        Survey found;
        survey(content.items, found);
        if (m_steps && m_steps->stopped())
            return std::nullopt;
        m_version = !content.page.isPlain() ? Rvf::PageVersion
            : found.shadesATable            ? Rvf::TableBordersVersion
            : found.namesAPicture           ? Rvf::PictureNamesVersion
                                            : Rvf::FirstVersion;
        m_out.raw(Rvf::FormLineStart);
        m_out.raw(QByteArray::number(m_version) + ' ');
        const RVStyle &sheet = content.sheet;
        m_out.numbers(
            { sheet.TextStyles.size(), sheet.ParaStyles.size(), sheet.ListStyles.size(), recordCount(content.items) });
        for (const TFontInfo &style : sheet.TextStyles)
            textStyle(style);
        for (const TParaInfo &style : sheet.ParaStyles)
            paraStyle(style);
        for (const TListInfo &style : sheet.ListStyles)
            listStyle(style);
        background(content.background);
        if (m_version >= Rvf::PageVersion)
            page(content.page);
        for (const RichContentItem &item : content.items) {
            record(item);
            if (m_steps && m_steps->stopped())
                return std::nullopt;
        }
        return m_out.take();
    }

    static int recordCount(const RichContentItems &items)
    {
        int count = 0;
        for (const RichContentItem &item : items)
            count += item.checkpoint ? 2 : 1;
        return count;
    }

private:
    // What decides the form's version, found at any depth: a shaded table, a picture with a file name or
    // alternative text. Each cell looked into is a unit of the steps.
    struct Survey
    {
        bool shadesATable = false;
        bool namesAPicture = false;
    };

    void survey(const RichContentItems &items, Survey &found)
    {
        for (const RichContentItem &item : items) {
            if (item.table) {
                found.shadesATable = found.shadesATable || item.table->props.shaded();
                for (const RichContentCell &cell : item.table->cells) {
                    survey(cell.items, found);
                    if (m_steps && !m_steps->advance())
                        return;
                }
            } else if (item.object && (item.kind == RichItemKind::Picture || item.kind == RichItemKind::HotPicture)
                && !(item.object->picture.fileName.isEmpty() && item.object->picture.altText.isEmpty())) {
                found.namesAPicture = true;
            }
        }
    }

    void textStyle(const TFontInfo &s)
    {
        m_out.numbers({ s.Size, color(s.Color), color(s.BackColor), color(s.HoverColor), color(s.HoverBackColor),
            s.Style, s.StyleEx, s.Charset, s.Unicode, s.Jump, s.Standard, s.VShift });
        m_out.text(s.StyleName);
        m_out.text(s.FontName);
    }

    void paraStyle(const TParaInfo &s)
    {
        m_out.numbers({ int(s.Alignment), s.FirstIndent, s.LeftIndent, s.RightIndent, s.SpaceBefore, s.SpaceAfter,
            s.LineSpacing, int(s.LineSpacingType), s.BorderWidth, color(s.BorderColor), s.BorderStyle, s.BorderSides,
            color(s.BackgroundColor), s.Standard });
        m_out.text(s.StyleName);
    }

    void listStyle(const TListInfo &s)
    {
        m_out.numbers({ s.Levels.size(), s.Standard });
        m_out.text(s.StyleName);
        for (const TListLevel &level : s.Levels) {
            m_out.numbers({ int(level.ListType), level.StartFrom, level.LeftIndent, level.MarkerIndent,
                level.FirstIndent, level.FontSize, color(level.FontColor), level.FontStyle, level.Picture.size() });
            m_out.text(level.FormatString);
            m_out.text(level.FontName);
            m_out.text(level.PictureClass);
            m_out.bytes(level.Picture);
        }
    }

    void background(const RichBackground &background)
    {
        if (background.picture.isEmpty() && background.style == RichBackgroundStyle::Color)
            return;
        m_out.numbers({ -7, int(background.style), background.picture.size() });
        m_out.text(background.pictureClass);
        m_out.bytes(background.picture);
    }

    void page(const RichPage &page)
    {
        const QMargins margins = page.margins.value_or(QMargins());
        m_out.numbers({ Rvf::PageCode, color(page.color), page.margins ? 1 : 0, margins.left(), margins.top(),
            margins.right(), margins.bottom() });
    }

    void record(const RichContentItem &item)
    {
        if (item.checkpoint) {
            m_out.numbers({ -2, item.paraNo, 0 });
            m_out.text(item.checkpoint->tag);
            m_out.text(item.checkpoint->name);
            m_out.numbers({ item.checkpoint->raiseEvent });
        }
        const int code = item.kind == RichItemKind::Text ? item.styleNo : richCodeOf(item.kind);
        m_out.numbers({ code, item.paraNo, item.paraStart });
        m_out.text(item.tag);
        body(item);
    }

    void body(const RichContentItem &item)
    {
        if (item.kind == RichItemKind::Text) {
            m_out.text(cleanText(item.text));
            return;
        }
        if (item.kind == RichItemKind::Table) {
            table(*item.table);
            return;
        }
        const RichObject &object = *item.object;
        switch (item.kind) {
        case RichItemKind::Break:
            m_out.numbers({ object.lineBreak.width, color(object.lineBreak.color), object.lineBreak.style });
            break;
        case RichItemKind::Picture:
        case RichItemKind::HotPicture:
            picture(object.picture);
            break;
        case RichItemKind::Bullet:
        case RichItemKind::Hotspot:
            m_out.text(object.image.listName);
            m_out.numbers({ object.image.imageIndex, object.image.hotImageIndex });
            break;
        case RichItemKind::Control:
            control(object.control);
            break;
        case RichItemKind::ListMarker:
            m_out.numbers(
                { object.marker.listNo, object.marker.level, object.marker.startFrom, object.marker.useStartFrom });
            break;
        case RichItemKind::Tab:
            m_out.numbers({ object.tabStyle });
            break;
        default:
            break;
        }
    }

    void picture(const RichPicture &picture)
    {
        m_out.text(picture.className);
        m_out.numbers({ picture.width, picture.height, int(picture.vAlign), picture.bytes.size() });
        m_out.bytes(picture.bytes);
        if (m_version >= Rvf::PictureNamesVersion) {
            m_out.text(picture.fileName);
            m_out.text(picture.altText);
        }
    }

    void control(const RichControl &control)
    {
        const QByteArray stream = control.object ? control.object->save() : QByteArray();
        // An object read from an older class (a doodle read as a painting) is written as what it now is.
        const bool modelled = control.object && !control.object->isPlaceholder();
        m_out.text(modelled ? control.object->className() : control.className);
        m_out.text(control.name);
        m_out.numbers({ control.width, control.height, int(control.vAlign), control.resizable, stream.size() });
        m_out.bytes(stream);
    }

    void table(const RichContentTable &table)
    {
        const RichTableProps &p = table.props;
        m_out.numbers({ table.rows, table.columns, p.bestWidth, p.borderWidth, p.cellBorderWidth, p.cellPadding,
            p.cellVSpacing, p.cellHSpacing, p.borderVSpacing, p.borderHSpacing, color(p.color), color(p.borderColor),
            color(p.cellBorderColor), int(p.background.style), p.background.picture.size(),
            qint64(table.cells.size()) });
        m_out.text(p.background.pictureClass);
        m_out.bytes(p.background.picture);
        if (m_version >= Rvf::TableBordersVersion)
            m_out.numbers({ int(p.borderStyle), int(p.cellBorderStyle), color(p.borderLightColor),
                color(p.cellBorderLightColor) });
        QList<int> heights = p.rowBestHeights;
        heights.resize(table.rows, 0);
        m_out.numbers(heights.begin(), heights.end());
        for (const RichContentCell &cell : table.cells) {
            this->cell(cell);
            if (m_steps && !m_steps->advance())
                return;
        }
    }

    void cell(const RichContentCell &cell)
    {
        const RichCellProps &p = cell.props;
        m_out.numbers({ cell.row, cell.column, cell.rowSpan, cell.columnSpan, color(p.color), color(p.borderColor),
            p.bestWidth, p.bestHeight, int(p.vAlign), int(p.background.style), p.background.picture.size(),
            recordCount(cell.items) });
        m_out.text(p.background.pictureClass);
        m_out.bytes(p.background.picture);
        for (const RichContentItem &item : cell.items)
            record(item);
    }

    RichWorkSteps *m_steps;
    RvfOutput m_out;
    int m_version = Rvf::FirstVersion;
};

} // namespace

QByteArray RvfWriter::write(const RichContent &content)
{
    return *RvfComposer().compose(content);
}

std::optional<QByteArray> RvfWriter::write(const RichContent &content, RichWorkSteps &steps)
{
    return RvfComposer(&steps).compose(content);
}
