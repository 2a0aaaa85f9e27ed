// TzarnComboBox: the program's own combo box: an edit box, a small drop-down button and a list that drops down.
#include "ui/zarncombobox.h"

#include "ui/zarnbutton.h"
#include "ui/zarncombowindow.h"
#include "ui/zarnlistbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

// The window system's border height, four of which the box's least height allows for.
constexpr int SystemBorderHeight = 1;

} // namespace

// The initialisers depend on the order of the members in the class: m_list is borrowed from
// m_window, which must be built first. The window is this box's child and the list the window's,
// so neither is deleted here.
TzarnComboBox::TzarnComboBox(QWidget *parent)
    : TzarnEdit(parent)
    , m_button(new TzarnButton(this))
    , m_window(new TzarnComboWindow(this))
    , m_list(m_window->listBox())
{
    m_button->setComboButton(true);
    // A child widget without a cursor of its own would show the edit's.
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QPushButton::clicked, this, &TzarnComboBox::DropDown);
    m_window->hide();
    m_list->setItemHeight(m_itemHeight);
    connect(m_list, &QListWidget::clicked, this, &TzarnComboBox::listBoxClicked);
    QAbstractItemModel *model = m_list->model();
    // Tied to the button, so that a list emptied while the box is destroyed finds no button to update.
    const auto update = [this] { updateButton(); };
    connect(model, &QAbstractItemModel::rowsInserted, m_button, update);
    connect(model, &QAbstractItemModel::rowsRemoved, m_button, update);
    connect(model, &QAbstractItemModel::modelReset, m_button, update);
    updateButton();
    placeButton();
}

void TzarnComboBox::setStyle(TComboStyle style)
{
    m_style = style;
    const bool list = style == TComboStyle::csDropDownList;
    setReadOnly(list);
    if (list)
        clear();
    setCursor(style == TComboStyle::csDropDown ? Qt::IBeamCursor : Qt::ArrowCursor);
    update();
}

void TzarnComboBox::setItemHeight(int height)
{
    m_itemHeight = height;
    m_list->setItemHeight(height);
}

bool TzarnComboBox::Sorted() const
{
    return m_list->isSortingEnabled();
}

void TzarnComboBox::setSorted(bool sorted)
{
    // Enabling sorting places only items added later; those already in the list are put in order
    // by the call below.
    m_list->setSortingEnabled(sorted);
    if (sorted)
        m_list->sortItems();
}

QStringList TzarnComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < m_list->count(); ++i)
        items << m_list->item(i)->text();
    return items;
}

void TzarnComboBox::setItems(const QStringList &items)
{
    m_list->clear();
    m_list->addItems(items);
}

void TzarnComboBox::addItem(const QString &item)
{
    m_list->addItem(item);
}

void TzarnComboBox::setItemIndex(int index)
{
    const int count = m_list->count();
    // With 5 items, 7 becomes 4 and -3 becomes 0, while -1 stays and means no choice. In an empty
    // list every index ends as -1.
    int chosen = index < -1 ? 0 : index;
    if (chosen > count - 1)
        chosen = count - 1;
    if (chosen == m_itemIndex)
        return;
    m_itemIndex = chosen;
    const QString before = text();
    // A choice of -1 leaves the edit's text as it is.
    if (chosen >= 0 && chosen < count)
        setAsstring(m_list->item(chosen)->text());
    // The text change has told the listeners already, unless the chosen item reads the same.
    if (m_style == TComboStyle::csDropDownList && text() == before)
        emit changed();
    update();
}

QString TzarnComboBox::Text() const
{
    // The upper bound matters because setItems keeps the index, which may then lie past the end of
    // a shorter list.
    if (m_style == TComboStyle::csDropDownList && m_itemIndex >= 0 && m_itemIndex < m_list->count())
        return m_list->item(m_itemIndex)->text();
    return text();
}

int TzarnComboBox::minimumComboHeight() const
{
    const int textHeight = fontMetrics().height();
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    // With text heights of 16 here and 13 in the application's font this gives 4 + 16 + 3 + 2 =
    // 25, the quarter being rounded down.
    return 4 * SystemBorderHeight + textHeight + std::min(textHeight, systemHeight) / 4 + 2;
}

bool TzarnComboBox::isDroppedDown() const
{
    return m_window->isVisible();
}

void TzarnComboBox::DropDown()
{
    CloseUp();
    // Sent before the rows are counted, so a directly connected listener can still change the
    // items and the window is sized for them.
    emit droppedDown();
    const int count = m_list->count();
    // With a limit of 8, 3 items give 3 rows and 20 give 8; an empty list also gets the full 8.
    const int rows = count > 0 && count < m_dropDownCount ? count : m_dropDownCount;
    m_list->setItemHeight(m_itemHeight);
    m_list->setColor(Color());
    m_list->setFont(font());
    placeWindow(rows);
    selectInList();
    m_window->show();
    m_list->setFocus();
    m_list->update();
}

void TzarnComboBox::placeWindow(int rows)
{
    const QPoint below = mapToGlobal(QPoint(0, height()));
    const int listHeight = rows * m_itemHeight;
    QPoint at = below - QPoint(2, 2);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // On a desktop 1080 high, a box 21 high with its lower edge at 1001 and a list of 104 would
    // reach 1105. The list then starts at 1001 - 21 - 104 = 876 and ends at the top of the box.
    if (below.y() + listHeight > desktop.y() + desktop.height())
        at.setY(below.y() - height() - listHeight);
    if (below.x() + width() > desktop.x() + desktop.width())
        at.setX(desktop.x() + desktop.width() - width());
    m_window->setGeometry(QRect(at, QSize(width(), listHeight)));
}

void TzarnComboBox::selectInList()
{
    m_list->clearSelection();
    // With nothing chosen the first row becomes the current one, so Enter takes it; m_itemIndex
    // itself stays -1 until then.
    const int row = m_itemIndex < 0 ? 0 : m_itemIndex;
    if (row < m_list->count())
        m_list->setCurrentRow(row);
}

void TzarnComboBox::CloseUp()
{
    if (m_window->isVisible())
        m_window->hide(); // the window's hiding finishes the closing
}

// Called from the window's hideEvent, so Esc, a click elsewhere and CloseUp all end here. The
// signal goes last, when the focus is already back in an enabled box.
void TzarnComboBox::windowClosed()
{
    update();
    if (isEnabled())
        setFocus(Qt::PopupFocusReason);
    emit closedUp();
}

void TzarnComboBox::listMouseUp(QPoint at)
{
    const QModelIndex index = m_list->indexAt(at);
    // A release below the last row takes the choice away. The choice is set before closing, so
    // that listeners to closedUp read the new one.
    setItemIndex(index.isValid() ? index.row() : -1);
    CloseUp();
}

void TzarnComboBox::updateButton()
{
    m_button->setEnabled(m_list->count() > 0);
}

void TzarnComboBox::placeButton()
{
    const QRect client = rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    // QRect's right() is the last column inside, hence the + 1: in a box 100 wide the client spans
    // 2 to 97 and the button 83 to 97.
    m_button->setGeometry(client.right() + 1 - ButtonWidth, client.top(), ButtonWidth, client.height());
    setTextMargins(0, 0, ButtonWidth + 2, 0);
}

void TzarnComboBox::resizeEvent(QResizeEvent *event)
{
    TzarnEdit::resizeEvent(event);
    // The new height takes effect at once; the resize event it may bring places the button again.
    if (height() < minimumComboHeight())
        resize(width(), minimumComboHeight());
    placeButton();
}

void TzarnComboBox::moveChoice(int steps)
{
    setItemIndex(m_itemIndex + steps);
}

void TzarnComboBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // In the csDropDown style Home, End and the page keys go on to the edit; the other two styles
    // use them to move the choice.
    const bool notDropDown = m_style != TComboStyle::csDropDown;
    if (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        DropDown();
    } else if (notDropDown && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        moveChoice(key == Qt::Key_PageUp ? -PageRows : PageRows);
    } else if (notDropDown && key == Qt::Key_End) {
        setItemIndex(m_list->count() - 1);
    } else if (notDropDown && key == Qt::Key_Home) {
        setItemIndex(0);
    } else if (key == Qt::Key_Up) {
        if (m_itemIndex > 0)
            moveChoice(-1);
    } else if (key == Qt::Key_Down) {
        moveChoice(1);
    } else {
        TzarnEdit::keyPressEvent(event);
        return;
    }
    // Page Up from row 2 asks for 2 - 3 = -1, which setItemIndex takes as no choice; this turns it
    // into row 0. Keys passed on to the edit have returned above, so typing does not force a
    // choice.
    if (m_itemIndex < 0)
        setItemIndex(0);
    event->accept();
}

void TzarnComboBox::keyReleaseEvent(QKeyEvent *event)
{
    TzarnEdit::keyReleaseEvent(event);
    // Up and Down have already moved the choice on the press. Searching by text after them could
    // undo it: with the items A, B, B, a step to row 1 would jump to row 2.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return;
    default:
        break;
    }
    const QString current = text();
    // Searched from the end, so the last of several equal texts wins. The text already matches, so
    // choosing the row does not rewrite it and the cursor stays put.
    for (int i = m_list->count() - 1; i >= 0; --i) {
        if (m_list->item(i)->text() == current) {
            setItemIndex(i);
            return;
        }
    }
}

void TzarnComboBox::mousePressEvent(QMouseEvent *event)
{
    TzarnEdit::mousePressEvent(event);
    if (event->button() != Qt::RightButton && m_style == TComboStyle::csDropDownList)
        DropDown();
}

void TzarnComboBox::wheelEvent(QWheelEvent *event)
{
    // A delta of 240 moves two rows towards the start, -120 one row towards the end; less than a
    // full step divides to 0.
    moveChoice(-(event->angleDelta().y() / WheelStep));
    if (m_itemIndex < 0)
        setItemIndex(0);
    update();
    event->accept();
}

void TzarnComboBox::focusInEvent(QFocusEvent *event)
{
    TzarnEdit::focusInEvent(event);
    if (m_style == TComboStyle::csDropDownList)
        update();
}

void TzarnComboBox::focusOutEvent(QFocusEvent *event)
{
    TzarnEdit::focusOutEvent(event);
    if (m_style == TComboStyle::csDropDownList)
        update();
}
