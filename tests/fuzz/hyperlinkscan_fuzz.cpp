// Fuzz target: splitting arbitrary text into addresses, and the hyperlink scan of a note made of that text. The
// parts must lie in order inside the text and be addresses, the scan must keep the text, and a second scan must
// find nothing left to change.
#include "core/links/linkkind.h"
#include "dialogs/html/hyperlinkscan.h"
#include "dialogs/html/urlrecognition.h"
#include "platform/richtext/richdocument.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

enum : int { Plain = 0, Link = 1 };

int styleOf(int, bool toHyperlink)
{
    return toHyperlink ? Link : Plain;
}

void checkParts(const QString &text, bool unicode, bool checkDomain)
{
    int end = 0;
    for (const UrlPart &part : FindUrlsInText(text, unicode, checkDomain)) {
        if (part.start < end || part.length <= 0 || part.start + part.length > text.size())
            std::abort();
        const QString address = text.mid(part.start, part.length);
        if (!(address.contains(u'.') && HasUrlPrefix(address, checkDomain)) && !HasEmailShape(address))
            std::abort();
        end = part.start + part.length;
    }
}

void checkFindUrlEnd(const QString &text, int length)
{
    const QByteArray bytes = text.toLatin1();
    const int wide = FindUrlEnd(QStringView(text), length);
    const int single = FindUrlEnd(QByteArrayView(bytes), length);
    if (wide < 0 || single < 0 || wide > length || single > length)
        std::abort();
}

RichDocument *noteOf(const QString &text)
{
    RichContent content;
    TFontInfo link;
    link.Jump = true;
    content.sheet.TextStyles.append(link);
    int styleNo = Plain;
    for (const QString &line : text.split(u'\n')) {
        RichContentItem item;
        item.text = line;
        item.styleNo = styleNo;
        item.paraStart = true;
        content.items.push_back(item);
        styleNo = styleNo == Plain ? Link : Plain; // every other paragraph starts as an automatic link
    }
    auto *document = new RichDocument;
    document->setContent(content);
    return document;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const bool unicode = data[0] & 1;
    const bool checkDomain = data[0] & 2;
    const int length = data[1];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    checkParts(text, unicode, checkDomain);
    checkFindUrlEnd(text, std::min<int>(length, int(text.size())));

    std::unique_ptr<RichDocument> document(noteOf(text));
    const QString before = document->toPlainText();
    ScanHyperlinks(*document, false, checkDomain, styleOf);
    if (document->toPlainText() != before)
        std::abort();
    if (ScanHyperlinks(*document, false, checkDomain, styleOf))
        std::abort(); // a scan must leave nothing for the next one
    return 0;
}
