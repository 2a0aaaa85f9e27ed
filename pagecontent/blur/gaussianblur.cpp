// The separable Gaussian blur of 32-bit pictures.
#include "pagecontent/blur/gaussianblur.h"

#include "platform/delphi/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Channels = std::array<long double, 4>;

// Blurs a picture by weighting each pixel with its neighbours, first along the rows and then along
// the columns of that result. MakeGaussianKernel supplies the weights of one side, and filterLines
// applies them to both sides through a reader and a writer that decide what a line is. Channels
// are summed in long double in the order alpha, red, green, blue and rounded to bytes after each
// pass.
Channels channelsOf(QRgb pixel)
{
    return { static_cast<long double>(qAlpha(pixel)), static_cast<long double>(qRed(pixel)),
        static_cast<long double>(qGreen(pixel)), static_cast<long double>(qBlue(pixel)) };
}

// Rounding comes before the clamp, so a sum slightly outside the byte range cannot wrap round.
int channelByte(long double value)
{
    return static_cast<int>(std::clamp<qint64>(Delphi::Round(static_cast<double>(value)), 0, 255));
}

QRgb packChannels(const Channels &sum)
{
    return qRgba(channelByte(sum[1]), channelByte(sum[2]), channelByte(sum[3]), channelByte(sum[0]));
}

void addWeighted(Channels &sum, long double weight, QRgb pixel)
{
    const Channels values = channelsOf(pixel);
    for (int c = 0; c < 4; ++c)
        sum[c] += weight * values[c];
}

// One pass along lines of the picture: pixelAt(line, position) reads, and the result of each position is
// written to target. Positions beyond the line are clamped to its ends.
template <typename Read, typename Write>
void filterLines(int lineCount, int lineLength, const std::vector<long double> &kernel, Read pixelAt, Write store)
{
    const int taps = static_cast<int>(kernel.size());
    for (int line = 0; line < lineCount; ++line) {
        for (int position = 0; position < lineLength; ++position) {
            Channels sum {};
            // The centre is added once and each other weight twice, just as MakeGaussianKernel
            // counts them in its total; otherwise the brightness would change.
            addWeighted(sum, kernel[0], pixelAt(line, position));
            for (int j = 1; j < taps; ++j) {
                addWeighted(sum, kernel[j], pixelAt(line, std::max(position - j, 0)));
                addWeighted(sum, kernel[j], pixelAt(line, std::min(position + j, lineLength - 1)));
            }
            store(line, position, packChannels(sum));
        }
    }
}

} // namespace

// For radius 2 the raw weights are 1 and exp(-0.5) = 0.607, their total 1 + 2 * 0.607 = 2.213, and
// the result about 0.452 and 0.274. A radius up to 1 gives the single weight 1, which leaves the
// pixels as they are.
std::vector<long double> MakeGaussianKernel(float radius)
{
    // Written as a negation so that a radius that is not a number ends here too.
    if (!(radius > 0))
        return {};
    const int count = static_cast<int>(std::ceil(radius));
    std::vector<long double> kernel(count);
    long double total = 0;
    for (int i = 0; i < count; ++i) {
        const long double ratio = static_cast<long double>(i) / radius;
        kernel[i] = std::exp(-2.0L * ratio * ratio);
        total += i == 0 ? kernel[i] : 2 * kernel[i];
    }
    for (long double &weight : kernel)
        weight /= total;
    return kernel;
}

void GaussianBlur(const QImage &source, QImage &destination, float radius)
{
    const QImage input = source.convertToFormat(QImage::Format_ARGB32);
    const std::vector<long double> kernel = MakeGaussianKernel(radius);
    if (kernel.empty() || input.isNull()) {
        destination = input;
        return;
    }
    const int width = input.width();
    const int height = input.height();
    // Each pass writes to a picture of its own, as later pixels still need the unfiltered
    // neighbours.
    QImage across(width, height, QImage::Format_ARGB32);
    filterLines(
        height, width, kernel, [&](int y, int x) { return reinterpret_cast<const QRgb *>(input.constScanLine(y))[x]; },
        [&](int y, int x, QRgb pixel) { reinterpret_cast<QRgb *>(across.scanLine(y))[x] = pixel; });
    QImage result(width, height, QImage::Format_ARGB32);
    // Here a line is a column: the first argument is x and the second y, the reverse of the pass
    // above.
    filterLines(
        width, height, kernel, [&](int x, int y) { return reinterpret_cast<const QRgb *>(across.constScanLine(y))[x]; },
        [&](int x, int y, QRgb pixel) { reinterpret_cast<QRgb *>(result.scanLine(y))[x] = pixel; });
    destination = result;
}
