// TPublicationSettings: a document's eBook settings, the 1056-byte record the data file carries as it stands.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The record is kept as its bytes, so that a load and a save carry every byte (padding, reserved areas, text
// left behind a shorter short string) unchanged; the accessors read and write the fields in place. Switches are
// int32 values of which only 1 means on.
class TPublicationSettings
{
public:
    static constexpr qsizetype Size = 1056;

    TPublicationSettings();
    // The record bytes; a wrong size gives a zero-filled record.
    static TPublicationSettings fromBytes(const QByteArray &bytes);
    // A new document's settings: all zero, the reader switches on except bookmark editing.
    static TPublicationSettings newDocumentSettings();

    const QByteArray &bytes() const { return m_bytes; }

    uint8_t HasPublicationSettings() const { return static_cast<uint8_t>(m_bytes[0]); }
    void setHasPublicationSettings(uint8_t value) { m_bytes[0] = static_cast<char>(value); }
    int32_t Reserved1() const { return int32At(4); }
    void setReserved1(int32_t value) { setInt32At(4, value); }
    int32_t Reserved2() const { return int32At(8); }
    void setReserved2(int32_t value) { setInt32At(8, value); }
    QString Title() const { return shortStringAt(12, 80); }
    void setTitle(const QString &text) { setShortStringAt(12, 80, text); }
    QString AuthorName() const { return shortStringAt(93, 80); }
    void setAuthorName(const QString &text) { setShortStringAt(93, 80, text); }
    QString Copyright() const { return shortStringAt(174, 255); }
    void setCopyright(const QString &text) { setShortStringAt(174, 255, text); }
    int32_t SplashMode() const { return int32At(432); }
    void setSplashMode(int32_t value) { setInt32At(432, value); }
    int32_t Reserved3() const { return int32At(436); }
    int32_t ClickAction() const { return int32At(440); }
    void setClickAction(int32_t value) { setInt32At(440, value); }
    QString WebAddress() const { return shortStringAt(444, 255); }
    void setWebAddress(const QString &text) { setShortStringAt(444, 255, text); }
    QString EmailAddress() const { return shortStringAt(700, 255); }
    void setEmailAddress(const QString &text) { setShortStringAt(700, 255, text); }
    int32_t ShowMainToolbar() const { return int32At(956); }
    void setShowMainToolbar(int32_t value) { setInt32At(956, value); }
    int32_t ShowNavigator() const { return int32At(960); }
    void setShowNavigator(int32_t value) { setInt32At(960, value); }
    int32_t AllowCopy() const { return int32At(964); }
    void setAllowCopy(int32_t value) { setInt32At(964, value); }
    int32_t AllowPrinting() const { return int32At(968); }
    void setAllowPrinting(int32_t value) { setInt32At(968, value); }
    int32_t AllowHideNavigator() const { return int32At(972); }
    void setAllowHideNavigator(int32_t value) { setInt32At(972, value); }
    int32_t AllowSearch() const { return int32At(976); }
    void setAllowSearch(int32_t value) { setInt32At(976, value); }
    int32_t AllowBookmarkEditing() const { return int32At(980); }
    void setAllowBookmarkEditing(int32_t value) { setInt32At(980, value); }
    int32_t AllowFontResizing() const { return int32At(984); }
    void setAllowFontResizing(int32_t value) { setInt32At(984, value); }
    int32_t FadeIn() const { return int32At(1024); }
    void setFadeIn(int32_t value) { setInt32At(1024, value); }

    bool operator==(const TPublicationSettings &) const = default;

private:
    int32_t int32At(qsizetype offset) const;
    void setInt32At(qsizetype offset, int32_t value);
    QString shortStringAt(qsizetype offset, qsizetype room) const;
    // Writes the length byte and the characters; the bytes behind them stay as they are.
    void setShortStringAt(qsizetype offset, qsizetype room, const QString &text);

    QByteArray m_bytes;
};
