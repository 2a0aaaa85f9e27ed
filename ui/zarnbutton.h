// TzarnButton: the push button of own forms; as a combo button it draws its own drop-down face.
#pragma once

#include <QPushButton>

// A plain push button takes the toolbar theme's look. Flagged as a combo button (the button of
// TzarnComboBox) it paints the theme's drop-down button: a sunken bevel, a highlight-to-shade gradient
// (reversed while pressed, lighter while hovered) and a small triangle in the theme's button text.
class TzarnButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TzarnButton(QWidget *parent = nullptr);
    explicit TzarnButton(const QString &caption, QWidget *parent = nullptr);

    bool isComboButton() const { return m_comboButton; }
    void setComboButton(bool combo);

    // The triangle's top centre in a face of this rectangle; it points down, 5 pixels wide and 3 high.
    static QPoint comboArrowApex(const QRect &face, bool pushed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintComboFace(QPainter &painter) const;

    bool m_comboButton = false;
};
