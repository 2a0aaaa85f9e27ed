// TzarnComboWindow: the borderless drop-down window of TzarnComboBox, holding its list.
#include "ui/zarncombowindow.h"

#include "ui/zarncombobox.h"
#include "ui/zarnlistbox.h"

#include <QKeyEvent>
#include <QPainter>

// Hosts the combo box's list and turns keys and mouse releases into choices. The event filter
// watches both the list, which has the keyboard focus, and its viewport, which receives the mouse.
// A release is handed to the combo box, and handleKey swallows the keys it acts on. Hiding by
// whatever route runs hideEvent, which reports the closing to the combo box.
TzarnComboWindow::TzarnComboWindow(TzarnComboBox *combo)
    : QWidget(combo, Qt::Popup | Qt::FramelessWindowHint)
    , m_combo(combo)
    , m_list(new TzarnListBox(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_list->frame().setBorder(false);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

bool TzarnComboWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent *>(event)->key());
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_combo->listMouseUp(static_cast<QMouseEvent *>(event)->position().toPoint());
    return false;
}

bool TzarnComboWindow::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Must come before hide(), which leads through hideEvent to the closedUp signal; its
        // listeners would otherwise still read the former choice.
        m_combo->setItemIndex(m_list->currentRow());
        hide();
        return true;
    default:
        return false;
    }
}

void TzarnComboWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_combo->windowClosed();
}

void TzarnComboWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(rect());
}

void TzarnComboWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), colorToQColor(ThemeColors.BtnShadow));
}
