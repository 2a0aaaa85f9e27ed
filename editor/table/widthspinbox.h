// TWidthSpinBox: a spin box for table and cell widths in pixels or per cent, showing 0 as "Auto".
#pragma once

#include <QSpinBox>

#include <optional>

// Typing "%" with the number makes it a percentage (postfix "%"), typing a plain number makes it pixels. The width
// is reported once typing is finished (Enter or leaving the box) or at once for the arrows.
class TWidthSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit TWidthSpinBox(bool spaceBeforePostfix, QWidget *parent = nullptr);

    bool percent() const { return m_percent; }
    // Positive pixels, negative per cent, 0 automatic.
    int bestWidth() const;
    // Shows a width without reporting it.
    void showWidth(int bestWidth);
    // Shows no one width (as "Auto"): whatever is typed next is reported, the automatic width too.
    void showNoWidth();

signals:
    void widthEdited(int bestWidth);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private:
    void setPercent(bool percent);
    void report();

    bool m_spaceBeforePostfix;
    bool m_percent = false;
    // What the text typed last asks for, applied when typing is finished.
    std::optional<bool> m_typedPercent;
    // The width shown; none while the box stands for several widths.
    std::optional<int> m_shownWidth = 0;
    // The user typed or stepped since the width was shown or last reported.
    bool m_edited = false;
};
