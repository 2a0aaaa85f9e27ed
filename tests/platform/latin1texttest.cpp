// Texts kept one byte a character: finding in them as in their UTF-16 form.
#include "platform/richtext/latin1text.h"

#include <QString>
#include <gtest/gtest.h>

TEST(Latin1Text, FindingIsQtsFindingInTheWidenedTextWithAndWithoutCase)
{
    // Longer than sixteen characters, with the letters whose folding is special: µ folds to Greek mu, and the Kelvin
    // sign, the Angstrom sign, the long s, the capital sharp s and the capital y with diaeresis fold to Latin-1.
    const QString text = QStringLiteral("Straße: 5 µm, KELVIN kelvin, Ångström; ÿes YES. The END ends.");
    const QString terms[] = { QStringLiteral("µ"), QStringLiteral("\u03BC"), QStringLiteral("\u039C"),
        QStringLiteral("\u212Aelvin"), QStringLiteral("K"), QStringLiteral("\u212Bngstr"), QStringLiteral("åNGSTRÖM"),
        QStringLiteral("\u017Ftra"), QStringLiteral("\u1E9E"), QStringLiteral("STRASSE"), QStringLiteral("\u0178ES"),
        QStringLiteral("yes"), QStringLiteral("ends."), QStringLiteral("the end ends."), QStringLiteral("e"),
        QStringLiteral("\U0001F600"), QStringLiteral("\u2713"), text, text + QStringLiteral("!"), QString() };
    const QByteArray latin1 = text.toLatin1();
    for (const QString &term : terms) {
        for (const Qt::CaseSensitivity sensitivity : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
            for (qsizetype from = 0; from <= text.size() + 1; ++from) {
                SCOPED_TRACE(term.toStdString() + (sensitivity == Qt::CaseSensitive ? " with case" : " without case")
                    + " from " + std::to_string(from));
                const qsizetype expected = term.isEmpty() ? -1 : QStringView(text).indexOf(term, from, sensitivity);
                ASSERT_EQ(Latin1Text::indexOf(latin1.constData(), latin1.size(), term, from, sensitivity), expected);
            }
        }
    }
}
