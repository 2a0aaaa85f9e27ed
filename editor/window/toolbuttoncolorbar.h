// TToolButtonColorBar: a bar of a colour along the bottom of a command's picture on its toolbar buttons.
#pragma once

#include "editor/window/toolbuttonwatch.h"

#include <QColor>
#include <QRect>

#include <functional>

// The bar is 3 pixels high and as wide as the picture; it is painted over the picture's bottom rows after the
// button has painted itself. refresh() repaints the buttons when the colour changed.
class TToolButtonColorBar : public TToolButtonWatch
{
public:
    static constexpr int BarHeight = 3;

    TToolButtonColorBar(QAction &command, std::function<QColor()> color, QObject *parent = nullptr);

    void refresh();
    // The colour the bar shows now.
    QColor shownColor() const { return m_shown; }

    // Where the bar lies in a button that shows only its picture, centred, of that size.
    static QRect barRect(const QRect &buttonRect, const QSize &iconSize);
    // Where the bar lies on that button, left of its drop-down arrow when it has one.
    static QRect barRectOf(const QToolButton &button);

protected:
    void equip(QToolButton &button) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintBar(QToolButton &button) const;

    std::function<QColor()> m_color;
    QColor m_shown;
    std::vector<QToolButton *> m_buttons;
};
