// Export file names of items.
#include "document/exportnames.h"

#include "core/utils/contentformats.h"
#include "core/utils/filenames.h"
#include "document/outlineitem.h"

namespace ExportNames {

// Builds an export file name from two parts: the item's name stripped of unusable characters, and
// an extension chosen by the item's kind. Nothing replaces an empty name, so a painting named with
// control characters alone is exported as ".png".
QString CleanName(const QString &name)
{
    QString cleaned = RemoveInvalidFileNameChars(name);
    cleaned.removeIf([](QChar character) { return character.unicode() < 0x20 || character.unicode() == 0x7F; });
    return cleaned;
}

QString ContentExtension(const TOutlineItem &item, const QString &noteExtension)
{
    switch (item.Kind) {
    case ItemKind::Note:
        // Passed through as given, so the caller includes the dot, as the fixed extensions below
        // do.
        return noteExtension;
    case ItemKind::Image: {
        const QString extension = ContentFormatExtension(item.ImageFormat);
        // The dot goes only before a known extension, so an unknown format leaves no trailing dot.
        return extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    }
    case ItemKind::Painting:
        return QStringLiteral(".png");
    case ItemKind::Drawing:
        return QStringLiteral(".qbd");
    default:
        return QString();
    }
}

QString ItemFileName(const TOutlineItem &item, const QString &noteExtension)
{
    return CleanName(item.Name) + ContentExtension(item, noteExtension);
}

} // namespace ExportNames
