// The separable Gaussian blur of 32-bit pictures that softens the shadows of the board's cards.
#pragma once

#include <QImage>
#include <vector>

// Weights of one side of the filter: K[i] = exp(-2 (i / radius)^2) for i = 0 .. ceil(radius) - 1, scaled so that
// K[0] + 2 (K[1] + ... + K[n - 1]) is 1. Empty for a radius that is not above 0.
std::vector<long double> MakeGaussianKernel(float radius);

// Blurs source into destination (which may be the same picture) with a horizontal and then a vertical pass;
// alpha, red, green and blue are filtered each on its own (the pixels are not premultiplied). Pixels beyond the
// picture are its nearest edge pixels. A radius of 0 or less, or not a number, copies the source. The
// destination comes out in Format_ARGB32.
void GaussianBlur(const QImage &source, QImage &destination, float radius);
