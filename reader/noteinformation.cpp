// TNoteInformation: the figures of the document information dialog.
#include "reader/noteinformation.h"

#include "core/utils/numbertext.h"
#include "platform/richtext/richdocument.h"

namespace {

bool startsWord(char32_t character)
{
    return QChar::isLetter(character) || character == U'\'' || character == U'-';
}

} // namespace

int32_t CountPageWords(const QString &text)
{
    int32_t words = 0;
    bool inWord = false;
    for (const char32_t character : text.toUcs4()) {
        if (startsWord(character)) {
            words += inWord ? 0 : 1;
            inWord = true;
        } else if (character == U'\\') {
            inWord = true; // the letters right after a backslash start no new word
        } else if (!QChar::isMark(character)) {
            // Anything else ends the word; an accent written after its letter belongs to it.
            inWord = false;
        }
    }
    return words;
}

void TNoteInformation::countPage(const RichDocument &page)
{
    const QList<TFontInfo> &styles = page.style().TextStyles;
    for (int index = 0; index < page.itemCount(); ++index) {
        paragraphs += page.isParaStart(index) ? 1 : 0;
        if (page.itemKind(index) != RichItemKind::Text)
            continue;
        const QString text = page.itemText(index).trimmed();
        words += CountPageWords(text);
        characters += int(text.size());
        const int styleNo = page.itemStyleNo(index);
        hyperlinks += styleNo >= 0 && styleNo < styles.size() && styles[styleNo].Jump ? 1 : 0;
    }
}

QString TNoteInformation::sizeText() const
{
    if (size < 1024)
        return QStringLiteral("%1 bytes").arg(size);
    return ByteSizeText(size) + QStringLiteral(" (%1 bytes )").arg(size);
}
