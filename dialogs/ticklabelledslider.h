// TTickLabelledSlider: a horizontal track bar that writes each tick's number beside it and its position on the thumb.
#pragma once

#include <QPoint>
#include <QSlider>
#include <QString>
#include <vector>

// The labels are written in "Tahoma" 6 point in the theme's window-text colour on a transparent background: the
// number value - minimum + 1 at (tick x - 2, tick y - 5) for every tick, then, over the painted thumb, the
// current position at (thumb left + 2, thumb top).
class TTickLabelledSlider : public QSlider
{
    Q_OBJECT

public:
    struct Label
    {
        QPoint topLeft;
        QString text;
    };

    explicit TTickLabelledSlider(QWidget *parent = nullptr);

    // The tick labels in the order of the ticks, and the thumb's label last.
    std::vector<Label> labels() const;
    static QFont labelFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int tickX(int value) const;
};
