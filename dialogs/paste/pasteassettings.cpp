// TPasteAsSettings: what the Paste-As dialog keeps between runs.
#include "dialogs/paste/pasteassettings.h"

#include "platform/registry/abstractregistry.h"

#include <QtGlobal>

// Reads and writes the Paste-As dialog's settings under a single registry key. load starts from a
// default object and passes each default as the fallback, while save writes the same value names,
// so the two must change together.
TPasteAsSettings TPasteAsSettings::load(AbstractRegistry &registry)
{
    TPasteAsSettings settings;
    if (!registry.openKey(QString::fromLatin1(Key), false))
        return settings;
    // The placement is read from the key that is open now, so this must stay between openKey and
    // closeKey.
    settings.placement = TDialogPlacement::load(registry);
    settings.showPreview = registry.readBool(QStringLiteral("ShowPreview"), settings.showPreview);
    settings.progressiveEncoding
        = registry.readBool(QStringLiteral("ProgressiveEncoding"), settings.progressiveEncoding);
    // Holds a stored number to the range of the quality box: 250 becomes 100 and 0 becomes 1.
    settings.compressionQuality
        = qBound(1, registry.readInteger(QStringLiteral("CompressionQuality"), settings.compressionQuality), 100);
    settings.lastChosenFormat = registry.readInteger(QStringLiteral("LastChosenFormat"), settings.lastChosenFormat);
    registry.closeKey();
    return settings;
}

void TPasteAsSettings::save(AbstractRegistry &registry) const
{
    // If the key cannot be opened, nothing is written and the caller is not told.
    if (!registry.openKey(QString::fromLatin1(Key), true))
        return;
    placement.save(registry);
    registry.writeBool(QStringLiteral("ShowPreview"), showPreview);
    registry.writeBool(QStringLiteral("ProgressiveEncoding"), progressiveEncoding);
    registry.writeInteger(QStringLiteral("CompressionQuality"), compressionQuality);
    registry.writeInteger(QStringLiteral("LastChosenFormat"), lastChosenFormat);
    registry.closeKey();
}
