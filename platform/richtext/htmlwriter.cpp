// HtmlWriter: paragraphs, runs, objects and tables as HTML 4 with inline formatting or a style sheet.
#include "htmlwriter.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richexportsource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds an HTML page from a rich text source and sends it to a device in pieces. HtmlOutput holds
// the state of one page: page() writes the head, takes the content piece by piece through
// writeList(), and closes the body. writeList() splits items into tables, rules and paragraphs,
// and table cells call it again for their own content. Text gathers in m_body and flush() passes
// it on, so finished output cannot be altered later. Styles appear either as numbered classes or
// as inline declarations, and pictures are saved as separate files while their tags are built.
constexpr QLatin1String DocType("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
constexpr QLatin1String LineEnd("\r\n");
// Characters of the page held before they go to the device.
constexpr qsizetype FlushSize = 1 << 16;

// Replaces <, >, & and the double quote, so the result fits both between tags and inside the
// double-quoted attributes used here.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString colorText(TColor color)
{
    // HexRgb gives "#rrggbb" and leaves out any alpha part.
    return colorToQColor(color).name(QColor::HexRgb);
}

QString alignmentName(RichAlignment alignment)
{
    switch (alignment) {
    case RichAlignment::Right:
        return QStringLiteral("right");
    case RichAlignment::Center:
        return QStringLiteral("center");
    case RichAlignment::Justify:
        return QStringLiteral("justify");
    case RichAlignment::Left:
        break;
    }
    return QStringLiteral("left");
}

// The CSS declarations of a text style.
QString textCss(const TFontInfo &font)
{
    QString css = QStringLiteral("font-family: '%1'; font-size: %2pt; color: %3;")
                      .arg(font.FontName, QString::number(font.Size), colorText(font.Color));
    if (font.BackColor != clNone)
        css += QStringLiteral(" background-color: %1;").arg(colorText(font.BackColor));
    if (font.bold())
        css += QStringLiteral(" font-weight: bold;");
    if (font.italic())
        css += QStringLiteral(" font-style: italic;");
    // The lines share one property, and a second text-decoration would override the first.
    // Underline with strike-out therefore gives "text-decoration: underline line-through;".
    QStringList lines;
    if (font.underline())
        lines << QStringLiteral("underline");
    if (font.strikeOut())
        lines << QStringLiteral("line-through");
    if (font.StyleEx & RichFontEffect::Overline)
        lines << QStringLiteral("overline");
    if (!lines.isEmpty())
        css += QStringLiteral(" text-decoration: %1;").arg(lines.join(QLatin1Char(' ')));
    if (font.StyleEx & RichFontEffect::AllCaps)
        css += QStringLiteral(" text-transform: uppercase;");
    // Only the direction is kept: shifts of 20 and 60 both become "super", and a negative one
    // becomes "sub".
    if (font.VShift != 0)
        css += font.VShift > 0 ? QStringLiteral(" vertical-align: super;") : QStringLiteral(" vertical-align: sub;");
    return css;
}

// The CSS declarations of a paragraph style.
QString paragraphCss(const TParaInfo &para)
{
    QStringList css;
    if (para.Alignment != RichAlignment::Left)
        css << QStringLiteral("text-align: %1;").arg(alignmentName(para.Alignment));
    const std::pair<const char *, int> lengths[] = { { "text-indent", para.FirstIndent },
        { "margin-left", para.LeftIndent }, { "margin-right", para.RightIndent }, { "margin-top", para.SpaceBefore },
        { "margin-bottom", para.SpaceAfter } };
    for (const auto &[property, pixels] : lengths) {
        if (pixels != 0)
            css << QStringLiteral("%1: %2px;").arg(QLatin1String(property)).arg(pixels);
    }
    if (para.BackgroundColor != clNone)
        css << QStringLiteral("background-color: %1;").arg(colorText(para.BackgroundColor));
    // Both a style and a positive width are needed; with either missing, the sides are ignored.
    if (para.BorderStyle != 0 && para.BorderWidth > 0) {
        // Indexed by BorderStyle, clamped to 0 to 4: a style of 7 is drawn as "dashed" and a
        // negative one as "solid".
        static const char *const styles[] = { "solid", "solid", "double", "dotted", "dashed" };
        const QString border
            = QStringLiteral("%1px %2 %3")
                  .arg(para.BorderWidth)
                  .arg(QLatin1String(styles[qBound(0, para.BorderStyle, 4)]), colorText(para.BorderColor));
        const std::pair<int, const char *> sides[] = { { RichBorderSide::Left, "left" }, { RichBorderSide::Top, "top" },
            { RichBorderSide::Right, "right" }, { RichBorderSide::Bottom, "bottom" } };
        // Each side has its own bit and its own declaration, so a paragraph can have a line on the
        // left only.
        for (const auto &[side, name] : sides) {
            if (para.BorderSides & side)
                css << QStringLiteral("border-%1: %2;").arg(QLatin1String(name), border);
        }
    }
    return css.join(QLatin1Char(' '));
}

// File extension and bytes of a picture as it is written: its own bytes when browsers show them, else PNG.
std::pair<QString, QByteArray> pictureFile(const RichObject *object, const QImage &image)
{
    if (object && (object->kind == RichItemKind::Picture || object->kind == RichItemKind::HotPicture)) {
        // The leading bytes decide the format, not a stored name or type. Bytes that match are
        // written unchanged, which avoids encoding the picture again.
        const QByteArray &bytes = object->picture.bytes;
        if (bytes.startsWith("\x89PNG"))
            return { QStringLiteral("png"), bytes };
        if (bytes.startsWith("\xFF\xD8"))
            return { QStringLiteral("jpg"), bytes };
        if (bytes.startsWith("GIF8"))
            return { QStringLiteral("gif"), bytes };
    }
    // With neither usable bytes nor an image, both parts of the pair are empty, and savedPicture()
    // checks for that.
    if (image.isNull())
        return {};
    return { QStringLiteral("png"), RichItemSource::pngBytes(image) };
}

class HtmlOutput
{
public:
    // The source, its sheet and the options are held by reference and must outlive this object.
    HtmlOutput(const RichItemSource &source, const HtmlWriteOptions &options)
        : m_source(source)
        , m_sheet(source.sheet())
        , m_options(options)
        , m_pictureNumbers(options.pictureNumbers)
    {
    }

    // Writes the page to the device, the body in pieces as it grows; false when the device fails.
    bool page(QIODevice &device)
    {
        m_device = &device;
        QString head = DocType + LineEnd + QStringLiteral("<html><head><title>") + escaped(m_options.title)
            + QStringLiteral("</title>") + LineEnd
            + QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") + LineEnd
            + extra(HtmlArea::Head);
        if (m_options.styleSheet)
            head += styleSheet(m_source.wholeSheet());
        m_body = head + QStringLiteral("</head>") + LineEnd
            + QStringLiteral("<body bgcolor=\"%1\"%2>").arg(m_options.background.name(), marginAttributes()) + LineEnd
            + extra(HtmlArea::BodyStart);
        // writeList() flushes as it goes, so on a large document m_body stays a buffer and does
        // not grow to hold the whole page.
        m_source.forEachPiece([this](const RichContentItems &items) { writeList(items); });
        m_body += extra(HtmlArea::BodyEnd) + QStringLiteral("</body></html>") + LineEnd;
        // Sends what is left below FlushSize; without it the end of the page would be lost.
        flush();
        return m_written;
    }

    const QStringList &errors() const { return m_errors; }

    // The margin attributes an HTML page's body is read back with.
    QString marginAttributes() const
    {
        if (!m_options.margins)
            return QString();
        const QMargins &margins = *m_options.margins;
        return QStringLiteral(" leftmargin=\"%1\" topmargin=\"%2\" rightmargin=\"%3\" bottommargin=\"%4\"")
            .arg(margins.left())
            .arg(margins.top())
            .arg(margins.right())
            .arg(margins.bottom());
    }

private:
    QString extra(HtmlArea area) const
    {
        // The hook is optional. Its text goes into the page as it is, without escaping, so it may
        // contain tags.
        if (!m_options.extraHtml)
            return QString();
        const QString text = m_options.extraHtml(area);
        return text.isEmpty() ? text : text + LineEnd;
    }

    static QString styleSheet(const RVStyle &sheet)
    {
        // The HTML comment around the rules keeps browsers that do not know the style element from
        // showing them as text.
        QString css = QStringLiteral("<style type=\"text/css\"><!--") + LineEnd;
        // The number in the class name is the index in the sheet; styled() and writeParagraph()
        // refer to the same numbers.
        for (int index = 0; index < sheet.TextStyles.size(); ++index)
            css += QStringLiteral(".rvts%1 { %2 }").arg(index).arg(textCss(sheet.TextStyles[index])) + LineEnd;
        for (int index = 0; index < sheet.ParaStyles.size(); ++index)
            css += QStringLiteral(".rvps%1 { %2 }").arg(index).arg(paragraphCss(sheet.ParaStyles[index])) + LineEnd;
        return css + QStringLiteral("--></style>") + LineEnd;
    }

    // --- paragraphs ---

    void writeList(const RichContentItems &items)
    {
        size_t index = 0;
        while (index < items.size()) {
            // The end must lie beyond index, or this loop would not advance. The first item of the
            // range decides how the range is written.
            const size_t end = RichItemSource::paragraphEnd(items, index);
            if (items[index].kind == RichItemKind::Table)
                writeTable(*items[index].table);
            else if (items[index].kind == RichItemKind::Break && end == index + 1)
                writeBreak(*items[index].object);
            else
                writeParagraph(items, index, end);
            index = end;
            // This also runs inside table cells, so a flush can come while a table is still open.
            // Code that adds to m_body must not count on finding earlier text there.
            if (m_body.size() >= FlushSize)
                flush();
        }
    }

    void flush()
    {
        const QByteArray bytes = m_body.toUtf8();
        // Once a write fails or falls short, m_written stays false and the device gets nothing
        // more. The page is still built to its end, so pictures go on being saved.
        m_written = m_written && m_device->write(bytes) == bytes.size();
        m_body.clear();
    }

    void writeParagraph(const RichContentItems &items, size_t begin, size_t end)
    {
        // The first item gives the style for the whole paragraph.
        const int paraNo = m_sheet.validParaStyle(items[begin].paraNo);
        if (m_options.styleSheet)
            m_body += QStringLiteral("<p class=rvps%1>").arg(paraNo);
        else if (const QString &css = paragraphStyleCss(paraNo); !css.isEmpty())
            m_body += QStringLiteral("<p style=\"%1\">").arg(css);
        else
            m_body += QStringLiteral("<p>");
        bool empty = true;
        for (size_t index = begin; index < end; ++index) {
            // Called once for each item, as it may save a picture file and use up a picture
            // number.
            const QString item = itemHtml(items[index]);
            empty = empty && item.isEmpty();
            m_body += item;
        }
        // Browsers collapse an empty p element, so a blank line needs a character. The test is on
        // the HTML produced: a paragraph whose only picture could not be saved counts as empty,
        // one with an anchor does not.
        if (empty)
            m_body += QStringLiteral("&nbsp;");
        m_body += QStringLiteral("</p>") + LineEnd;
    }

    void writeBreak(const RichObject &object)
    {
        const RichBreak &line = object.lineBreak;
        // A width of 0 or less is drawn as 1.
        m_body
            += QStringLiteral("<hr noshade size=%1 color=\"%2\">").arg(qMax(1, line.width)).arg(colorText(line.color))
            + LineEnd;
    }

    // --- items ---

    QString styled(int styleNo, const QString &html)
    {
        // The content is put in last, so a "%1" in the document's text is not taken for a
        // placeholder. The inline form below fills both places in one pass for the same reason.
        if (m_options.styleSheet)
            return QStringLiteral("<span class=rvts%1>%2</span>").arg(m_sheet.validTextStyle(styleNo)).arg(html);
        return QStringLiteral("<span style=\"%1\">%2</span>").arg(textStyleCss(m_sheet.validTextStyle(styleNo)), html);
    }

    // The declarations of each style, made once per page.
    const QString &textStyleCss(int styleNo)
    {
        return cachedCss(m_textCss, styleNo, [&] { return textCss(m_sheet.TextStyles[styleNo]); });
    }

    const QString &paragraphStyleCss(int paraNo)
    {
        return cachedCss(m_paragraphCss, paraNo, [&] { return paragraphCss(m_sheet.ParaStyles[paraNo]); });
    }

    // The number is an index and must not be negative. The returned reference points into the
    // cache and can become invalid when a higher number makes it grow, so callers use it at once.
    static const QString &cachedCss(
        std::vector<std::optional<QString>> &cache, int number, const std::function<QString()> &make)
    {
        if (size_t(number) >= cache.size())
            cache.resize(size_t(number) + 1);
        std::optional<QString> &css = cache[size_t(number)];
        // Made is told apart from empty: a paragraph style with no declarations caches an empty
        // text and is not worked out again.
        if (!css)
            css = make();
        return *css;
    }

    QString itemHtml(const RichContentItem &item)
    {
        QString html;
        // The anchor comes before the item and outside its link, and it is written even when the
        // item itself yields nothing.
        if (item.checkpoint && m_options.checkpointAnchors)
            html += QStringLiteral("<a name=\"%1\"></a>").arg(escaped(item.checkpoint->name));
        const QString body = itemBody(item);
        // An item without output gets no link, so a picture that could not be saved leaves no
        // empty a element.
        if (m_source.isLink(item) && !body.isEmpty())
            return html + QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped(linkTarget(item)), body);
        return html + body;
    }

    QString linkTarget(const RichContentItem &item) const
    {
        if (m_options.hyperlinkTarget)
            return m_options.hyperlinkTarget(item.tag, item);
        // A text link without a tag uses its own trimmed text as the target. For other kinds, an
        // empty tag stays empty.
        return item.tag.isEmpty() && item.kind == RichItemKind::Text ? item.text.trimmed() : item.tag;
    }

    QString itemBody(const RichContentItem &item)
    {
        switch (item.kind) {
        case RichItemKind::Text:
            return item.text.isEmpty() ? QString() : styled(item.styleNo, escaped(item.text));
        case RichItemKind::Tab:
            // HTML collapses ordinary white space, so a tab becomes four non-breaking spaces in
            // the tab's own style.
            return styled(item.object->tabStyle, QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
        case RichItemKind::ListMarker:
            return escaped(m_source.markerText(item.object)) + QStringLiteral("&nbsp;");
        case RichItemKind::Break:
            return QStringLiteral("<hr>");
        // Neither has a body here: the checkpoint's anchor comes from itemHtml(), and writeList()
        // handles a table that starts a range.
        case RichItemKind::Checkpoint:
        case RichItemKind::Table:
            return QString();
        default:
            return pictureHtml(item);
        }
    }

    QString pictureHtml(const RichContentItem &item)
    {
        const RichObject &object = *item.object;
        // The location starts empty; savedPicture() fills in the proposed file name before the
        // hook sees the picture.
        HtmlPicture picture { &object, object.kind, m_source.objectImage(object), m_options.pictureFolder,
            m_options.background, QString() };
        if (picture.image.isNull() && object.picture.bytes.isEmpty())
            return QString();
        const std::optional<QString> location = savedPicture(picture);
        if (!location)
            return QString();
        QString html = QStringLiteral("<img src=\"%1\" alt=\"\"").arg(escaped(*location));
        // The size stored with a picture wins only when both sides are positive. For an image of
        // 200 by 100, a stored 80 by 40 gives width=80 height=40, while 80 by 0 leaves 200 by 100.
        QSize size = picture.image.size();
        if (object.kind == RichItemKind::Picture || object.kind == RichItemKind::HotPicture) {
            if (object.picture.width > 0 && object.picture.height > 0)
                size = QSize(object.picture.width, object.picture.height);
        }
        // A picture with bytes but no decoded image has size 0 by 0 here, and the attributes are
        // left out so the browser uses the file's own size.
        if (m_options.pictureSizes && size.isValid() && !size.isEmpty())
            html += QStringLiteral(" width=%1 height=%2").arg(size.width()).arg(size.height());
        if (m_options.noLinkedPictureBorders && m_source.isLink(item))
            html += QStringLiteral(" border=0");
        return html + QStringLiteral(">");
    }

    // The location of the picture's file: the hook's, or the one the writer saved it under.
    std::optional<QString> savedPicture(HtmlPicture &picture)
    {
        // With neither a folder nor a hook there is nowhere to put the file. Returning here leaves
        // the picture out without using up a number.
        if (m_options.pictureFolder.isEmpty() && !m_options.savePicture)
            return std::nullopt;
        const auto [extension, bytes] = pictureFile(picture.object, picture.image);
        // The name is chosen before the hook runs, so the number is used up whether or not the
        // hook keeps the name. A picture without bytes of its own still gets a name ending in png.
        picture.location = nextPictureName(extension.isEmpty() ? QStringLiteral("png") : extension);
        // The hook goes first; when it returns no location, the writer saves the file itself if it
        // has a folder and bytes.
        if (m_options.savePicture) {
            if (std::optional<QString> location = m_options.savePicture(picture))
                return location;
        }
        if (m_options.pictureFolder.isEmpty() || bytes.isEmpty())
            return std::nullopt;
        QFile file(QDir(m_options.pictureFolder).filePath(picture.location));
        // A failed picture is reported in errors() and left out, but the page goes on; the result
        // of page() speaks only for the device.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            m_errors.append(
                QStringLiteral("Cannot write the picture %1.").arg(QDir::toNativeSeparators(file.fileName())));
            return std::nullopt;
        }
        return picture.location;
    }

    QString nextPictureName(const QString &extension)
    {
        // Numbers rise through the page across all extensions. With prefix "img" and img1.png and
        // img2.png in the folder, the first PNG becomes img3.png and a GIF after it is looked for
        // from 4 on. When overwriting, or without a folder, counting simply starts at 1.
        if (!m_options.overwritePictures && !m_options.pictureFolder.isEmpty()) {
            // Created on first need, unless the options brought an object that several pages
            // share.
            if (!m_pictureNumbers)
                m_pictureNumbers
                    = std::make_shared<HtmlPictureNumbers>(m_options.pictureFolder, m_options.picturePrefix);
            m_pictureNumber = m_pictureNumbers->firstFree(m_pictureNumber + 1, extension);
        } else {
            ++m_pictureNumber;
        }
        return QStringLiteral("%1%2.%3").arg(m_options.picturePrefix).arg(m_pictureNumber).arg(extension);
    }

    // --- tables ---

    void writeTable(const RichContentTable &table)
    {
        const RichTableProps &props = table.props;
        m_body += QStringLiteral("<table border=%1 cellpadding=%2 cellspacing=%3")
                      .arg(props.borderWidth)
                      .arg(props.cellPadding)
                      .arg(props.cellHSpacing);
        // A negative width is a percentage: -50 gives width="50%", while 300 gives width=300. With
        // 0 the attribute is left out.
        if (props.bestWidth > 0)
            m_body += QStringLiteral(" width=%1").arg(props.bestWidth);
        else if (props.bestWidth < 0)
            m_body += QStringLiteral(" width=\"%1%\"").arg(-props.bestWidth);
        if (props.color != clNone)
            m_body += QStringLiteral(" bgcolor=\"%1\"").arg(colorText(props.color));
        m_body += QStringLiteral(">") + LineEnd;
        int row = -1;
        for (const RichContentCell &cell : table.cells) {
            // A new row starts whenever the row number changes, so the cells of one row must
            // follow each other in the list.
            if (cell.row != row) {
                if (row >= 0)
                    m_body += QStringLiteral("</tr>") + LineEnd;
                m_body += QStringLiteral("<tr valign=top>") + LineEnd;
                row = cell.row;
            }
            writeCell(cell);
        }
        // A table without cells opened no row, so there is none to close.
        if (row >= 0)
            m_body += QStringLiteral("</tr>") + LineEnd;
        m_body += QStringLiteral("</table>") + LineEnd;
    }

    void writeCell(const RichContentCell &cell)
    {
        m_body += QStringLiteral("<td");
        if (cell.columnSpan > 1)
            m_body += QStringLiteral(" colspan=%1").arg(cell.columnSpan);
        if (cell.rowSpan > 1)
            m_body += QStringLiteral(" rowspan=%1").arg(cell.rowSpan);
        if (cell.props.bestWidth > 0)
            m_body += QStringLiteral(" width=%1").arg(cell.props.bestWidth);
        if (cell.props.color != clNone)
            m_body += QStringLiteral(" bgcolor=\"%1\"").arg(colorText(cell.props.color));
        // Top is not written because the row tag already sets it for its cells.
        if (cell.props.vAlign != RichCellVAlign::Top)
            m_body += cell.props.vAlign == RichCellVAlign::Middle ? QStringLiteral(" valign=middle")
                                                                  : QStringLiteral(" valign=bottom");
        m_body += QStringLiteral(">") + LineEnd;
        // A cell's content takes the same path as the body, so tables can be nested to any depth
        // the document has.
        writeList(cell.items);
        m_body += QStringLiteral("</td>") + LineEnd;
    }

    const RichItemSource &m_source;
    const RVStyle &m_sheet;
    const HtmlWriteOptions &m_options;
    std::shared_ptr<HtmlPictureNumbers> m_pictureNumbers;
    std::vector<std::optional<QString>> m_textCss;
    std::vector<std::optional<QString>> m_paragraphCss;
    QIODevice *m_device = nullptr;
    // Stays true until the first failed write and is not set back, so one object serves one page.
    bool m_written = true;
    QString m_body; // what is not yet written to the device
    QStringList m_errors;
    // The last number used on this page; 0 makes the first search start at 1.
    int m_pictureNumber = 0;
};

} // namespace

HtmlWriteResult HtmlWriter::write(const RichDocument &document, const HtmlWriteOptions &options)
{
    // The temporary source lives until this statement ends, which is long enough because the
    // result keeps no reference to it.
    return write(RichExportSource(document), options);
}

HtmlStreamResult HtmlWriter::write(const RichDocument &document, const HtmlWriteOptions &options, QIODevice &device)
{
    return write(RichExportSource(document), options, device);
}

HtmlWriteResult HtmlWriter::write(const RichItemSource &source, const HtmlWriteOptions &options)
{
    HtmlWriteResult result;
    // The buffer writes straight into result.html, so the streaming overload serves this one too.
    // Only its errors are taken over, not its written flag.
    QBuffer buffer(&result.html);
    buffer.open(QIODevice::WriteOnly);
    result.errors = write(source, options, buffer).errors;
    return result;
}

HtmlStreamResult HtmlWriter::write(const RichItemSource &source, const HtmlWriteOptions &options, QIODevice &device)
{
    HtmlOutput output(source, options);
    // The page has to be written before errors() is read, since the messages are collected on the
    // way.
    const bool written = output.page(device);
    return HtmlStreamResult { written, output.errors() };
}
