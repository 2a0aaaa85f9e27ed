// TSharedColorDialog: the process's custom colours of the colour dialog and their stored texts.
#include "ui/sharedcolordialog.h"
#include "platform/graphics/color.h"

#include <QColorDialog>

namespace {

// Index 0 gives A and 15 gives P; nothing here checks the range.
QString letterOf(int index)
{
    return QString(QChar(u'A' + index));
}

} // namespace

void TSharedColorDialog::setCustomColors(const QStringList &texts)
{
    // Qt's list outlives this call, so without the reset an entry with no valid text would keep
    // its earlier colour.
    for (int index = 0; index < CustomColorCount; ++index)
        QColorDialog::setCustomColor(index, Qt::white);
    // The position in the list picks the entry, not the letter: "ColorC=0000FF" as the first text
    // sets entry 0.
    for (int index = 0; index < CustomColorCount && index < texts.size(); ++index) {
        const QColor color = customColorOf(texts.at(index));
        if (color.isValid())
            QColorDialog::setCustomColor(index, color);
    }
}

QStringList TSharedColorDialog::customColors()
{
    QStringList texts;
    for (int index = 0; index < CustomColorCount; ++index)
        texts << customColorText(index, QColorDialog::customColor(index));
    return texts;
}

QString TSharedColorDialog::customColorText(int index, const QColor &color)
{
    // Red sits in the low byte, so red 255, green 128, blue 0 becomes "0080FF".
    const TColor bgr = rgbColor(color.red(), color.green(), color.blue());
    return QStringLiteral("Color%1=%2").arg(letterOf(index), QStringLiteral("%1").arg(bgr, 6, 16, QLatin1Char('0')).toUpper());
}

QColor TSharedColorDialog::customColorOf(const QString &text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    bool ok = false;
    const uint bgr = text.mid(equals + 1).toUInt(&ok, 16);
    // Fewer than six digits pass, so "ColorA=FF" reads as pure red.
    if (!ok || text.size() - equals - 1 > 6)
        return {};
    return colorToQColor(TColor(bgr));
}
