// The outline tree export: the four formats, written line by line in the ANSI code page.
#include "document/outlinetreeexport.h"

#include "document/ansihtml.h"
#include "document/exportfile.h"
#include "document/exportnames.h"
#include "document/outlinedocument.h"
#include "platform/graphics/color.h"
#include "platform/graphics/jpegcodec.h"
#include "platform/io/cp1252.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <set>

namespace {

// Renders the outline's node tree as plain text, HTML or help contents and saves it with the
// pictures the HTML refers to. The text is a format-dependent head, one piece per node in tree
// order, then the closing of what the head opened. Saving encodes and writes it, adds background
// and icon files for the HTML formats, and ends with the frameset page. Markup and picture files
// are tied together only by building the same names under the same conditions.
constexpr QLatin1String LineEnd("\r\n");
constexpr QLatin1String Html401Declaration("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                           "\"http://www.w3.org/TR/html4/loose.dtd\">");
constexpr QLatin1String GeneratorLine("<meta name=\"GENERATOR\" content=\"Zarn Quillbox Pro 4.3\">");
// These pieces fit around a pair of div elements: RowStart opens no div, CellChange closes one and
// opens another in the next cell, and TableEnd expects that one to be closed already.
constexpr QLatin1String RowStart("<table border=0 cellpadding=0 cellspacing=0><tr><td valign=\"middle\" nowrap>");
constexpr QLatin1String CellChange("</div></td><td valign=\"middle\" nowrap><div>");
constexpr QLatin1String TableEnd("</td></tr></table>");
constexpr int JpegQuality = 90;

QString ColorToHtmlHex(TColor color)
{
    const TColor rgb = colorToRgb(color);
    // Each channel is padded to two hex digits, so red 255, green 128, blue 0 gives #ff8000;
    // unpadded, a small value would shift the channels after it.
    return QStringLiteral("#%1%2%3")
        .arg(colorRed(rgb), 2, 16, QLatin1Char('0'))
        .arg(colorGreen(rgb), 2, 16, QLatin1Char('0'))
        .arg(colorBlue(rgb), 2, 16, QLatin1Char('0'));
}

QString RepeatText(const QString &text, int count)
{
    // Callers pass level - 1, which is -1 for a top-level node; the guard turns that into an empty
    // string.
    return count > 0 ? text.repeated(count) : QString();
}

// Decides which items get a link, both in the HTML rows and in the help contents' Local parameter.
bool isLinked(int32_t kind)
{
    return kind == ItemKind::Note || kind == ItemKind::Image || kind == ItemKind::Painting || kind == ItemKind::Drawing;
}

QString line(const QString &text)
{
    return text + LineEnd;
}

} // namespace

// The document is held by reference and read when a method runs, so it must outlive this object.
TOutlineTreeExport::TOutlineTreeExport(const TOutlineDocument &document, TTreeExportRequest request)
    : m_document(document)
    , m_request(std::move(request))
{
}

QString TOutlineTreeExport::folder() const
{
    return QFileInfo(m_request.chosenFileName).absolutePath();
}

QString TOutlineTreeExport::baseName() const
{
    // Only the last extension is dropped: plan.v2.html gives plan.v2.
    return QFileInfo(m_request.chosenFileName).completeBaseName();
}

bool TOutlineTreeExport::isHtml() const
{
    return m_request.format == TTreeExportFormat::Html || m_request.format == TTreeExportFormat::HtmlFrameSet;
}

QString TOutlineTreeExport::targetFileName() const
{
    // The formats are numbered from 1 in the order of this array, hence the - 1 below:
    // HelpContents is 4 and picks entry 3, .hhc.
    static const QString extensions[]
        = { QStringLiteral(".txt"), QStringLiteral(".html"), QStringLiteral(".html"), QStringLiteral(".hhc") };
    return folder() + QLatin1Char('/') + baseName() + extensions[static_cast<int>(m_request.format) - 1];
}

QString TOutlineTreeExport::framesetOutlineFileName() const
{
    return folder() + QLatin1Char('/') + baseName() + QStringLiteral("_outline.html");
}

// Leaves elements open for outlineText to close: body and html in all markup formats, and in HTML
// also an outer table whose single cell holds the item rows.
QString TOutlineTreeExport::headText() const
{
    if (m_request.format == TTreeExportFormat::HelpContents)
        return line(QStringLiteral("<!doctype html public \"-//IETF//DTD HTML//EN\">")) + line(QStringLiteral("<html>"))
            + line(QStringLiteral("<head>")) + line(GeneratorLine) + line(QStringLiteral("</head><body>"))
            + line(QStringLiteral("<object type=\"text/site properties\">"))
            + line(QStringLiteral("\t<param name=\"Window Styles\" value=\"0x801025\">"))
            + line(QStringLiteral("</object>"));
    if (!isHtml())
        return QString();
    QString body = QStringLiteral("<body bgcolor=\"%1\"").arg(ColorToHtmlHex(m_document.outlineFont.BackColor));
    // writePictures tests the same condition before writing background.jpg; change both together.
    if (m_request.showBackgroundPicture && !m_document.backgroundPicture.isEmpty())
        body += QStringLiteral(" background=\"background.jpg\"");
    return line(Html401Declaration) + line(QStringLiteral("<html>")) + line(QStringLiteral("<head>"))
        + line(QStringLiteral("<title>") + AnsiHtml::Escaped(baseName()) + QStringLiteral("</title>"))
        + line(GeneratorLine) + line(QStringLiteral("</head>")) + line(body + QLatin1Char('>'))
        + line(QStringLiteral("<table border=0 cellpadding=0 cellspacing=0><tr valign=top><td nowrap>"));
}

// The name must match the one writePictures builds, extension included. The tag fixes the
// displayed size, whatever size the icon file has.
QString TOutlineTreeExport::iconTag(int imageIndex) const
{
    const QString extension = m_request.picturesAsJpeg ? QStringLiteral(".jpg") : QStringLiteral(".png");
    return QStringLiteral("<img src=\"treeicon_%1%2\" border=\"0\" width=\"16\" height=\"16\" hspace=\"2\" />")
        .arg(imageIndex)
        .arg(extension);
}

// Each item becomes a table of its own with two cells, icon and name. Depth is shown by
// non-breaking spaces before the icon: level 2 gives four of them.
QString TOutlineTreeExport::itemLine(const TOutlineItem &item, int level) const
{
    const bool linked = isLinked(item.Kind);
    QString text = RowStart + QStringLiteral("<div>") + RepeatText(QStringLiteral("&nbsp;&nbsp;"), level);
    // A notebook gets an icon tag even with a negative index; writePictures collects the indexes
    // by the same test, so tag and file stay paired.
    if (item.Kind == ItemKind::Notebook || item.ImageIndex >= 0)
        text += iconTag(item.ImageIndex);
    text += CellChange;
    if (linked)
        text += QStringLiteral("<a href=\"%1\" target=\"right\">")
                    .arg(AnsiHtml::Escaped(ExportNames::ItemFileName(item, QStringLiteral(".html"))));
    const TColor color = static_cast<TColor>(item.FontColor) == clNone
        ? static_cast<TColor>(m_document.outlineFont.FontColor)
        : static_cast<TColor>(item.FontColor);
    const QString face = item.FontName.isEmpty() ? m_document.outlineFont.Name : item.FontName;
    text += QStringLiteral("<font size=\"2\" color=\"%1\" face=\"%2\">")
                .arg(ColorToHtmlHex(color), AnsiHtml::Escaped(face));
    const std::pair<bool, QLatin1String> styles[]
        = { { item.Bold != 0, QLatin1String("b") }, { item.Italic != 0, QLatin1String("i") },
              { item.Underline != 0, QLatin1String("u") }, { item.StrikeOut != 0, QLatin1String("s") } };
    for (const auto &[set, tag] : styles)
        if (set)
            text += QStringLiteral("<%1>").arg(tag);
    text += AnsiHtml::Escaped(item.Name);
    // Closing in reverse order keeps the elements nested: a bold, underlined item opens b then u,
    // and closes u then b.
    for (auto style = std::rbegin(styles); style != std::rend(styles); ++style)
        if (style->first)
            text += QStringLiteral("</%1>").arg(style->second);
    text += QStringLiteral("</font>");
    if (linked)
        text += QStringLiteral("</a>");
    return line(text + QStringLiteral("</div>") + TableEnd);
}

// The li element is left unclosed, which HTML allows. The name goes through CleanName before
// escaping, whereas the HTML rows escape the name as it is.
QString TOutlineTreeExport::helpContentsItem(const TOutlineItem &item, const QString &indent) const
{
    QString text = line(indent + QStringLiteral("<li><object type=\"text/sitemap\">"))
        + line(indent
            + QStringLiteral("    <param name=\"Name\" value=\"%1\">")
                  .arg(AnsiHtml::Escaped(ExportNames::CleanName(item.Name))));
    if (isLinked(item.Kind))
        text += line(indent
            + QStringLiteral("    <param name=\"Local\" value=\"%1\">")
                  .arg(AnsiHtml::Escaped(ExportNames::ItemFileName(item, QStringLiteral(".html")))));
    return text + line(indent + QStringLiteral("    </object>"));
}

QString TOutlineTreeExport::outlineText() const
{
    const bool helpContents = m_request.format == TTreeExportFormat::HelpContents;
    const QString indentUnit = isHtml() ? QStringLiteral("&nbsp;&nbsp;") : QStringLiteral("\t");
    QString text = headText();
    // Starting at -1 makes the first node, at level 0, a step deeper that opens the outermost
    // list. An empty outline leaves it at -1, and the closing loop after the walk does nothing.
    int previousLevel = -1;
    m_document.root().forEachDescendant([&](const TOutlineNode &node, int32_t level) {
        const TOutlineItem &item = node.item;
        const QString indent = RepeatText(indentUnit, level);
        if (helpContents) {
            // After each item, level + 1 lists are open. Going back up closes the lists from the
            // old level to the new one inclusive, then opens a fresh list there: from 2 to 0
            // writes three closing tags and one opening tag, leaving one list open.
            if (level < previousLevel) {
                for (int i = previousLevel; i >= level; --i)
                    text += line(RepeatText(indentUnit, i) + QStringLiteral("</ul>"));
                text += line(RepeatText(indentUnit, level - 1) + QStringLiteral("<ul>"));
            } else if (level > previousLevel) {
                // Parents are visited before their children, so the level rises by at most one per
                // step and a single opening tag is enough.
                text += line(RepeatText(indentUnit, level - 1) + QStringLiteral("<ul>"));
            }
            previousLevel = level;
            text += helpContentsItem(item, indent);
        } else if (isHtml()) {
            text += itemLine(item, level);
        } else {
            text += line(indent + item.Name);
        }
    });
    if (helpContents)
        for (int i = previousLevel; i >= 0; --i)
            text += line(RepeatText(indentUnit, i) + QStringLiteral("</ul>"));
    // Ends the outer table opened by headText.
    if (isHtml())
        text += line(TableEnd);
    if (m_request.format != TTreeExportFormat::Text)
        text += line(QStringLiteral("</body></html>"));
    return text;
}

// The left frame loads the page named by framesetOutlineFileName, so the two endings must agree.
// The right frame starts without a source and is filled by the item links, which target it by
// name.
QString TOutlineTreeExport::framesetText() const
{
    const QString base = AnsiHtml::Escaped(baseName());
    return line(Html401Declaration)
        + line(
            QStringLiteral("<html><head><META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=ISO-8859-1\">"))
        + line(QStringLiteral("<title>") + base + QStringLiteral("</title>")) + line(GeneratorLine)
        + line(QStringLiteral("</head>")) + line(QStringLiteral("<frameset cols=200,* frameborder=1 framespacing=3>"))
        + line(QStringLiteral("<frame scrolling=yes frameborder=1 framespacing=4 marginheight=4 marginwidth=4 "
                              "name=left src=\"%1_outline.html\">")
                   .arg(base))
        + line(QStringLiteral("<frame frameborder=1 framespacing=3 name=right>")) + line(QStringLiteral("</frameset>"))
        + line(QStringLiteral("<noframes>"))
        + line(QStringLiteral("<center>Your browser does not support frames.</center>"))
        + line(QStringLiteral("</noframes>")) + line(QStringLiteral("</html>"));
}

QByteArray TOutlineTreeExport::encoded(const QString &text) const
{
    // Only markup can carry numeric references for characters outside the code page, so help
    // contents goes through the same encoder as HTML.
    return m_request.format == TTreeExportFormat::Text ? Cp1252::encode(text) : AnsiHtml::Encoded(text);
}

std::optional<QString> TOutlineTreeExport::writePictures() const
{
    const QString base = folder() + QLatin1Char('/');
    if (m_request.showBackgroundPicture && !m_document.backgroundPicture.isEmpty()) {
        const std::optional<QByteArray> jpeg
            = JpegCodec::encode(QImage::fromData(m_document.backgroundPicture), JpegQuality, false);
        if (jpeg)
            if (auto error = ExportFile::Write(base + QStringLiteral("background.jpg"), *jpeg))
                return error;
    }
    // Nodes may share an index; the set makes each icon file be written once.
    std::set<int> indexes;
    m_document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) {
        if (node.item.Kind == ItemKind::Notebook || node.item.ImageIndex >= 0)
            indexes.insert(node.item.ImageIndex);
    });
    const QColor background = colorToQColor(m_document.outlineFont.BackColor);
    for (const int index : indexes) {
        const QImage icon = m_request.iconOf ? m_request.iconOf(index) : QImage();
        QImage picture(icon.isNull() ? QSize(16, 16) : icon.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled first. JPEG has no transparency, so
        // the outline's background colour goes behind the icon. With no icon the result is a blank
        // 16 by 16 picture.
        picture.fill(m_request.picturesAsJpeg ? background : QColor(Qt::transparent));
        // The temporary painter is destroyed at the end of this statement, so painting is finished
        // before the picture is encoded.
        QPainter(&picture).drawImage(0, 0, icon);
        QByteArray bytes;
        if (m_request.picturesAsJpeg) {
            bytes = JpegCodec::encode(picture, JpegQuality, false).value_or(QByteArray());
        } else {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
        const QString name = QStringLiteral("treeicon_%1%2")
                                 .arg(index)
                                 .arg(m_request.picturesAsJpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
        if (auto error = ExportFile::Write(base + name, bytes))
            return error;
    }
    return std::nullopt;
}

TTreeExportResult TOutlineTreeExport::write() const
{
    if (!QFileInfo(folder()).isDir())
        return {};
    const bool frameset = m_request.format == TTreeExportFormat::HtmlFrameSet;
    const QString outlineFile = frameset ? framesetOutlineFileName() : targetFileName();
    // The first failure ends the export with its error and written false; files already written
    // stay on disk.
    if (auto error = ExportFile::Write(outlineFile, encoded(outlineText())))
        return { false, error };
    if (isHtml())
        if (auto error = writePictures())
            return { false, error };
    if (frameset)
        if (auto error = ExportFile::Write(targetFileName(), encoded(framesetText())))
            return { false, error };
    return { true, std::nullopt };
}
