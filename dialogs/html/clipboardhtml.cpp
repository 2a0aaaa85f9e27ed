// TClipboardHtml: HTML on the clipboard in its header form ("Version:" and byte offsets), read and written.
#include "dialogs/html/clipboardhtml.h"

#include <QStringDecoder>
#include <limits>

namespace {

// Reads and writes clipboard blocks whose text header gives byte offsets into the HTML that
// follows. Reading finds four labelled numbers, checks their order and bounds, and only then cuts
// the bytes into the parts before, inside and after the fragment, which are decoded separately.
// Writing goes the other way: it picks the fragment's byte range and puts a header of fixed-width
// offsets in front. Offsets in the block count bytes, while the positions given to the caller
// count characters of the decoded text.
enum class Number { Found, Missing, NotANumber };

// The optional minus sign and decimal digits right after the label, searched for in the whole block.
Number numberAfter(const QByteArray &block, QByteArrayView label, qint64 *value)
{
    const qsizetype at = block.indexOf(label);
    if (at < 0)
        return Number::Missing;
    qsizetype position = at + label.size();
    const bool negative = position < block.size() && block[position] == '-';
    if (negative)
        ++position;
    qint64 result = 0;
    int digits = 0;
    while (position < block.size() && block[position] >= '0' && block[position] <= '9') {
        result = result * 10 + (block[position++] - '0');
        // Ten digits are as many as offsetText writes, and the limit keeps result well inside 64
        // bits; an eleventh digit refuses the number.
        if (++digits > 10)
            return Number::NotANumber;
    }
    // Ten digits can still exceed an int: 2147483647 passes, 2147483648 does not.
    if (digits == 0 || result > std::numeric_limits<int>::max())
        return Number::NotANumber;
    *value = negative ? -result : result;
    return Number::Found;
}

QString sourceUrlOf(const QByteArray &block)
{
    const qsizetype at = block.indexOf("SourceURL:");
    if (at < 0)
        return QString();
    // 10 is the length of "SourceURL:".
    const qsizetype start = at + 10;
    qsizetype end = start;
    while (end < block.size() && block[end] != '\r' && block[end] != '\n')
        ++end;
    return QString::fromUtf8(block.mid(start, end - start));
}

// What follows the last "/", ":" or "\" is the page's own name; the rest is its folder.
QString folderOf(QString url)
{
    // With no separator found this stays -1, so the text is cut to length 0. "docs/pages/one.html"
    // has its last separator at 10 and is cut to 11 characters, "docs/pages/".
    qsizetype last = -1;
    for (const QChar separator : { QChar(u'/'), QChar(u':'), QChar(u'\\') })
        last = qMax(last, url.lastIndexOf(separator));
    url.truncate(last + 1);
    return url;
}

// A piece that is not UTF-8 reads as empty.
QString decodedPiece(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError() has to be asked after it.
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QByteArray offsetText(qsizetype offset)
{
    // The fixed width keeps the header's length independent of the numbers: 105 becomes
    // 0000000105.
    return QByteArray::number(offset).rightJustified(10, '0');
}

} // namespace

TClipboardHtmlRead TClipboardHtml::read(const QByteArray &block)
{
    if (!block.startsWith("Version:"))
        return {};
    qint64 startHtml = 0;
    qint64 endHtml = 0;
    qint64 startFragment = 0;
    qint64 endFragment = 0;
    const Number numbers[] = { numberAfter(block, "StartHTML:", &startHtml), numberAfter(block, "EndHTML:", &endHtml),
        numberAfter(block, "StartFragment:", &startFragment), numberAfter(block, "EndFragment:", &endFragment) };
    // Missing labels are looked for first: a block that lacks one label gives no error even if
    // another label has no number.
    for (Number number : numbers) {
        if (number == Number::Missing)
            return {};
    }
    for (Number number : numbers) {
        if (number == Number::NotANumber)
            return { std::nullopt, QStringLiteral("The clipboard's HTML header has a label without a number.") };
    }
    // A negative offset, such as -1, says that no surrounding HTML is given; the fragment's own
    // limit takes its place and the part on that side is empty.
    if (startHtml < 0)
        startHtml = startFragment;
    if (endHtml < 0)
        endHtml = endFragment;
    // The slices below require this order and these bounds, since sliced() does not check its
    // arguments in a release build.
    if (startHtml < 0 || startHtml > startFragment || startFragment > endFragment || endFragment > endHtml
        || endHtml > block.size())
        return { std::nullopt, QStringLiteral("The clipboard's HTML header names parts outside its HTML.") };

    TClipboardHtml html;
    QString source = sourceUrlOf(block);
    if (source.startsWith(QLatin1String("file://"))) {
        source.remove(0, 7);
        html.fromLocalPage = true;
    }
    html.basePath = folderOf(source);
    const QByteArrayView bytes(block);
    const QString before = decodedPiece(bytes.sliced(startHtml, startFragment - startHtml));
    const QString fragment = decodedPiece(bytes.sliced(startFragment, endFragment - startFragment));
    const QString after = decodedPiece(bytes.sliced(endFragment, endHtml - endFragment));
    // Positions count from 0 and the end is inclusive: 5 characters before a fragment of 3 give 4
    // and 7. With nothing before the fragment the start is -1.
    html.fragmentStart = before.size() - 1;
    html.fragmentEnd = before.size() + fragment.size() - 1;
    html.html = before + fragment + after;
    return { html, QString() };
}

QByteArray TClipboardHtml::wrap(const QByteArray &utf8Html, const QString &sourceUrl)
{
    qsizetype fragmentStart = 0;
    qsizetype fragmentEnd = utf8Html.size();
    const qsizetype startComment = utf8Html.indexOf("<!--StartFragment-->");
    const qsizetype endComment = utf8Html.indexOf("<!--EndFragment-->");
    if (startComment >= 0 && endComment > startComment) {
        // 20 is the length of the start comment, so the fragment begins right after it.
        fragmentStart = startComment + 20;
        fragmentEnd = endComment;
    } else if (const qsizetype body = utf8Html.toLower().indexOf("<body"); body >= 0) {
        // A body tag that is never closed by ">" leaves an empty fragment at the end of the HTML.
        // Lowering the case keeps the byte count, so positions found in the lowered copy hold for
        // the original.
        const qsizetype bodyEnd = utf8Html.indexOf('>', body);
        fragmentStart = bodyEnd < 0 ? utf8Html.size() : bodyEnd + 1;
        const qsizetype closing = utf8Html.toLower().indexOf("</body", fragmentStart);
        fragmentEnd = closing < 0 ? utf8Html.size() : closing;
    }
    QByteArray source = sourceUrl.toUtf8();
    // The address takes up one header line; a line break inside it would end that line early.
    source.replace('\r', "").replace('\n', "");
    const auto header = [&](qsizetype start) {
        return "Version:0.9\r\nStartHTML:" + offsetText(start) + "\r\nEndHTML:" + offsetText(start + utf8Html.size())
            + "\r\nStartFragment:" + offsetText(start + fragmentStart)
            + "\r\nEndFragment:" + offsetText(start + fragmentEnd) + "\r\nSourceURL:" + source + "\r\n";
    };
    // The offsets count from the start of the block, header included, so the header is built once
    // with 0 just to measure it, then again with its real length as the start of the HTML.
    const qsizetype headerSize = header(0).size();
    return header(headerSize) + utf8Html;
}
