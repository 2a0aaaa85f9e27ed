// The Gaussian blur of card shadows, checked against a direct two-dimensional convolution.
#include "pagecontent/blur/gaussianblur.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>
#include <cmath>
#include <limits>

namespace {

// The separable filter rounds after its first pass, so it may differ from the exact convolution by one level.
constexpr int RoundingTolerance = 1;

// The weight of a tap at distance d from the centre, written out from the filter's definition.
std::vector<double> referenceWeights(double radius)
{
    // Taps stand at whole distances below the radius, centre included: 2.1 gives three (0, 1, 2)
    // and 4.0 gives four.
    const int count = int(std::ceil(radius));
    std::vector<double> weights(count);
    double total = 0;
    for (int d = 0; d < count; ++d) {
        // The exponent makes the radius two standard deviations, so the bell has fallen to exp(-2)
        // at distance radius.
        weights[d] = std::exp(-2.0 * (d / radius) * (d / radius));
        // The list holds one side only, so each tap but the centre counts twice. Radius 1.5 gives
        // 1 and about 0.411, total 1.822, normalised to 0.549 and 0.226; 0.549 + 2 * 0.226 is 1
        // again.
        total += d == 0 ? weights[d] : 2 * weights[d];
    }
    for (double &w : weights)
        w /= total;
    return weights;
}

// Every output pixel as the weighted sum of all pixels of the (2n - 1) x (2n - 1) square around it, edges clamped.
QImage convolveDirectly(const QImage &source, double radius)
{
    const std::vector<double> w = referenceWeights(radius);
    const int n = int(w.size());
    QImage out(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            double sums[4] = { 0, 0, 0, 0 };
            for (int dy = -(n - 1); dy <= n - 1; ++dy) {
                for (int dx = -(n - 1); dx <= n - 1; ++dx) {
                    // Outside the picture the nearest edge pixel is repeated. The weights used for
                    // a pixel therefore still sum to 1, and borders do not fade.
                    const int sx = std::clamp(x + dx, 0, source.width() - 1);
                    const int sy = std::clamp(y + dy, 0, source.height() - 1);
                    const QRgb p = source.pixel(sx, sy);
                    const double weight = w[std::abs(dx)] * w[std::abs(dy)];
                    // Each channel is averaged by itself, with colour not weighted by alpha. The
                    // filter has to do the same to match.
                    sums[0] += weight * qAlpha(p);
                    sums[1] += weight * qRed(p);
                    sums[2] += weight * qGreen(p);
                    sums[3] += weight * qBlue(p);
                }
            }
            out.setPixel(x, y,
                qRgba(int(std::lround(sums[1])), int(std::lround(sums[2])), int(std::lround(sums[3])),
                    int(std::lround(sums[0]))));
        }
    }
    return out;
}

// Loops over the size of the first picture, so the second must be at least as large.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

// The fixed seed makes the same picture on every run, so a failure can be repeated. Alpha is
// random along with the colours.
QImage noisePicture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, random.generate());
    return picture;
}

QImage singleWhitePixel(int size, int x, int y)
{
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(0);
    picture.setPixel(x, y, 0xFFFFFFFF);
    return picture;
}

} // namespace

TEST(GaussianBlur, KernelFollowsTheBellAndSumsToOneOverBothSides)
{
    const std::vector<long double> kernel = MakeGaussianKernel(4.0f);
    ASSERT_EQ(kernel.size(), 4u);
    const std::vector<double> expected = referenceWeights(4.0);
    for (size_t i = 0; i < kernel.size(); ++i)
        EXPECT_NEAR(double(kernel[i]), expected[i], 1e-12) << i;
    // A radius between whole numbers rounds up, and a radius of zero yields no taps at all.
    EXPECT_EQ(MakeGaussianKernel(2.1f).size(), 3u);
    EXPECT_TRUE(MakeGaussianKernel(0.0f).empty());
}

TEST(GaussianBlur, MatchesADirectConvolutionAtSeveralRadii)
{
    const QImage source = noisePicture(23, 17, 7);
    // 30 reaches 29 pixels each way, more than the 23 x 17 picture, so both edges are clamped for
    // the same output pixel.
    for (float radius : { 1.5f, 3.0f, 6.2f, 30.0f }) {
        QImage blurred;
        GaussianBlur(source, blurred, radius);
        EXPECT_LE(largestChannelDifference(blurred, convolveDirectly(source, radius)), RoundingTolerance)
            << "radius " << radius;
    }
}

TEST(GaussianBlur, RadiiThatDoNotSpreadLeaveThePictureUnchanged)
{
    const QImage source = noisePicture(9, 6, 3);
    // 0.5 leaves a single tap of weight 1, which is a plain copy. NaN needs its own case because
    // it compares false with everything, so a test such as radius <= 0 lets it through.
    for (float radius : { 0.0f, -2.0f, 0.5f, std::numeric_limits<float>::quiet_NaN() }) {
        QImage blurred;
        GaussianBlur(source, blurred, radius);
        EXPECT_EQ(blurred, source) << "radius " << radius;
    }
}

// On one flat colour, any error in the sum of the weights or in edge handling shows as a changed
// level, so exact equality is required here.
TEST(GaussianBlur, UniformPictureStaysUniform)
{
    QImage source(20, 12, QImage::Format_ARGB32);
    source.fill(0x80336699);
    for (float radius : { 1.0f, 4.5f, 25.0f }) {
        QImage blurred;
        GaussianBlur(source, blurred, radius);
        EXPECT_EQ(blurred, source) << "radius " << radius;
    }
}

TEST(GaussianBlur, SinglePixelSpreadsSymmetricallyAndKeepsItsSum)
{
    // Radius 6 reaches 5 pixels, so the spot covers 15 to 25 in both directions and stays clear of
    // the edges of the 41 x 41 picture. Clamping would otherwise add to the sum.
    const QImage source = singleWhitePixel(41, 20, 20);
    QImage blurred;
    GaussianBlur(source, blurred, 6.0f);
    long alphaSum = 0;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            alphaSum += qAlpha(blurred.pixel(x, y));
            EXPECT_EQ(blurred.pixel(x, y), blurred.pixel(40 - x, y)) << x << "," << y;
            // Swapping x and y must change nothing, since the pixel lies on the diagonal; this
            // shows that the horizontal and vertical passes spread alike.
            EXPECT_EQ(blurred.pixel(x, y), blurred.pixel(y, x)) << x << "," << y;
        }
    }
    // Each of the 11 x 11 touched pixels may round by half a level.
    EXPECT_NEAR(alphaSum, 255, 11 * 11 / 2);
    EXPECT_GT(qAlpha(blurred.pixel(20, 20)), qAlpha(blurred.pixel(23, 20)));
    // Three pixels from the centre is still inside the reach of 5, so some alpha must arrive
    // there.
    EXPECT_GT(qAlpha(blurred.pixel(23, 20)), 0);
}

TEST(GaussianBlur, InPlaceEqualsIntoASecondPicture)
{
    const QImage source = noisePicture(15, 11, 11);
    QImage separate;
    GaussianBlur(source, separate, 3.5f);
    QImage inPlace = source;
    // Source and target are the same object here, so the filter must not read pixels it has
    // already replaced with results.
    GaussianBlur(inPlace, inPlace, 3.5f);
    EXPECT_EQ(inPlace, separate);
}
