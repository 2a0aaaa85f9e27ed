// Colour palettes for pictures with 1, 4 or 8 bits per pixel: building one for a picture, and mapping colours.
#include "palette.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Rich pictures are counted in cells of 5 bits per channel, so the count stays small for any picture size;
// each cell keeps the sums of its exact colours, so the palette holds their true averages.
constexpr int CellBits = 5;
constexpr int CellCount = 1 << (3 * CellBits);

struct Cell
{
    std::array<qint64, 3> sums {}; // red, green, blue
    qint64 count = 0;
    std::array<int, 3> key {}; // the cell's position on each channel, 0 .. 31

    QRgb average() const { return qRgb(int(sums[0] / count), int(sums[1] / count), int(sums[2] / count)); }
};

using CellRange = std::pair<std::vector<Cell>::iterator, std::vector<Cell>::iterator>;

QImage asRgb32(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
}

// The distinct colours of the picture, or nothing when there are more than limit of them.
std::optional<QList<QRgb>> fewColors(const QImage &image, int limit)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb color = row[x] | 0xFF000000u;
            if (colors.contains(color))
                continue;
            if (colors.size() == limit)
                return std::nullopt;
            colors.insert(color);
        }
    }
    QList<QRgb> sorted(colors.begin(), colors.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::vector<Cell> countCells(const QImage &image)
{
    std::vector<Cell> cells(CellCount);
    constexpr int Shift = 8 - CellBits;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(row[x]), green = qGreen(row[x]), blue = qBlue(row[x]);
            Cell &cell = cells[((red >> Shift) << (2 * CellBits)) | ((green >> Shift) << CellBits) | (blue >> Shift)];
            cell.sums[0] += red;
            cell.sums[1] += green;
            cell.sums[2] += blue;
            cell.key = { red >> Shift, green >> Shift, blue >> Shift };
            ++cell.count;
        }
    }
    std::erase_if(cells, [](const Cell &cell) { return cell.count == 0; });
    return cells;
}

// The channel along which the range is widest, and how wide.
std::pair<int, int> widestChannel(CellRange range)
{
    int bestChannel = 0, bestWidth = -1;
    for (int channel = 0; channel < 3; ++channel) {
        const auto [low, high] = std::minmax_element(range.first, range.second,
            [channel](const Cell &a, const Cell &b) { return a.key[channel] < b.key[channel]; });
        const int width = high->key[channel] - low->key[channel];
        if (width > bestWidth)
            bestChannel = channel, bestWidth = width;
    }
    return { bestChannel, bestWidth };
}

// Sorts the range along its widest channel and splits it where half of its pixels lie on either side.
std::pair<CellRange, CellRange> splitAtMedian(CellRange range)
{
    const int channel = widestChannel(range).first;
    std::sort(
        range.first, range.second, [channel](const Cell &a, const Cell &b) { return a.key[channel] < b.key[channel]; });
    qint64 total = 0;
    for (auto it = range.first; it != range.second; ++it)
        total += it->count;
    qint64 below = 0;
    auto split = range.first;
    while (split + 1 != range.second && below + split->count <= total / 2) {
        below += split->count;
        ++split;
    }
    if (split == range.first)
        ++split; // both halves keep at least one cell
    return { { range.first, split }, { split, range.second } };
}

QRgb averageOf(CellRange range)
{
    Cell merged;
    for (auto it = range.first; it != range.second; ++it) {
        for (int channel = 0; channel < 3; ++channel)
            merged.sums[channel] += it->sums[channel];
        merged.count += it->count;
    }
    return merged.average();
}

QList<QRgb> medianCutCells(std::vector<Cell> &cells, int maxColors)
{
    std::vector<CellRange> boxes { { cells.begin(), cells.end() } };
    while (int(boxes.size()) < maxColors) {
        // Split the box that spans the widest range of one channel.
        auto widest = boxes.end();
        int widestWidth = 0;
        for (auto box = boxes.begin(); box != boxes.end(); ++box) {
            const int width = widestChannel(*box).second;
            if (width > widestWidth)
                widest = box, widestWidth = width;
        }
        if (widest == boxes.end())
            break; // every box is a single cell
        const auto [lower, upper] = splitAtMedian(*widest);
        *widest = lower;
        boxes.push_back(upper);
    }
    QList<QRgb> palette;
    for (const CellRange &box : boxes)
        palette.append(averageOf(box));
    return palette;
}

} // namespace

namespace Palette {

QList<QRgb> medianCut(const QImage &image, int maxColors)
{
    if (image.isNull() || maxColors < 1)
        return {};
    const QImage pixels = asRgb32(image);
    if (auto colors = fewColors(pixels, maxColors))
        return *colors;
    std::vector<Cell> cells = countCells(pixels);
    return medianCutCells(cells, maxColors);
}

} // namespace Palette

NearestColorMap::NearestColorMap(QList<QRgb> palette)
    : m_palette(std::move(palette))
{
}

int NearestColorMap::indexOf(QRgb color)
{
    color |= 0xFF000000u;
    const auto known = m_known.constFind(color);
    if (known != m_known.constEnd())
        return *known;
    const int index = search(color);
    m_known.insert(color, index);
    return index;
}

int NearestColorMap::search(QRgb color) const
{
    int bestIndex = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = 0; index < m_palette.size(); ++index) {
        const QRgb entry = m_palette[index];
        const int red = qRed(entry) - qRed(color), green = qGreen(entry) - qGreen(color);
        const int blue = qBlue(entry) - qBlue(color);
        const int distance = red * red + green * green + blue * blue;
        if (distance < bestDistance)
            bestIndex = index, bestDistance = distance;
    }
    return bestIndex;
}
