// TTextColorBar: the strip of colour swatches below the page that colours the text or background of whatever
// has the focus.
#pragma once

#include "ui/colorbarstrip.h"

#include <QWidget>
#include <functional>

class QImage;
class QPainter;
class QToolButton;

// A left click on a swatch hands its colour to applyTextColor, a right click to applyBackColor; the window
// decides which item, cell, shape or text takes it. The swatch of the marked colour (the last text colour
// chosen) carries a white frame. After a scroll button the focus goes back through restoreEditorFocus.
class TTextColorBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 18;

    explicit TTextColorBar(QWidget *parent = nullptr);

    void setColors(std::vector<TColor> colors);
    const TColorBarStrip &strip() const { return m_strip; }
    void setMarkedColor(TColor color);
    TColor markedColor() const { return m_markedColor; }

    std::function<void(TColor)> applyTextColor;
    std::function<void(TColor)> applyBackColor;
    std::function<void()> restoreEditorFocus;

    QWidget *pbColorsDraw;
    QToolButton *pbColorsButtLeft;
    QToolButton *pbColorsButtRight;

    // Paints the swatches of a bar of the given size from its first shown one onto a cleared black buffer.
    static void paintSwatches(QPainter &painter, const TColorBarStrip &strip, const QSize &size, TColor markedColor);

    // The handlers of the paint box and the buttons.
    void pbColorsDrawMouseUp(Qt::MouseButton button, const QPoint &position);
    void pbColorsButtLeftClick();
    void pbColorsButtRightClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pbColorsDrawPaintBuffer();
    void updateScrollButtons();
    void scrolled();

    TColorBarStrip m_strip;
    TColor m_markedColor = clNone;
};
