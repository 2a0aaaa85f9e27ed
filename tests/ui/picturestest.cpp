// Tests that every picture name the programs load has its own picture, and writes a contact sheet of them.
#include "support/testoutput.h"
#include "ui/namedicons.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// One numbered list: the numbers run from 0 to count - 1, padded to four digits, so { "TVO_", 187
// } stands for TVO_0000 to TVO_0186.
struct NameRange
{
    const char *prefix;
    int count;
};

// Every picture name the editor and the reader ask for: numbered lists and single names.
const NameRange NumberedNames[] = {
    { "TVO_", 187 },
    { "TVF_", 183 },
    { "IL1_", 373 },
    { "IL2_", 373 },
    { "reader/IL1_", 14 },
    { "reader/IL2_", 14 },
    { "RVED_", 3 },
    { "CLPTYP_", 9 },
    { "ANNOT_", 20 },
};
// A name added here needs an SVG in the resources and a row in the name table, or the first test
// below fails.
const char *const SingleNames[] = {
    "INFO",
    "ERROR",
    "WARNING",
    "MSG_INFORMATION",
    "MSG_ERROR",
    "MSG_EXCLAMATION",
    "MSG_QUESTION",
    "VT_MOVEALL",
    "VT_MOVEN",
    "VT_MOVES",
    "VT_MOVEE",
    "VT_MOVEW",
    "VT_MOVENE",
    "VT_MOVENW",
    "VT_MOVESE",
    "VT_MOVESW",
};

// Builds the names in table order, the single ones last. The contact sheet relies on this order,
// because it opens a new band whenever the family changes from one name to the next.
QStringList askedNames()
{
    QStringList names;
    for (const NameRange &range : NumberedNames)
        for (int i = 0; i < range.count; ++i)
            names << QString::fromLatin1(range.prefix) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    for (const char *name : SingleNames)
        names << QString::fromLatin1(name);
    return names;
}

// The defaults are also what QMap::value() yields for a name the table lacks: size 0 and an empty
// picture name.
struct ManifestEntry
{
    int size = 0;
    QString picture;
    QString depicts;
};

// The name table compiled in beside the pictures: name, size, picture file, what it depicts.
QMap<QString, ManifestEntry> readManifest()
{
    // The table lies in the same resource tree as the pictures, so they are registered before it
    // is opened.
    registerProgramPictures();
    QMap<QString, ManifestEntry> manifest;
    QFile file(QStringLiteral(":/icons/names.txt"));
    // A table that can't be opened gives an empty map, which shows up as a failed "not in the name
    // table" check.
    if (!file.open(QIODevice::ReadOnly))
        return manifest;
    QTextStream text(&file);
    while (!text.atEnd()) {
        const QString line = text.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Lines without exactly four tab-separated fields are passed over, and when a name is
        // repeated its last row wins.
        if (fields.size() == 4)
            manifest.insert(fields[0], { fields[1].toInt(), fields[2], fields[3] });
    }
    return manifest;
}

// Decodes the PNG bytes into one fixed pixel format, so that pictures can be compared and hashed
// byte for byte. Bytes that don't decode give a null image, whose size then fails the size check.
QImage pictureOf(const QString &name, int size)
{
    return QImage::fromData(namedIconPng(name, size), "PNG").convertToFormat(QImage::Format_ARGB32);
}

// Counts the pixels that are more than half opaque, leaving out the faint edges of antialiased
// shapes.
int coveredPixels(const QImage &image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return covered;
}

class Pictures : public ::testing::Test
{
protected:
    // The table is read once for the whole suite and shared by its tests, which only read it.
    static void SetUpTestSuite() { manifest = new QMap<QString, ManifestEntry>(readManifest()); }
    static void TearDownTestSuite() { delete manifest; }
    static QMap<QString, ManifestEntry> *manifest;
};
QMap<QString, ManifestEntry> *Pictures::manifest = nullptr;

TEST_F(Pictures, EveryNameTheProgramsLoadHasADrawnPicture)
{
    for (const QString &name : askedNames()) {
        SCOPED_TRACE(name.toStdString());
        // The resource itself is looked for because an unknown name still yields a placeholder
        // picture, which the checks on the drawn image could let through.
        ASSERT_TRUE(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name))) << "missing picture";
        ASSERT_TRUE(manifest->contains(name)) << "not in the name table";
        const int size = manifest->value(name).size;
        const QImage image = pictureOf(name, size);
        ASSERT_EQ(image.size(), QSize(size, size));
        // Asks for more covered pixels than one full row holds: a 16-pixel picture needs at least
        // 17 of its 256.
        EXPECT_GT(coveredPixels(image), size) << "the picture is nearly empty";
        const int last = size - 1;
        // Only four fully opaque corners count as a filled square; one transparent or
        // half-transparent corner is enough to pass.
        const bool filledToEveryCorner = qAlpha(image.pixel(0, 0)) == 255 && qAlpha(image.pixel(last, 0)) == 255
            && qAlpha(image.pixel(0, last)) == 255 && qAlpha(image.pixel(last, last)) == 255;
        EXPECT_FALSE(filledToEveryCorner) << "a pictogram, not a filled square";
    }
}

// The picture handed out directly is the one the PNG bytes carry: drawn at the size asked for, or the placeholder.
TEST_F(Pictures, APictureTakenDirectlyIsTheOneItsPngBytesHold)
{
    const struct
    {
        const char *name;
        int size;
    } cases[] = { { "ZarnLogo", 20 }, { "ZarnLogo", 16 }, { "TVO_0130", 16 }, { "NoSuchPicture", 24 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        // QImage's comparison also takes the format into account, so the direct picture is brought
        // to the ARGB32 that pictureOf() returns.
        const QImage direct = namedIconImage(QString::fromLatin1(c.name), c.size).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(direct.size(), QSize(c.size, c.size));
        EXPECT_EQ(direct, pictureOf(QString::fromLatin1(c.name), c.size));
    }
}

TEST_F(Pictures, NoTwoNamesShowTheSamePictureUnlessDeclaredVariants)
{
    // Maps the digest of a picture's pixels to the first name that showed it; later names with the
    // same digest are compared with that one.
    QMap<QByteArray, QString> firstNameOfPicture;
    for (const QString &name : askedNames()) {
        const ManifestEntry entry = manifest->value(name);
        const QImage image = pictureOf(name, entry.size);
        // The size is appended to the digest, so only pictures asked for at the same size can
        // count as equal.
        const QByteArray digest = QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(image.constBits()),
                                                               int(image.sizeInBytes())),
                                      QCryptographicHash::Sha1)
            + QByteArray::number(entry.size);
        const auto known = firstNameOfPicture.constFind(digest);
        if (known == firstNameOfPicture.cend()) {
            firstNameOfPicture.insert(digest, name);
            continue;
        }
        // Two names may look alike only if the table gives both the same picture file.
        EXPECT_EQ(manifest->value(*known).picture, entry.picture)
            << name.toStdString() << " looks exactly like " << known->toStdString();
    }
}

TEST_F(Pictures, NumberedListsOnlyShareAPictureWhereTheTableSaysSo)
{
    // The flag list and the outline list are palettes the user picks from: each place is a picture of its own.
    for (const char *prefix : { "TVO_", "TVF_" }) {
        // Started afresh for each prefix, so a picture may occur once in each list but not twice
        // in one.
        QMap<QString, QString> seen;
        for (const QString &name : askedNames()) {
            if (!name.startsWith(QLatin1String(prefix)))
                continue;
            const QString picture = manifest->value(name).picture;
            EXPECT_FALSE(seen.contains(picture))
                << name.toStdString() << " repeats " << seen.value(picture).toStdString();
            seen.insert(picture, name);
        }
    }
}

// The contact sheet's arrangement: one band per family of names, each band titled, cells in rows.
struct SheetCell
{
    QString name;
    QRect cell; // the picture centred at its top, the number below
    int size;
};
// What layOutSheet() hands to the drawing code: positions in sheet pixels, with the height known
// only once the last cell is placed.
struct SheetLayout
{
    std::vector<SheetCell> cells;
    std::vector<std::pair<QString, int>> titles; // title and its top
    int height = 0;
};

constexpr int SheetWidth = 1600;
constexpr int SheetMargin = 8;
constexpr int LabelHeight = 11;
constexpr int BandTitleHeight = 16;

// Returns the name up to and including its last underscore: "reader/IL1_0003" gives "reader/IL1_"
// and "MSG_ERROR" gives "MSG_". A name without an underscore, such as "INFO", gives an empty
// family.
QString familyOf(const QString &name)
{
    return name.left(name.lastIndexOf(QLatin1Char('_')) + 1);
}

// Places the cells from left to right with a running x, y and row height. A 16-pixel numbered
// picture takes a cell 24 + 6 = 30 wide, so 52 of them fit between the margins at 8 and 1592, and
// its row is 16 + 11 + 4 = 31 high.
SheetLayout layOutSheet(const QStringList &names, const QMap<QString, ManifestEntry> &manifest)
{
    SheetLayout layout;
    QString family;
    int x = SheetMargin, y = SheetMargin, rowHeight = 0;
    for (const QString &name : names) {
        const int size = manifest.value(name).size;
        const QString nameFamily = familyOf(name);
        // Single names (no number) are labelled in full, so their cells are wider.
        const int width = qMax(size, nameFamily.isEmpty() ? 60 : 24) + 6;
        // Names without a family also start a new band where their size changes, and that band
        // takes its first name as title.
        const bool newBand = nameFamily != family || (nameFamily.isEmpty() && size != layout.cells.back().size);
        if (newBand) {
            y += rowHeight + (layout.cells.empty() ? 0 : 6);
            layout.titles.emplace_back(nameFamily.isEmpty() ? name : nameFamily, y);
            y += BandTitleHeight;
            family = nameFamily;
        }
        if (newBand || x + width > SheetWidth - SheetMargin) {
            // A new band has already moved y below the previous row and the title; only a wrap
            // within a band still has to add the row height.
            y += newBand ? 0 : rowHeight;
            x = SheetMargin;
            rowHeight = 0;
        }
        layout.cells.push_back({ name, QRect(x, y, width, size + LabelHeight + 1), size });
        x += width;
        rowHeight = qMax(rowHeight, size + LabelHeight + 4);
    }
    // The last row is still open when the loop ends, so its height is added here.
    layout.height = y + rowHeight + SheetMargin;
    return layout;
}

TEST_F(Pictures, ContactSheet)
{
    // The layout comes first because the image needs its height.
    const SheetLayout layout = layOutSheet(askedNames(), *manifest);
    QImage sheet(SheetWidth, layout.height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(236, 236, 232));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (const auto &[title, top] : layout.titles)
        painter.drawText(SheetMargin, top + 12, title);
    font.setPixelSize(8);
    font.setBold(false);
    painter.setFont(font);
    for (const SheetCell &cell : layout.cells) {
        painter.drawImage(
            cell.cell.x() + (cell.cell.width() - cell.size) / 2, cell.cell.y(), pictureOf(cell.name, cell.size));
        // Numbered names show only the part after the last underscore, and one leading zero is
        // dropped to save width: TVO_0130 reads "130" and TVO_0007 reads "007". Names without an
        // underscore are shown whole.
        QString label = cell.name.mid(cell.name.lastIndexOf(QLatin1Char('_')) + 1);
        if (label.startsWith(QLatin1Char('0')))
            label = label.mid(1);
        painter.drawText(QRect(cell.cell.x(), cell.cell.y() + cell.size + 1, cell.cell.width(), LabelHeight),
            Qt::AlignHCenter | Qt::AlignTop, label);
    }
    // Painting must be finished before the image is read for saving.
    painter.end();
    EXPECT_TRUE(sheet.save(testOutputPath(QStringLiteral("contact-sheet.png"))));
}

} // namespace
