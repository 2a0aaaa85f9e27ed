// TzarnScrollableControl: the base of the program's trees and lists, scrolled with two themed range bars.
#include "ui/zarnscrollablecontrol.h"

#include "ui/rangebarscrollbar.h"
#include "ui/zarnpanel.h"

#include <QEvent>
#include <QScrollBar>

TzarnScrollableControl::TzarnScrollableControl(QWidget *parent)
    : QTreeView(parent)
    , m_corner(new TzarnPanel(this))
{
    scrollLikeATree(*this);
    // The scroll area would keep its corner widget's place whenever one bar shows; the corner panel is
    // placed by hand instead, so that a bar alone runs the full length of its edge.
    if (QWidget *square = cornerWidget())
        square->hide();
    setCornerWidget(nullptr);
    m_corner->setBevelOuter(TPanelBevel::bvNone);
    m_corner->setBevelInner(TPanelBevel::bvNone);
    m_corner->setColor(&ThemeColorTable::BtnFace);
    m_corner->hide();
    for (QScrollBar *bar : { horizontalScrollBar(), verticalScrollBar() })
        bar->installEventFilter(this);
}

void TzarnScrollableControl::scrollLikeATree(QAbstractItemView &view)
{
    installRangeBars(&view);
    // The tree scrolls in pixels; an arrow of either bar moves it by 8.
    view.setVerticalScrollMode(ScrollPerPixel);
    view.setHorizontalScrollMode(ScrollPerPixel);
    setArrowSteps(&view, RangeBarScrollBar::ArrowStep::Fixed, ArrowStepPixels);
}

void TzarnScrollableControl::ApplyThemeColors()
{
    horizontalScrollBar()->update();
    verticalScrollBar()->update();
    layoutCorner();
    m_corner->update();
}

bool TzarnScrollableControl::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        layoutCorner();
        break;
    default:
        break;
    }
    return QTreeView::eventFilter(watched, event);
}

void TzarnScrollableControl::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    layoutCorner();
}

void TzarnScrollableControl::layoutCorner()
{
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    if (!horizontal->isVisibleTo(this) || !vertical->isVisibleTo(this)) {
        m_corner->hide();
        return;
    }
    const QPoint verticalAt = vertical->mapTo(this, QPoint(0, 0));
    const QPoint horizontalAt = horizontal->mapTo(this, QPoint(0, 0));
    m_corner->setGeometry(verticalAt.x(), horizontalAt.y(), vertical->width(), horizontal->height());
    m_corner->show();
    m_corner->raise();
}
