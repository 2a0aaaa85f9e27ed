// Numbers as text: English words, Roman numerals, byte sizes, and inches and millimetres.
#pragma once

#include <QString>

// "Zero" to "Two Billion One Hundred Forty-Seven Million ..."; empty for a negative number.
QString NumberToWords(qint64 number);
// The words of the integer part when that is positive, else empty.
QString FloatToWords(double number);

// "MCMXCIV" for 1994; empty for 0 or less.
QString IntToRoman(int number);
// Upper-case letters count as usual, the lower-case ones ("vxlcdm") and "?" and "!" a thousand times more; -1
// when the text holds any other character; 0 for an empty text.
qint64 RomanToInt(const QString &text);

// "1023 bytes", "1.5 kb", "2.0 MB", "1.0 GB"; empty when negative.
QString ByteSizeText(qint64 size);
// "1023 b", "1.5 k", "2.0 M", "1.0 G"; empty when negative.
QString ShortByteSizeText(qint64 size);

int InchToMM(double inches);
// Rounded to two decimals.
double MMToInch(int millimetres);
