// TRangeBar: the program's own scroll-bar control, with arrow buttons, a track and a draggable handle.
#pragma once

#include "ui/rangebarcontroller.h"

#include <QWidget>

// A stand-alone bar (the board's bars, the print preview's zoom slider, bars placed on forms). It knows a
// Range, a visible Window and a floating-point Position; see RangeBarCore for the behaviour. A bar that
// follows the theme (ThemeRangeBar) takes its style and colours from the theme whenever it paints.
class TRangeBar : public QWidget
{
    Q_OBJECT

public:
    explicit TRangeBar(QWidget *parent = nullptr);

    RangeBarCore &core() { return m_controller->core(); }
    const RangeBarCore &core() const { return m_controller->core(); }

    int Range() const { return core().Range(); }
    void setRange(int range) { core().setRange(range); }
    int Window() const { return core().Window(); }
    void setWindow(int window) { core().setWindow(window); }
    float Position() const { return core().Position(); }
    void setPosition(float position) { core().SetPosition(position); }
    int PositionAsInteger() const { return core().PositionAsInteger(); }
    int Increment() const { return core().Increment(); }
    void setIncrement(int increment) { core().setIncrement(increment); }
    // A second name for Increment.
    int LargeChange() const { return Increment(); }
    void setLargeChange(int increment) { setIncrement(increment); }
    Qt::Orientation Kind() const { return core().kind(); }
    void setKind(Qt::Orientation kind) { core().setKind(kind); }
    TRBStyle Style() const;
    void setStyle(TRBStyle style) { core().setStyle(style); }
    RangeBarBorder BorderStyle() const { return core().borderStyle(); }
    void setBorderStyle(RangeBarBorder border);
    bool ShowArrows() const { return core().showArrows(); }
    void setShowArrows(bool show) { core().setShowArrows(show); }
    int ButtonSize() const { return core().buttonSize(); }
    void setButtonSize(int size) { core().setButtonSize(size); }
    TRBBackgnd Backgnd() const { return m_controller->background(); }
    void setBackgnd(TRBBackgnd background) { m_controller->setBackground(background); }
    bool ShowHandleGrip() const { return m_controller->showHandleGrip(); }
    void setShowHandleGrip(bool show) { m_controller->setShowHandleGrip(show); }
    const RangeBarColorSettings &colors() const { return m_controller->colors(); }
    void setColors(const RangeBarColorSettings &colors) { m_controller->setColors(colors); }
    RangeBarController &controller() { return *m_controller; }

    // ThemeRangeBar: from now on style and colours follow the theme when the bar paints.
    void followTheme();
    bool followsTheme() const { return m_controller->followsTheme(); }

signals:
    // OnChange: after every change of Position.
    void changed();
    // OnUserChange: after changed(), when the user caused the change by dragging or holding.
    void userChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    RangeBarController *m_controller;
};

// The one colouring rule for the bars of the themed controls.
inline void ThemeRangeBar(TRangeBar &bar)
{
    bar.followTheme();
}
