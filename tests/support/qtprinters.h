// Shows Qt strings and byte arrays readably in test failure messages (found by the test framework through ADL).
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << "bytes[" << bytes.toHex(' ').toStdString() << ']';
}
