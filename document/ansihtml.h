// AnsiHtml: text for HTML pages kept in the ANSI code page, so that every name survives the code page.
#pragma once

#include <QByteArray>
#include <QString>

namespace AnsiHtml {

// & < > and the double quote as entities; characters the code page lacks as numeric references (&#1046;).
QString Escaped(const QString &text);
// The page's text in the code page, lines ending CR LF as they were written.
QByteArray Encoded(const QString &html);

} // namespace AnsiHtml
