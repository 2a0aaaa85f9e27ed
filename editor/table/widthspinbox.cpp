// TWidthSpinBox: pixels, per cent or "Auto".
#include "editor/table/widthspinbox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// Serves both as the text shown for 0 and as the text recognised when reading the box back, so the
// two cannot drift apart.
const QString Auto = QStringLiteral("Auto");

} // namespace

TWidthSpinBox::TWidthSpinBox(bool spaceBeforePostfix, QWidget *parent)
    : QSpinBox(parent)
    , m_spaceBeforePostfix(spaceBeforePostfix)
{
    // Qt shows this text at the minimum, so the range has to start at 0 for 0 to read "Auto".
    setSpecialValueText(Auto);
    setKeyboardTracking(false);
    // textEdited comes from typing only, not from setText(), so setPercent() does not trigger it.
    // The unit is just noted here and applied in report().
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_edited = true;
        if (!text.contains(Auto))
            m_typedPercent = text.contains(QLatin1Char('%'));
    });
    // Needed beside valueChanged: turning 50 into "50%" leaves the number at 50, so only the end
    // of editing reveals the change.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TWidthSpinBox::report);
    // Values shown by the panel come with the signals blocked: a change reported here is the user's.
    connect(this, &QSpinBox::valueChanged, this, [this] {
        m_edited = true;
        report();
    });
}

int TWidthSpinBox::bestWidth() const
{
    return m_percent ? -value() : value();
}

void TWidthSpinBox::showWidth(int bestWidth)
{
    const QSignalBlocker quiet(this);
    m_typedPercent.reset();
    // The unit goes first because textFromValue() reads m_percent. For -50 the box gets per cent
    // and 50, and m_shownWidth becomes -50.
    setPercent(bestWidth < 0);
    setValue(bestWidth < 0 ? -bestWidth : bestWidth);
    m_shownWidth = this->bestWidth();
    m_edited = false;
}

void TWidthSpinBox::showNoWidth()
{
    showWidth(0);
    m_shownWidth.reset();
}

void TWidthSpinBox::setPercent(bool percent)
{
    if (m_percent == percent)
        return;
    m_percent = percent;
    // Rewrites the text by hand, since the number, and with it the spin box's own display, may not
    // change.
    lineEdit()->setText(value() == minimum() ? specialValueText() : textFromValue(value()));
}

void TWidthSpinBox::report()
{
    if (m_typedPercent) {
        // The blocker ends with this block, so widthEdited below still goes out.
        const QSignalBlocker quiet(this);
        setPercent(*m_typedPercent);
        m_typedPercent.reset();
    }
    if (!m_edited)
        return;
    m_edited = false;
    if (m_shownWidth == bestWidth())
        return;
    m_shownWidth = bestWidth();
    emit widthEdited(*m_shownWidth);
}

QValidator::State TWidthSpinBox::validate(QString &input, int &) const
{
    static const QRegularExpression width(QStringLiteral("^\\s*\\d*\\s*%?\\s*$"));
    if (input == Auto || input.isEmpty())
        return QValidator::Intermediate;
    if (!width.match(input).hasMatch())
        return QValidator::Invalid;
    const int value = valueFromText(input);
    // A number outside the range is Intermediate, not Invalid, so typing can go on.
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int TWidthSpinBox::valueFromText(const QString &text) const
{
    if (text.contains(Auto))
        return 0;
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    return digits.trimmed().toInt();
}

QString TWidthSpinBox::textFromValue(int value) const
{
    if (!m_percent)
        return QString::number(value);
    return QString::number(value) + (m_spaceBeforePostfix ? QStringLiteral(" %") : QStringLiteral("%"));
}
