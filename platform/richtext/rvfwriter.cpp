// RvfWriter: our RVF form, record by record, mirroring RvfReader.
#include "rvfwriter.h"

#include "platform/richtext/pageobject.h"
#include "platform/richtext/richitemsource.h"
#include "platform/richtext/richworksteps.h"
#include "platform/richtext/rvfformat.h"

#include <QIODevice>
#include <QSysInfo>
#include <QTemporaryFile>
#include <charconv>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Turns rich content into the bytes of the RVF form: a head with the styles, background and page,
// then the records of the items, with the records of table cells nested inside their table.
// RvfComposer formats the fields into an RvfOutput buffer. Content held in memory is surveyed
// first, because the head names a version that depends on all the items. A source read in pieces
// goes to a temporary file in the last version's form while its LaterParts are noted; then the
// head is written and copyBody drops the parts the found version lacks.
constexpr qint64 BodyChunk = 1 << 20;

class RvfOutput
{
public:
    void raw(QByteArrayView bytes) { append(bytes); }

    void numbers(std::initializer_list<qint64> values) { numbers(values.begin(), values.end()); }

    // Writes one line of decimal numbers with a single space between them: 12 and -1 become "12
    // -1" and the line end. An empty range still gives its line end, so the line count stays the
    // same.
    template <typename Iterator> void numbers(Iterator begin, Iterator end)
    {
        // Written in place: a note of many table cells has millions of numbers.
        char digits[24];
        bool first = true;
        for (Iterator it = begin; it != end; ++it) {
            char *start = digits;
            if (!first)
                *start++ = ' ';
            // The longest qint64 takes 20 characters with its sign, 21 with the space before it,
            // so the 24 characters suffice and the error code of to_chars need not be looked at.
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
        // The form holds UTF-16 with the low byte first. On a little-endian machine the string
        // already lies so in memory and is copied whole; elsewhere unit() splits each character,
        // 0x0041 becoming the bytes 41 00.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            append(QByteArrayView(reinterpret_cast<const char *>(value.utf16()), value.size() * 2));
        } else {
            for (QChar character : value)
                unit(character.unicode());
        }
        unit(Rvf::TextEnd);
        append(Rvf::LineEnd);
    }

    // The bytes may themselves contain a line end, so the callers put the size into a numbers line
    // before them. An empty array still writes its line end.
    void bytes(const QByteArray &value)
    {
        append(value);
        append(Rvf::LineEnd);
    }

    qint64 size() const { return m_bytes.size(); }
    // Leaves an empty buffer, so size() counts from 0 again; RvfComposer::take() must add the size
    // to m_taken beforehand.
    QByteArray take() { return std::exchange(m_bytes, QByteArray()); }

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
        // With 90 of 100 bytes filled, appending 30 reserves 200; appending 500 reserves 590,
        // since doubling would not be enough.
        if (needed > m_bytes.capacity())
            m_bytes.reserve(qMax(needed, 2 * m_bytes.capacity()));
        m_bytes.append(bytes);
    }

    QByteArray m_bytes;
};

// The number goes out as stored: clNone or a system color is not resolved to a visible color here.
qint64 color(TColor value)
{
    return value;
}

// Text as the reader takes it: object characters have no place in a text run.
QString cleanText(const QString &text)
{
    // Usual text returns here as a shared copy; only text with an object character is copied and
    // changed.
    if (!text.contains(QChar::ObjectReplacementCharacter))
        return text;
    QString clean = text;
    clean.remove(QChar::ObjectReplacementCharacter);
    return clean;
}

// What decides the form's version besides the page, found at any depth: a shaded table, a picture with a file
// name or alternative text.
struct Survey
{
    // Both flags are only ever set, not cleared, so one Survey can gather over many pieces.
    bool shadesATable = false;
    bool namesAPicture = false;

    int version(const RichPage &page) const
    {
        // The first need that holds decides, so these versions must rise from the bottom line to
        // the top one: a page's version has to hold table borders and picture names as well.
        return !page.isPlain() ? Rvf::PageVersion
            : shadesATable     ? Rvf::TableBordersVersion
            : namesAPicture    ? Rvf::PictureNamesVersion
                               : Rvf::FirstVersion;
    }
};

// Bytes of the body that only a version and later ones hold.
struct LaterPart
{
    // Counted from the first record of all pieces, not from the buffer's start, so that it is a
    // position in the body file.
    qint64 offset;
    qint64 length;
    int version;
};

// Used in two ways. compose() does everything for content in memory. For pieces, one composer gets
// noteLaterParts() and then survey(), records() and take() for each piece, while a second gets
// setVersion() before head(). The version must be set before anything is written, as head() and
// since() test it.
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
        Survey found;
        survey(content.items, found);
        // A stopped survey may have missed a shaded table or a named picture, so no version can be
        // derived from it.
        if (m_steps && m_steps->stopped())
            return std::nullopt;
        m_version = found.version(content.page);
        head(content.sheet, content.background, content.page, recordCount(content.items));
        for (const RichContentItem &item : content.items) {
            record(item);
            // Also catches a stop inside a table, where table() returns with fewer cells than it
            // announced; the unfinished buffer is dropped here.
            if (m_steps && m_steps->stopped())
                return std::nullopt;
        }
        return m_out.take();
    }

    // Everything before the records, in the version the composer was given.
    void head(const RVStyle &sheet, const RichBackground &background, const RichPage &page, int records)
    {
        m_out.raw(Rvf::VersionLine);
        m_out.raw(Rvf::LineEnd);
        m_out.raw(Rvf::FormLineStart);
        // The version and the four counts share one line: raw() adds no line end, numbers() does.
        // The style lists must follow in the order of their counts.
        m_out.raw(QByteArray::number(m_version) + ' ');
        m_out.numbers({ sheet.TextStyles.size(), sheet.ParaStyles.size(), sheet.ListStyles.size(), records });
        for (const TFontInfo &style : sheet.TextStyles)
            textStyle(style);
        for (const TParaInfo &style : sheet.ParaStyles)
            paraStyle(style);
        for (const TListInfo &style : sheet.ListStyles)
            listStyle(style);
        // The parameter hides the method of the same name, hence this->; the same holds for page
        // below.
        this->background(background);
        if (m_version >= Rvf::PageVersion)
            this->page(page);
    }

    void setVersion(int version) { m_version = version; }

    // Records in the last version's form, each part of a later version than the first noted where it lies among
    // all the records written, so that it can be left out once the content's version is known.
    void noteLaterParts(std::vector<LaterPart> &parts)
    {
        m_version = Rvf::LastVersion;
        // The vector is kept by pointer and must outlive the writing. Parts are added in the order
        // of their offsets, which copyBody relies on.
        m_laterParts = &parts;
    }

    void records(const RichContentItems &items)
    {
        for (const RichContentItem &item : items)
            record(item);
    }

    // The bytes written since they were last taken.
    QByteArray take()
    {
        // Must come before the buffer is emptied. After a first piece of 500 bytes, a part at 40
        // in the next one is noted at 540.
        m_taken += m_out.size();
        return m_out.take();
    }

    // A checkpoint is a record of its own before its item, so three items, one with a checkpoint,
    // give 4. Items inside a table are not counted here; each cell states its own count.
    static int recordCount(const RichContentItems &items)
    {
        int count = 0;
        for (const RichContentItem &item : items)
            count += item.checkpoint ? 2 : 1;
        return count;
    }

    // What decides the version, found in the items; each cell looked into is a unit of the steps.
    void survey(const RichContentItems &items, Survey &found)
    {
        for (const RichContentItem &item : items) {
            if (item.table) {
                found.shadesATable = found.shadesATable || item.table->props.shaded();
                for (const RichContentCell &cell : item.table->cells) {
                    survey(cell.items, found);
                    // A cell costs one unit here and another in table(), so compose() uses 200
                    // units for a table of 100 cells without inner tables.
                    if (m_steps && !m_steps->advance())
                        return;
                }
            } else if (item.object && (item.kind == RichItemKind::Picture || item.kind == RichItemKind::HotPicture)
                && !(item.object->picture.fileName.isEmpty() && item.object->picture.altText.isEmpty())) {
                found.namesAPicture = true;
            }
        }
    }

private:
    // Writes what only the version and later ones hold.
    template <typename Write> void since(int version, Write write)
    {
        // An earlier version has no place for the part, so not even an empty line is written.
        if (m_version < version)
            return;
        const qint64 start = m_out.size();
        write();
        // The length is what write() added to the buffer, so write() must not take the bytes out.
        if (m_laterParts)
            m_laterParts->push_back({ m_taken + start, m_out.size() - start, version });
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
        // The number of levels comes first because the levels follow without an end mark.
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
        // The default background leaves no trace in the form. When it is written, it is not part
        // of the head's record count.
        if (background.picture.isEmpty() && background.style == RichBackgroundStyle::Color)
            return;
        m_out.numbers({ -7, int(background.style), background.picture.size() });
        m_out.text(background.pictureClass);
        m_out.bytes(background.picture);
    }

    void page(const RichPage &page)
    {
        // The flag tells missing margins from margins of zero: missing ones give 0 0 0 0 0, zero
        // ones 1 0 0 0 0.
        const QMargins margins = page.margins.value_or(QMargins());
        m_out.numbers({ Rvf::PageCode, color(page.color), page.margins ? 1 : 0, margins.left(), margins.top(),
            margins.right(), margins.bottom() });
    }

    void record(const RichContentItem &item)
    {
        if (item.checkpoint) {
            // The third number stands where an item has paraStart; it is 0 because the item's own
            // record, which follows, carries the real value.
            m_out.numbers({ -2, item.paraNo, 0 });
            m_out.text(item.checkpoint->tag);
            m_out.text(item.checkpoint->name);
            m_out.numbers({ item.checkpoint->raiseEvent });
        }
        // Text has no code of its own, its style number takes that place. A text style number of
        // -2 would therefore look like a checkpoint.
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
        // Text and tables have returned by now; an item of another kind must have its object set,
        // even if its kind writes no body.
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
        // The names come after all the fields of the first version, so leaving them out does not
        // disturb what stands before them.
        since(Rvf::PictureNamesVersion, [&] {
            m_out.text(picture.fileName);
            m_out.text(picture.altText);
        });
    }

    void control(const RichControl &control)
    {
        // A control without an object is written with a stream of size 0, under the class name and
        // with the measures kept in the item.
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
        // The last number is the length of the cell list, which need not be rows times columns;
        // each cell names its own row and column.
        m_out.numbers({ table.rows, table.columns, p.bestWidth, p.borderWidth, p.cellBorderWidth, p.cellPadding,
            p.cellVSpacing, p.cellHSpacing, p.borderVSpacing, p.borderHSpacing, color(p.color), color(p.borderColor),
            color(p.cellBorderColor), int(p.background.style), p.background.picture.size(),
            qint64(table.cells.size()) });
        m_out.text(p.background.pictureClass);
        m_out.bytes(p.background.picture);
        since(Rvf::TableBordersVersion, [&] {
            m_out.numbers({ int(p.borderStyle), int(p.cellBorderStyle), color(p.borderLightColor),
                color(p.cellBorderLightColor) });
        });
        QList<int> heights = p.rowBestHeights;
        // Gives exactly one height per row: three rows with the single height 20 write "20 0 0",
        // and surplus heights are cut off. The copy leaves the table's properties unchanged.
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
        // The last number counts the cell's direct records. A table among them is one record,
        // written by recursion through record(), body() and table().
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
    std::vector<LaterPart> *m_laterParts = nullptr;
    // Bytes already handed out by take(), added to buffer positions to get offsets in the body.
    qint64 m_taken = 0;
};

bool writeAll(QIODevice &device, QByteArrayView bytes)
{
    // A partial write counts as a failure, as does the -1 of an error; nothing is retried.
    return device.write(bytes.data(), bytes.size()) == bytes.size();
}

// The body copied to the device without the parts of versions later than the content's.
bool copyBody(QIODevice &body, const std::vector<LaterPart> &laterParts, int version, QIODevice &device)
{
    // The body must stand at its start when this is called, because `at` only mirrors its
    // position.
    qint64 at = 0;
    const auto copyTo = [&](qint64 end) {
        while (at < end) {
            const QByteArray chunk = body.read(qMin(BodyChunk, end - at));
            // An empty read before the end is a failure; without this test the loop would not end.
            if (chunk.isEmpty() || !writeAll(device, chunk))
                return false;
            at += chunk.size();
        }
        return true;
    };
    for (const LaterPart &part : laterParts) {
        // A part the version does hold is not copied on its own but goes along with the next
        // stretch.
        if (part.version <= version)
            continue;
        if (!copyTo(part.offset))
            return false;
        // For an unwanted part of 10 bytes at 40 in a body of 100, bytes 0 to 39 are copied, then
        // 50 to 99.
        at = part.offset + part.length;
        if (!body.seek(at))
            return false;
    }
    return copyTo(body.size());
}

} // namespace

QByteArray RvfWriter::write(const RichContent &content)
{
    // Without steps compose() has no way to return nothing, so the result can be dereferenced
    // unchecked.
    return *RvfComposer().compose(content);
}

std::optional<QByteArray> RvfWriter::write(const RichContent &content, RichWorkSteps &steps)
{
    return RvfComposer(&steps).compose(content);
}

bool RvfWriter::write(const RichItemSource &source, QIODevice &device)
{
    // The head names the styles and counts the records of everything, and the version depends on all of it: the
    // records wait in a file of their own, in the last version's form, until they are all written.
    QTemporaryFile body;
    if (!body.open())
        return false;
    std::vector<LaterPart> laterParts;
    RvfComposer composer;
    composer.noteLaterParts(laterParts);
    Survey found;
    int recordCount = 0;
    bool written = true;
    source.forEachPiece([&](const RichContentItems &items) {
        composer.survey(items, found);
        recordCount += RvfComposer::recordCount(items);
        composer.records(items);
        // Taken even after a failed write, so that the buffer does not grow over the remaining
        // pieces.
        const QByteArray bytes = composer.take();
        written = written && writeAll(body, bytes);
    });
    const RichPage page = source.page();
    const int version = found.version(page);
    RvfComposer head;
    head.setVersion(version);
    head.head(source.sheet(), source.background(), page, recordCount);
    // The body stands at its end after the writing and must be rewound. A failure of the temporary
    // file up to here leaves the device untouched; a later one may leave part of the form on it.
    return written && body.seek(0) && writeAll(device, head.take()) && copyBody(body, laterParts, version, device);
}
