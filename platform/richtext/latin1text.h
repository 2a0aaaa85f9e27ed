// Latin1Text: texts kept one byte a character (Latin-1): telling whether a text fits, narrowing, widening, finding.
#pragma once

#include <QStringView>
#include <Qt>

namespace Latin1Text {

// Whether every character of text is Latin-1.
bool fits(QStringView text);
// The text, which fits, one byte a character into latin1.
void narrow(QStringView text, char *latin1);
void widen(const char *latin1, qsizetype count, char16_t *units);

// The 0-based position of the first term at or after from in the count bytes of text, -1 for none (and for an
// empty term or a from outside the text). Without case, characters compare by their Unicode case folding, exactly
// as QStringView::indexOf compares the text's UTF-16 form.
qsizetype indexOf(const char *text, qsizetype count, QStringView term, qsizetype from, Qt::CaseSensitivity sensitivity);

} // namespace Latin1Text
