// The eBook settings record: field access in place and a new document's values.
#include "publicationsettings.h"

#include "platform/io/cp1252.h"

#include <QtEndian>
#include <algorithm>

// Keeps the settings as one block of bytes and turns each field into a read or write at a fixed
// offset: integers little-endian, texts as a length byte followed by Cp1252 characters. Both
// factories start from the zero-filled block made here.
TPublicationSettings::TPublicationSettings()
    : m_bytes(Size, '\0')
{
}

TPublicationSettings TPublicationSettings::fromBytes(const QByteArray &bytes)
{
    TPublicationSettings settings;
    // The accessors index offsets up to 1027 without a check, so only a block of exactly Size
    // bytes may replace the zero one.
    if (bytes.size() == Size)
        settings.m_bytes = bytes;
    return settings;
}

TPublicationSettings TPublicationSettings::newDocumentSettings()
{
    TPublicationSettings settings;
    settings.setShowMainToolbar(1);
    settings.setShowNavigator(1);
    settings.setAllowCopy(1);
    settings.setAllowPrinting(1);
    settings.setAllowHideNavigator(1);
    settings.setAllowSearch(1);
    settings.setAllowFontResizing(1);
    settings.setAllowBookmarkEditing(0);
    return settings;
}

int32_t TPublicationSettings::int32At(qsizetype offset) const
{
    return qFromLittleEndian<int32_t>(m_bytes.constData() + offset);
}

void TPublicationSettings::setInt32At(qsizetype offset, int32_t value)
{
    qToLittleEndian<int32_t>(value, m_bytes.data() + offset);
}

QString TPublicationSettings::shortStringAt(qsizetype offset, qsizetype room) const
{
    // A stored length may exceed the field: 200 in the 80-character title reads 80 characters.
    const qsizetype length = std::min<qsizetype>(static_cast<uint8_t>(m_bytes[offset]), room);
    return Cp1252::decode(QByteArrayView(m_bytes).sliced(offset + 1, length));
}

void TPublicationSettings::setShortStringAt(qsizetype offset, qsizetype room, const QString &text)
{
    // Cuts after encoding, so room counts bytes and the size fits the length byte.
    const QByteArray ansi = Cp1252::encode(text).left(room);
    m_bytes[offset] = static_cast<char>(ansi.size());
    std::copy(ansi.begin(), ansi.end(), m_bytes.begin() + offset + 1);
}
