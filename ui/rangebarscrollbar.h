// The scroll bar of every scroll area: a QScrollBar that looks and behaves as a theme-following range bar.
#pragma once

#include "ui/rangebarcontroller.h"

#include <QScrollBar>

class QAbstractScrollArea;

// Stands in for the native bars of a QAbstractScrollArea (trees, lists, rich-text views, the board, the
// print preview), so that every scrolling view shows and handles the same bar. The slider's range, page
// step, single step and value drive the bar (Range = maximum - minimum + page step, Window = page step,
// Increment = the arrow step, by default the single step, Position = value - minimum); what the user does on the bar
// sets the value (a press on the track through the slider's page action, which a view may answer with a page of its
// own), and the view scrolls as it would with its own bar. The wheel keeps the view's own wheel scrolling.
class RangeBarScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // The bars' thickness in pixels, that of the system's scroll-bar arrows.
    static constexpr int Thickness = 16;

    explicit RangeBarScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // What one press of an arrow moves: the slider's single step, a whole page (trees, list views and the print
    // preview step a page at a time) or a fixed number of the slider's units.
    enum class ArrowStep { SingleStep, Page, Fixed };
    void setArrowStep(ArrowStep step, int units = 1);
    ArrowStep arrowStep() const { return m_arrowStep; }

    const RangeBarCore &core() const { return m_controller->core(); }
    RangeBarController &controller() { return *m_controller; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void syncFromSlider();
    void applyUserPosition();

    int arrowIncrement() const;

    RangeBarController *m_controller;
    ArrowStep m_arrowStep = ArrowStep::SingleStep;
    int m_fixedStep = 1;
    bool m_applyingUserChange = false;
};

// Gives a scroll area range bars in place of the platform's bars, and a corner square in the theme's face where the
// two bars meet when it has no corner of its own. Bars of a class of their own stay, so calling it again (or on an
// area whose control chose its bars) changes nothing; the area keeps its scrolling state.
void installRangeBars(QAbstractScrollArea *area);

// Makes both range bars of an area step by the given amount per arrow press; bars of another class are left alone.
void setArrowSteps(QAbstractScrollArea *area, RangeBarScrollBar::ArrowStep step, int units = 1);

// Makes the horizontal range bar's arrows step as far as the vertical bar's single step.
void stepHorizontalArrowsAsVertical(QAbstractScrollArea *area);
