// The number rules the programs were written against: Round (ties to even), Trunc and MulDiv.
#pragma once

#include <QtGlobal>

namespace Delphi {

// Nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). A value beyond the 64-bit range
// gives the nearest end of the range and NaN gives 0, so values read from a file never cause undefined behaviour.
qint64 Round(double value);
// Towards zero, with the same limits as Round.
qint64 Trunc(double value);
// number * numerator / denominator with a 64-bit product, rounded half away from zero; -1 when the denominator
// is 0 or the result does not fit in 32 bits (as the system call does).
int MulDiv(int number, int numerator, int denominator);

} // namespace Delphi
