// The data-file writers: the document records as the reader reads them, then every item in outline order, in the
// 4.0 item layout or as 320-byte records of the 3.6 layout.
#include "datafilewriter.h"

#include "core/compression/notecontentcompression.h"
#include "core/utils/workprogress.h"
#include "document/exportfile.h"
#include "document/itemfields40.h"
#include "platform/io/binarywriter.h"
#include "platform/io/filechecksum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

// Turns an outline document into a data file by building each record in memory and handing it, in
// file order, to one DataFileOutput, which gathers, checksums and writes the bytes. writeDataFile
// drives this for both entry points: WriteDataFile aims it at the caller's device, SaveDataFile at
// a QSaveFile whose commit replaces the target. The first refused write, or a progress step that
// returns false, clears the flag written, and the remaining items are passed over. The layout
// picks the signature and the item records; the compression option reaches the 3.6 layout alone.
constexpr int32_t PublicationSettingsLength = TPublicationSettings::Size;
constexpr uint32_t SystemWindowColor = 0x80000005;
constexpr qsizetype LegacyNameRoom = 80;

// What goes to the device: the small records gathered into large writes, a note's content written straight from
// where it is kept (for a large file, the open file's private copy), and every byte counted into the checksum as it
// passes, so that nothing is read back once written.
class DataFileOutput
{
public:
    explicit DataFileOutput(QIODevice &device)
        : m_device(device)
    {
        m_gathered.reserve(GatheredBytes);
    }

    bool put(QByteArrayView bytes)
    {
        // Counted before the write is known to succeed, so the checksum describes the file only
        // when every put and the last flush returned true; SaveDataFile reads it only after the
        // commit.
        m_checksum.add(bytes);
        // The gathered bytes go out first, or a large block would land ahead of the records that
        // precede it. A content of 65,536 bytes takes this path; one of 65,535 is gathered.
        if (bytes.size() >= DirectBytes)
            return flush() && writeAll(bytes);
        m_gathered.append(bytes);
        return m_gathered.size() < GatheredBytes || flush();
    }

    bool flush()
    {
        const bool written = writeAll(m_gathered);
        // Emptied even when the device refused the bytes, so a failed flush cannot be retried:
        // callers stop at the first false.
        m_gathered.clear();
        return written;
    }

    QByteArray checksum() const { return m_checksum.value(); }

private:
    static constexpr qsizetype GatheredBytes = 1 << 20;
    static constexpr qsizetype DirectBytes = 64 * 1024;

    bool writeAll(QByteArrayView bytes) { return m_device.write(bytes.data(), bytes.size()) == bytes.size(); }

    QIODevice &m_device;
    QByteArray m_gathered;
    TFileChecksum m_checksum;
};

void writeWideBlock(BinaryWriter &writer, const QString &text)
{
    // The count is in bytes, not characters: the name "Plan" is stored as 8, then 8 bytes of
    // UTF-16.
    writer.writeInt32(static_cast<int32_t>(text.size() * 2));
    writer.writeWide(text);
}

// Fills with zeros up to offset, counted from recordStart. The fields before it must not reach
// past that point, as the count would turn negative: with 89 bytes written, padTo(writer, 0, 92)
// adds 3 zeros.
void padTo(BinaryWriter &writer, qsizetype recordStart, qsizetype offset)
{
    writer.writeZeros(recordStart + offset - writer.size());
}

// Writes a length byte and at most room bytes, cutting longer values; room must stay below 256 for
// the length to fit its byte. No padding is added, so the caller aligns the next field with padTo.
void writeShortStringBytes(BinaryWriter &writer, const QByteArray &bytes, qsizetype room)
{
    const QByteArray kept = bytes.left(room);
    writer.writeUInt8(static_cast<uint8_t>(kept.size()));
    writer.writeBytes(kept);
}

QByteArray documentRecords(const TOutlineDocument &document, TDataFileLayout layout)
{
    const TDataFileVersion version
        = layout == TDataFileLayout::Version40 ? TDataFileVersion::V40 : TDataFileVersion::V36;
    BinaryWriter writer;
    writer.writeBytes(DataFileFormat::signatureOf(version));
    // The password block is measured from here, so its fixed size covers the length byte, the
    // password and the padding, but not the signature.
    const qsizetype passwordStart = writer.size();
    writeShortStringBytes(writer, document.FilePassword, DataFileFormat::WrittenPasswordLength);
    padTo(writer, passwordStart, DataFileFormat::PasswordBlockSize);
    writer.writeInt32(document.focusedItemId);
    writer.writeInt32(PublicationSettingsLength);
    writer.writeBytes(document.PublicationSettings.bytes());
    writer.writeInt32PrefixedBytes(document.coverPicture);
    writer.writeInt32PrefixedBytes(document.logoPicture);
    document.outlineFont.write(writer);
    writer.writeInt32PrefixedBytes(document.backgroundPicture);
    writer.writeInt32(static_cast<int32_t>(document.bookmarks.size()));
    for (const TBookmarkRecord &bookmark : document.bookmarks)
        bookmark.write(writer);
    if (layout == TDataFileLayout::Version36) {
        writer.writeInt32(0); // the 3.6 layout has no flag markers
        return writer.takeBytes();
    }
    writer.writeInt32(static_cast<int32_t>(document.FlagMarkers.size()));
    for (const TvFlags &marker : document.FlagMarkers) {
        writer.writeInt32(marker.Id);
        writer.writeInt32(marker.ImageIndex);
        writeWideBlock(writer, marker.Name);
    }
    return writer.takeBytes();
}

// The 3.6 layout keeps content for these two kinds alone; kindAndIconIn36 turns any other item
// into a note, and contentIn36 gives it an empty block.
bool carriesContentIn36(const TOutlineItem &item)
{
    return item.Kind == ItemKind::Notebook || item.Kind == ItemKind::Note;
}

// The kind and icon a 3.6 record can hold: other kinds become notes, custom icons the kind's own.
std::pair<int32_t, int32_t> kindAndIconIn36(const TOutlineItem &item)
{
    if (!carriesContentIn36(item))
        return { ItemKind::Note, DefaultIconOfKind(ItemKind::Note) };
    if (item.ImageIndex >= DataFileFormat::BuiltInIconCount)
        return { item.Kind, DefaultIconOfKind(item.Kind) };
    return { item.Kind, item.ImageIndex };
}

// Must follow the choice contentIn36 makes for the same item. With compressNotes on, a RichText
// note is marked CompressedRichText because its bytes are compressed there, while an Rtf note
// keeps both its mark and its bytes.
int32_t contentFormatIn36(const TOutlineItem &item, const TDataFileWriteOptions &options)
{
    if (!options.compressNotes || !carriesContentIn36(item))
        return item.ContentFormat;
    return item.ContentFormat == ContentFormat::Rtf ? ContentFormat::Rtf : ContentFormat::CompressedRichText;
}

QByteArray contentIn36(const TOutlineItem &item, const TDataFileWriteOptions &options)
{
    if (!carriesContentIn36(item) || item.ContentStream.isEmpty())
        return {};
    // Only RichText is compressed, so content already held as CompressedRichText is not compressed
    // a second time.
    if (options.compressNotes && item.ContentFormat == ContentFormat::RichText) {
        QByteArray compressed;
        CompressNoteContent(item.ContentStream, compressed);
        return compressed;
    }
    return item.ContentStream;
}

// The 320-byte record (offsets as the reader reads them) and the content block.
QByteArray item36(const TOutlineItem &item, int32_t depth, const TDataFileWriteOptions &options)
{
    const auto [kind, icon] = kindAndIconIn36(item);
    // The writer holds this one record, so the padTo calls below count from 0 and each offset is a
    // position within the 320 bytes. A widened field must still fit in the padding behind it,
    // since the later offsets are fixed.
    BinaryWriter writer;
    writer.writeUInt8(item.Expanded);
    padTo(writer, 0, 4);
    writer.writeInt32(item.Id);
    // The name field starts at offset 8 and has 84 bytes before the depth at 92: at one byte per
    // character, the length byte and 80 characters take 81, and zeros fill the other 3.
    writer.writeShortString(item.Name.left(LegacyNameRoom));
    padTo(writer, 0, 92);
    writer.writeInt32(depth);
    writer.writeInt32(0);
    writer.writeUInt32(SystemWindowColor);
    writer.writeInt32(kind);
    writer.writeInt32(icon);
    writer.writeInt32(-1); // the scroll position is not kept
    padTo(writer, 0, 140);
    writer.writeShortString(item.FontName.left(ItemShortStringRoom));
    padTo(writer, 0, 208);
    writer.writeUInt32(item.FontColor);
    writer.writeInt32(item.FontSize);
    writer.writeUInt8(item.Bold);
    writer.writeUInt8(item.Italic);
    writer.writeUInt8(item.Underline);
    // Starts at offset 219, after the color, the size and three style bytes (208 + 4 + 4 + 3), and
    // must end by 288, where the dates begin.
    writeShortStringBytes(writer, item.Password, ItemShortStringRoom);
    padTo(writer, 0, 288);
    writer.writeDouble(item.Created);
    writer.writeDouble(item.CustomDate);
    writer.writeDouble(item.ReservedDate);
    writer.writeInt32(contentFormatIn36(item, options));
    writer.writeUInt8(item.StrikeOut);
    padTo(writer, 0, DataFileFormat::ItemRecordSize);
    // Comes after the padding to 320, so the content and its count lie outside the fixed record.
    writer.writeInt32PrefixedBytes(contentIn36(item, options));
    return writer.takeBytes();
}

int existingFileVersion(const QString &fileName, TDataFileVersion version, int versionNumber)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < DataFileFormat::MinimumFileSize)
        return -1;
    // Each caller recognises only its own signature: a 3.6 file asked about through
    // ExistingFileVersion40 gives 1, not 36.
    return file.read(DataFileFormat::SignatureSize) == DataFileFormat::signatureOf(version) ? versionNumber : 1;
}

// One item in the 4.0 layout up to its content's bytes: the content block's count is the last field written.
QByteArray itemBeforeContent40(const TOutlineItem &item, int32_t depth)
{
    // The content bytes are left out so that putItem can pass ContentStream to the output without
    // first copying it into this buffer.
    BinaryWriter writer;
    writer.writeInt32(depth);
    ItemFields40::FieldWriter fields(writer);
    ItemFields40::transferFixedFields(fields, item);
    writer.writeInt32PrefixedAnsi(item.CardFontName.left(ItemShortStringRoom));
    writer.writeInt32PrefixedAnsi(item.FontName.left(ItemShortStringRoom));
    writer.writeInt32PrefixedBytes(item.Password.left(ItemShortStringRoom));
    for (const QString *text : { &item.Name, &item.Author, &item.Keywords, &item.Comments })
        writeWideBlock(writer, *text);
    writer.writeInt32PrefixedBytes(item.IconStream);
    writer.writeInt32PrefixedBytes(item.PreviewStream);
    writer.writeInt32(static_cast<int32_t>(item.ContentStream.size()));
    return writer.takeBytes();
}

bool putItem(DataFileOutput &output, const TOutlineItem &item, int32_t depth, TDataFileLayout layout,
    const TDataFileWriteOptions &options)
{
    if (layout == TDataFileLayout::Version36)
        return output.put(item36(item, depth, options));
    // The first block ends with the content's byte count, so these two puts must stay adjacent and
    // in this order; the second is skipped when the first fails.
    return output.put(itemBeforeContent40(item, depth)) && output.put(item.ContentStream);
}

} // namespace

QByteArray WriteItem40(const TOutlineItem &item, int32_t depth)
{
    return itemBeforeContent40(item, depth) + item.ContentStream;
}

namespace {

bool writeDataFile(DataFileOutput &output, const TOutlineDocument &document, TDataFileLayout layout,
    const TDataFileWriteOptions &options, TWorkProgress *progress)
{
    bool written = output.put(documentRecords(document, layout));
    qint64 total = 0;
    // The total is needed from the first progress step on, which takes a walk of its own; without
    // progress that walk is saved.
    if (progress)
        document.root().forEachDescendant([&total](const TOutlineNode &, int32_t) { ++total; });
    qint64 done = 0;
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t depth) {
        // The callback has no way to break off the walk, so after a failure or a cancel the
        // remaining items are visited but not written.
        if (!written)
            return;
        written = putItem(output, node.item, depth, layout, options);
        ++done;
        // Reported after the item is written, so the third of 10 items gives 3 of 10; a false
        // return is the user's cancel.
        if (written && progress)
            written = progress->step(QStringLiteral("Saving..."), done, total);
    });
    // The last records may still sit in the buffer, so the file is complete only after this flush.
    return written && output.flush();
}

} // namespace

bool WriteDataFile(QIODevice &device, const TOutlineDocument &document, TDataFileLayout layout,
    const TDataFileWriteOptions &options, TWorkProgress *progress)
{
    DataFileOutput output(device);
    return writeDataFile(output, document, layout, options, progress);
}

TDataFileSaveResult SaveDataFile(const QString &fileName, const TOutlineDocument &document, TDataFileLayout layout,
    const TDataFileWriteOptions &options, TWorkProgress *progress)
{
    QSaveFile file(fileName);
    const bool opened = file.open(QIODevice::WriteOnly);
    // Made here rather than through WriteDataFile, because the checksum is needed once the file is
    // committed.
    DataFileOutput output(file);
    const bool written = opened && writeDataFile(output, document, layout, options, progress);
    // Written in full but for the user's Cancel: the file on disk stays as it was.
    if (opened && file.error() == QFileDevice::NoError && !written) {
        file.cancelWriting();
        return { false, {}, true };
    }
    // WrittenWhole has to run before commit, or a file cut short could replace the old one. The
    // checksum is noted only once the new file bears the target's name.
    if (written && ExportFile::WrittenWhole(file) && file.commit()) {
        TFileChecksum::noteWritten(fileName, output.checksum());
        return { true, {} };
    }
    // Read before cancelWriting, which sets an error of its own on the file and would hide the
    // system's reason.
    const QString reason = ExportFile::WriteFailureReason(file);
    file.cancelWriting();
    const QFileInfo folder(QFileInfo(fileName).absolutePath());
    const QStorageInfo disk(folder.absoluteFilePath());
    return { false,
        SaveFailureMessage(fileName, { opened, reason, folder.isDir(), disk.isValid() ? disk.bytesAvailable() : -1 }) };
}

QString SaveFailureMessage(const QString &fileName, const TSaveFailure &failure)
{
    // Below this the disk counts as full: the failed temporary file took what was left.
    constexpr qint64 FullDiskBytes = 64 * 1024;
    const QString file = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    QString what;
    // A missing folder also makes the open fail, so it is tested first, and free space counts only
    // when the temporary file could be made. With 10,000 bytes free the disk is called full; with
    // -1, unknown, the system's reason is given.
    if (!failure.folderExists)
        what = QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
    else if (!failure.opened)
        what = QStringLiteral("No file can be written in the folder \"%1\" (%2).").arg(folder, failure.reason);
    else if (failure.bytesAvailable >= 0 && failure.bytesAvailable < FullDiskBytes)
        what = QStringLiteral("The disk that holds the folder \"%1\" is full.").arg(folder);
    else
        what = QStringLiteral("Writing into the folder \"%1\" failed (%2).").arg(folder, failure.reason);
    // Both values go into one arg call, so a "%2" inside a file name stays text and is not
    // replaced.
    return QStringLiteral("The file \"%1\" could not be saved.\r\n\r\n%2\r\n\r\nYour work is still open and the "
                          "file on disk is unchanged: save it into another folder, or make room and save again.")
        .arg(file, what);
}

int ExistingFileVersion40(const QString &fileName)
{
    return existingFileVersion(fileName, TDataFileVersion::V40, 40);
}

int ExistingFileVersion36(const QString &fileName)
{
    return existingFileVersion(fileName, TDataFileVersion::V36, 36);
}
