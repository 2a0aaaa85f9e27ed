// RichItemText: text from outside made fit for a text item of a rich document.
#include "platform/richtext/richitemtext.h"

QString RichItemText::clean(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit == 0xFFFC || unit == 0xFDD0 || unit == 0xFDD1 || unit == 0xFEFF)
            continue;
        if (unit == 0x2028 || unit == 0x2029)
            clean += QLatin1Char(' ');
        else if (unit >= 0x20 || unit == '\t')
            clean += character;
    }
    return clean;
}
