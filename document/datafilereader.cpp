// The data-file reader. The file: a 23-byte signature; from 2.5 a 129-byte password block (short string[128]
// of the scrambled file password); the focused item's id (int32); from 3.0 the document records (publication
// settings with the cover and logo pictures, outline font record, background picture, bookmarks, flag markers);
// then the items to the end, in pre-order, each with its depth.
#include "datafilereader.h"

#include "document/datafileinput.h"
#include "document/itemfields40.h"
#include "document/outlinebuilder.h"
#include "document/passwordscrambler.h"
#include "platform/delphi/tdatetime.h"
#include "platform/io/binaryreader.h"
#include "platform/io/cp1252.h"
#include "platform/io/mappedfilecopy.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

namespace Messages {
const QString TooShort = QStringLiteral("The file is too short to be a Quillbox data file.");
const QString UnknownSignature = QStringLiteral("The file is not a Quillbox data file of a version that can be read.");
const QString DamagedRecords
    = QStringLiteral("The data file is damaged: it ends or breaks off inside its document settings.");
const QString DamagedItem = QStringLiteral("The data file is damaged: it ends or breaks off inside an outline item.");
} // namespace Messages

constexpr qsizetype ItemTextRoom = ItemShortStringRoom;
constexpr qsizetype LegacyNameRoom = 80;
constexpr int32_t PublicationSettingsLength = TPublicationSettings::Size;
constexpr int32_t FlagMarkerMinimumSize = 12;
// Smaller files are read into memory whole: a copy on disk would save little.
constexpr qint64 SmallestFileToCopy = 1 << 20;

TDataFileLoadResult failure(const QString &message, const QString &helpTopic = {})
{
    return { false, message, helpTopic };
}

// A short string[room] at the reader's position: its length byte, capped at the room, and the characters.
QByteArray shortStringBytes(BinaryReader &reader, qsizetype room)
{
    const qsizetype length = std::min<qsizetype>(reader.readUInt8(), room);
    return reader.readBytes(length);
}

QString wideText(const QByteArray &bytes)
{
    // An odd byte count leaves its last byte out.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

// How reading one item ended.
enum class ItemRead { Read, Cut, ContentCut };

class DataFileReading
{
public:
    // With a copy of what device reads, the items' contents are taken from the copy rather than read.
    DataFileReading(QIODevice &device, qint64 length, const QString &fileName, TDataFileHost &host,
        const TDataFileReadRules &rules, const TMappedFileCopy *contentCopy = nullptr)
        : m_input(device, length)
        , m_fileName(fileName)
        , m_host(host)
        , m_rules(rules)
        , m_contentCopy(contentCopy)
    {
    }

    TDataFileLoadResult run(TOutlineDocument &document);

private:
    std::optional<TDataFileLoadResult> readPassword(TOutlineDocument &document);
    bool readDocumentRecords(TOutlineDocument &document);
    bool readBookmarks(TOutlineDocument &document);
    bool readFlagMarkers(TOutlineDocument &document);
    bool readItems(TOutlineDocument &document);
    ItemRead readItem40(TOutlineBuilder &builder);
    ItemRead readLegacyItem(TOutlineBuilder &builder, int32_t itemNumber);
    void finishItem(TOutlineItem &item);

    TDataFileInput m_input;
    QString m_fileName;
    TDataFileHost &m_host;
    const TDataFileReadRules &m_rules;
    const TMappedFileCopy *m_contentCopy;
    bool m_itemsCut = false;
    bool m_lastItemWithoutContent = false;
    TDataFileVersion m_version = TDataFileVersion::V40;
    int32_t m_idCounter = 0;
};

TDataFileLoadResult DataFileReading::run(TOutlineDocument &document)
{
    if (m_input.remaining() < DataFileFormat::MinimumFileSize)
        return failure(Messages::TooShort);
    const std::optional<TDataFileVersion> version
        = DataFileFormat::versionOfSignature(m_input.readBytes(DataFileFormat::SignatureSize));
    if (!version)
        return failure(Messages::UnknownSignature);
    m_version = *version;
    document.version = m_version;
    if (const std::optional<TDataFileLoadResult> refused = readPassword(document))
        return *refused;
    const int32_t focusedItemId = m_input.readInt32();
    document.focusedItemId = m_version == TDataFileVersion::V10 ? DataFileFormat::NoFocusedItem : focusedItemId;
    document.outlineFont = m_host.defaultOutlineFont();
    if (DataFileFormat::hasDocumentRecords(m_version) && !readDocumentRecords(document))
        return failure(Messages::DamagedRecords);
    if (!readItems(document))
        return failure(Messages::DamagedItem);
    document.idCounter = m_idCounter;
    return { true, {}, {}, m_itemsCut, m_lastItemWithoutContent };
}

std::optional<TDataFileLoadResult> DataFileReading::readPassword(TOutlineDocument &document)
{
    if (!DataFileFormat::hasPasswordBlock(m_version))
        return std::nullopt;
    if (m_input.remaining() + DataFileFormat::SignatureSize < DataFileFormat::MinimumFileSizeWithPassword)
        return failure(Messages::TooShort);
    const QByteArray block = m_input.readBytes(DataFileFormat::PasswordBlockSize);
    BinaryReader reader(block);
    const QByteArray stored = shortStringBytes(reader, DataFileFormat::PasswordRoom);
    if (stored.isEmpty())
        return std::nullopt;
    for (;;) {
        const std::optional<QString> typed
            = m_host.askFilePassword(m_rules.passwordCaptionFor(m_version), QFileInfo(m_fileName).fileName());
        if (!typed)
            return failure({});
        if (TypedPasswordMatches(*typed, stored))
            break;
        if (!m_host.askAgainAfterWrongPassword(
                DataFileMessages::IncorrectPassword, DataFileMessages::IncorrectPasswordHelpTopic))
            return failure(DataFileMessages::IncorrectPassword, DataFileMessages::IncorrectPasswordHelpTopic);
    }
    document.FilePassword = stored;
    return std::nullopt;
}

bool DataFileReading::readDocumentRecords(TOutlineDocument &document)
{
    if (m_input.readInt32() > 0) {
        document.PublicationSettings = TPublicationSettings::fromBytes(m_input.readBytes(PublicationSettingsLength));
        document.coverPicture = m_input.readBlock();
        document.logoPicture = m_input.readBlock();
    }
    const QByteArray fontBytes = m_input.readBytes(TOutlineFontRecord::Size);
    BinaryReader fontReader(fontBytes);
    if (!m_input.ok() || !TOutlineFontRecord::read(fontReader, document.outlineFont))
        return false;
    document.backgroundPicture = m_input.readBlock();
    return m_input.ok() && readBookmarks(document) && readFlagMarkers(document);
}

bool DataFileReading::readBookmarks(TOutlineDocument &document)
{
    // A count larger than the records present ends at the end of the file.
    for (int32_t count = m_input.readInt32(); count > 0 && !m_input.atEnd(); --count) {
        const QByteArray bytes = m_input.readBytes(TBookmarkRecord::Size);
        BinaryReader reader(bytes);
        TBookmarkRecord record;
        if (!m_input.ok() || !TBookmarkRecord::read(reader, record))
            return false;
        document.bookmarks.push_back(std::move(record));
    }
    return m_input.ok();
}

bool DataFileReading::readFlagMarkers(TOutlineDocument &document)
{
    if (m_input.atEnd())
        return true; // the bookmarks ran to the end of the file
    const int32_t count = m_input.readInt32();
    if (count > m_input.remaining() / FlagMarkerMinimumSize)
        return false;
    for (int32_t i = 0; i < count && m_input.ok(); ++i) {
        TvFlags marker;
        marker.Id = m_input.readInt32();
        marker.ImageIndex = m_input.readInt32();
        marker.Name = wideText(m_input.readBlock());
        document.FlagMarkers.push_back(std::move(marker));
    }
    return m_input.ok();
}

bool DataFileReading::readItems(TOutlineDocument &document)
{
    TOutlineBuilder builder(document.root());
    for (int32_t itemNumber = 0; !m_input.atEnd(); ++itemNumber) {
        const ItemRead read
            = m_version == TDataFileVersion::V40 ? readItem40(builder) : readLegacyItem(builder, itemNumber);
        if (read == ItemRead::Read)
            continue;
        if (!m_rules.keepItemsReadSoFar)
            return false;
        m_itemsCut = true;
        m_lastItemWithoutContent = read == ItemRead::ContentCut;
        break;
    }
    return true;
}

ItemRead DataFileReading::readItem40(TOutlineBuilder &builder)
{
    const int32_t depth = m_input.readInt32();
    TOutlineItem item;
    const QByteArray fixedFields = m_input.readBytes(ItemFields40::FixedSize);
    BinaryReader fixedReader(fixedFields);
    ItemFields40::FieldReader fields(fixedReader);
    ItemFields40::transferFixedFields(fields, item);
    item.CardFontName = Cp1252::decode(m_input.readBlock().left(ItemTextRoom));
    item.FontName = Cp1252::decode(m_input.readBlock().left(ItemTextRoom));
    item.Password = m_input.readBlock().left(ItemTextRoom);
    for (QString *text : { &item.Name, &item.Author, &item.Keywords, &item.Comments })
        *text = wideText(m_input.readBlock());
    item.IconStream = m_input.readBlock();
    item.PreviewStream = m_input.readBlock();
    if (!m_input.ok())
        return ItemRead::Cut;
    item.ContentStream = m_contentCopy ? m_input.readBlockFrom(*m_contentCopy) : m_input.readBlock();
    const ItemRead read = m_input.ok() ? ItemRead::Read : ItemRead::ContentCut;
    if (read == ItemRead::ContentCut && !m_rules.keepItemsReadSoFar)
        return ItemRead::Cut;
    if (!item.IconStream.isEmpty()) {
        if (const std::optional<int32_t> icon = m_host.appendCustomIcon(item.IconStream))
            item.ImageIndex = *icon;
    }
    finishItem(item);
    builder.place(depth, std::move(item));
    return read;
}

// Records of 320 bytes (2.1 to 3.6): 0 Expanded; 4 Id; 8 Name, short string[80]; 92 depth; 104 Kind;
// 108 ImageIndex; 112 ScrollPos (3.6); 116 SelStart; 120 SelLength; 140 FontName, short string[64]; 208 FontColor;
// 212 FontSize; 216 Bold; 217 Italic; 218 Underline; 219 Password, short string[64]; 288 Created; 296 CustomDate;
// 304 ReservedDate; 312 ContentFormat; 316 StrikeOut. Records of 124 bytes (1.0, 1.5) end after ImageIndex.
// Each record is followed by a content block.
ItemRead DataFileReading::readLegacyItem(TOutlineBuilder &builder, int32_t itemNumber)
{
    const bool oldest = m_version <= TDataFileVersion::V15;
    const QByteArray record
        = m_input.readBytes(oldest ? DataFileFormat::OldestItemRecordSize : DataFileFormat::ItemRecordSize);
    const QByteArray content = m_input.readBlock();
    if (!m_input.ok())
        return ItemRead::Cut;
    BinaryReader fields(record);
    TOutlineItem item = m_rules.legacyItemDefaults;
    item.Expanded = fields.readUInt8();
    fields.seek(4);
    item.Id = fields.readInt32();
    item.Name = Cp1252::decode(shortStringBytes(fields, LegacyNameRoom));
    fields.seek(92);
    const int32_t depth = fields.readInt32();
    fields.seek(104);
    item.Kind = fields.readInt32();
    item.ImageIndex = fields.readInt32();
    item.ScrollPos = -1;
    if (!(oldest && m_rules.dropOldestContent))
        item.ContentStream = content;
    if (oldest) {
        // The content's form is unknown; it is kept as it is, like any other note content of these versions.
        if (item.Kind == ItemKind::Note)
            item.ContentFormat = ContentFormat::CompressedRichText;
    } else {
        const int32_t scrollPos = fields.readInt32();
        if (m_version == TDataFileVersion::V36)
            item.ScrollPos = scrollPos;
        item.SelStart = fields.readInt32();
        item.SelLength = fields.readInt32();
        fields.seek(140);
        item.FontName = Cp1252::decode(shortStringBytes(fields, ItemTextRoom));
        fields.seek(208);
        item.FontColor = fields.readUInt32();
        item.FontSize = fields.readInt32();
        item.Bold = fields.readUInt8();
        item.Italic = fields.readUInt8();
        item.Underline = fields.readUInt8();
        item.Password = shortStringBytes(fields, ItemTextRoom);
        fields.seek(288);
        item.Created = fields.readDouble();
        item.CustomDate = fields.readDouble();
        item.ReservedDate = fields.readDouble();
        item.ContentFormat = fields.readInt32();
        item.StrikeOut = fields.readUInt8();
    }
    if (m_version == TDataFileVersion::V10) {
        item.Id = itemNumber;
        if (item.Kind == ItemKind::Notebook || item.Kind == ItemKind::Note)
            item.ImageIndex = DefaultIconOfKind(item.Kind);
    }
    finishItem(item);
    builder.place(depth, std::move(item));
    return ItemRead::Read;
}

void DataFileReading::finishItem(TOutlineItem &item)
{
    if (item.Created <= 1.0)
        item.Created = Delphi::Now();
    m_idCounter = std::max(m_idCounter, item.Id);
}

// The document is replaced only on success.
TDataFileLoadResult runInto(DataFileReading &&reading, TOutlineDocument &document)
{
    TOutlineDocument read;
    const TDataFileLoadResult result = reading.run(read);
    if (result.ok)
        document = std::move(read);
    return result;
}

} // namespace

TDataFileLoadResult ReadDataFile(QIODevice &device, qint64 length, const QString &fileName, TDataFileHost &host,
    TOutlineDocument &document, const TDataFileReadRules &rules)
{
    return runInto(DataFileReading(device, length, fileName, host, rules), document);
}

// A large file is read from a copy of it, and the notes' contents stay in the copy until they are used: the
// document holds no more of them in memory than the user has looked at.
TDataFileLoadResult LoadDataFile(const QString &fileName, TDataFileHost &host, TOutlineDocument &document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("The file cannot be opened: %1").arg(file.errorString()));
    const qint64 length = file.size();
    const std::unique_ptr<TMappedFileCopy> copy
        = length >= SmallestFileToCopy ? TMappedFileCopy::make(file, length) : nullptr;
    if (!copy)
        return ReadDataFile(file, length, fileName, host, document);
    const TDataFileReadRules rules;
    const TDataFileLoadResult result
        = runInto(DataFileReading(*copy, length, fileName, host, rules, copy.get()), document);
    if (result.ok)
        copy->keepMapped();
    return result;
}
