// ProgramImage: the end of an ELF image, read from its file header, program headers and section headers.
//
// ELF file header (64-bit / 32-bit), little- or big-endian as byte 5 says:
//   OFFSET  SIZE      FIELD
//   0       4         magic 7F 'E' 'L' 'F'
//   4       1         class: 1 32-bit, 2 64-bit
//   5       1         data: 1 little-endian, 2 big-endian
//   32/28   8/4       e_phoff      program header table
//   40/32   8/4       e_shoff      section header table
//   54/42   2         e_phentsize
//   56/44   2         e_phnum
//   58/46   2         e_shentsize
//   60/48   2         e_shnum
// Program header: p_offset at 8/4 (8/4 bytes), p_filesz at 32/16 (8/4 bytes).
// Section header: sh_type at 4 (4 bytes; 8 = no bytes in the file), sh_offset at 24/16, sh_size at 32/20 (8/4).
#include "document/programimage.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr char Magic[] = { 0x7F, 'E', 'L', 'F' };
constexpr int ClassAt = 4;
constexpr int DataAt = 5;
constexpr char Class64 = 2;
constexpr char BigEndian = 2;
constexpr uint32_t NoBitsSection = 8;

// The field offsets of one class.
struct Layout
{
    int headerSize, phoff, shoff, phentsize, phnum, shentsize, shnum;
    int segmentOffset, segmentFileSize, sectionType, sectionOffset, sectionSize, addressSize;
};
constexpr Layout Elf64 { 64, 32, 40, 54, 56, 58, 60, 8, 32, 4, 24, 32, 8 };
constexpr Layout Elf32 { 52, 28, 32, 42, 44, 46, 48, 4, 16, 4, 16, 20, 4 };

class Reader
{
public:
    Reader(QIODevice &device, const Layout &layout, bool bigEndian)
        : m_device(device)
        , m_layout(layout)
        , m_bigEndian(bigEndian)
    {
    }

    // An unsigned value of size bytes at the position; nothing past the end.
    std::optional<quint64> value(qint64 position, int size) const
    {
        char bytes[8];
        if (position < 0 || position + size > m_device.size() || !m_device.seek(position)
            || m_device.read(bytes, size) != size)
            return std::nullopt;
        switch (size) {
        case 2:
            return m_bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
        case 4:
            return m_bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
        default:
            return m_bigEndian ? qFromBigEndian<quint64>(bytes) : qFromLittleEndian<quint64>(bytes);
        }
    }
    std::optional<quint64> address(qint64 position) const { return value(position, m_layout.addressSize); }

    // The end of the furthest part, or nothing when a header cannot be read or a part ends past the device.
    std::optional<qint64> imageEnd() const
    {
        const Layout &l = m_layout;
        const auto phoff = address(l.phoff), shoff = address(l.shoff);
        const auto phentsize = value(l.phentsize, 2), phnum = value(l.phnum, 2);
        const auto shentsize = value(l.shentsize, 2), shnum = value(l.shnum, 2);
        if (!phoff || !shoff || !phentsize || !phnum || !shentsize || !shnum)
            return std::nullopt;
        m_end = quint64(l.headerSize);
        if (!reach(*phoff, *phnum * *phentsize) || !reach(*shoff, *shnum * *shentsize))
            return std::nullopt;
        for (quint64 i = 0; i < *phnum; ++i) {
            const qint64 header = qint64(*phoff + i * *phentsize);
            const auto offset = address(header + l.segmentOffset), size = address(header + l.segmentFileSize);
            if (!offset || !size || !reach(*offset, *size))
                return std::nullopt;
        }
        for (quint64 i = 0; i < *shnum; ++i) {
            const qint64 header = qint64(*shoff + i * *shentsize);
            const auto type = value(header + l.sectionType, 4);
            const auto offset = address(header + l.sectionOffset), size = address(header + l.sectionSize);
            if (!type || !offset || !size || (*type != NoBitsSection && !reach(*offset, *size)))
                return std::nullopt;
        }
        return qint64(m_end);
    }

private:
    // A part of length bytes at offset: false when it ends past the device; else the image reaches its end.
    bool reach(quint64 offset, quint64 length) const
    {
        const quint64 deviceSize = quint64(m_device.size());
        if (offset > deviceSize || length > deviceSize - offset)
            return false;
        m_end = std::max(m_end, offset + length);
        return true;
    }

    QIODevice &m_device;
    const Layout &m_layout;
    bool m_bigEndian;
    mutable quint64 m_end = 0;
};

} // namespace

std::optional<qint64> ProgramImage::size(QIODevice &device)
{
    char ident[6];
    if (!device.seek(0) || device.read(ident, sizeof ident) != qint64(sizeof ident)
        || !std::equal(std::begin(Magic), std::end(Magic), ident))
        return std::nullopt;
    const Layout &layout = ident[ClassAt] == Class64 ? Elf64 : Elf32;
    return Reader(device, layout, ident[DataAt] == BigEndian).imageEnd();
}
