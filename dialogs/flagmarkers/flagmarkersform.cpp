// TFlagMarkersForm: the "Flag Markers" dialog over the document's flag markers.
#include "dialogs/flagmarkers/flagmarkersform.h"

#include "ui/iconpalette.h"
#include "ui/zarnbutton.h"
#include "ui/zarnscrollablecontrol.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows the marker list as a tree and turns button presses, in-place edits and palette clicks into
// calls on m_list, which holds the real state. After a change other than a rename the tree is
// rebuilt from m_list by fillRows(), so tree row and list row share the same index. The palette is
// shared by the Icon button and by clicks on a picture, and m_paletteTarget tells which row it
// serves. Saving copies the list to m_saved before the dialog closes; every other way out through
// reject() may ask first.
constexpr int PictureWidth = 20;
constexpr int OddRowDarkening = -16;

namespace Texts {
const QString Caption = QStringLiteral("Flag Markers");
const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete this Flag Marker? Any items that are "
                                              "currently flagged with this marker will be incorrectly marked.");
const QString CancelQuestion
    = QStringLiteral("The Flags have been changed. Are you sure you want to cancel any changes?");
} // namespace Texts

TzarnButton *button(const QString &caption, const QString &hint)
{
    auto *made = new TzarnButton(caption);
    made->setToolTip(hint);
    return made;
}

// Adds the amount to each channel and keeps it within 0 to 255: with -16, a channel of 255 becomes
// 239 and one of 10 becomes 0.
QColor darkened(const QColor &color, int amount)
{
    const auto channel = [amount](int value) { return std::clamp(value + amount, 0, 255); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

} // namespace

TFlagMarkersForm::TFlagMarkersForm(const TFlagMarkersRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_list(request.markers)
    , m_request(request)
    , m_palette(new TIconPalette(TFlagMarkerList::PaletteColumns, TFlagMarkerList::PaletteRows, request.pictureCount,
          request.flagPicture, this))
{
    setObjectName(QStringLiteral("FlagMarkersForm"));
    setWindowTitle(Texts::Caption);
    setMinimumSize(333, 427);
    lvFlags = new QTreeWidget;
    lvFlags->setObjectName(QStringLiteral("vstFlags"));
    TzarnScrollableControl::scrollLikeATree(*lvFlags);
    lvFlags->setColumnCount(1);
    lvFlags->setHeaderLabels({ QStringLiteral("Name") });
    lvFlags->setRootIsDecorated(false);
    lvFlags->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the tree itself.
    lvFlags->viewport()->installEventFilter(this);
    btnAdd = button(QStringLiteral("&Add"), QStringLiteral("Add a new flag marker"));
    btnEdit = button(QStringLiteral("&Edit"), QStringLiteral("Rename the selected flag marker"));
    btnDelete = button(QStringLiteral("&Delete"), QStringLiteral("Delete the selected flag marker"));
    btnIcon = button(QStringLiteral("&Icon"), QStringLiteral("Change Icon of Selected Flag Marker"));
    btnMoveUp = button(QStringLiteral("Move &Up"), QString());
    btnMoveDown = button(QStringLiteral("M&ove Down"), QString());
    btnSave = button(QStringLiteral("&Save"), QString());
    btnCancel = button(QStringLiteral("&Cancel"), QString());
    auto *buttons = new QVBoxLayout;
    for (TzarnButton *each : { btnAdd, btnEdit, btnDelete, btnIcon, btnMoveUp, btnMoveDown })
        buttons->addWidget(each);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lvFlags, 1);
    layout->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, &TFlagMarkersForm::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TFlagMarkersForm::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFlagMarkersForm::btnDeleteClick);
    connect(btnIcon, &QPushButton::clicked, this, &TFlagMarkersForm::btnIconClick);
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { btnMoveClick(-1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { btnMoveClick(1); });
    connect(btnSave, &QPushButton::clicked, this, &TFlagMarkersForm::btnSaveClick);
    // Goes through reject(), so the button asks the same question as closing the dialog with
    // Escape.
    connect(btnCancel, &QPushButton::clicked, this, &TFlagMarkersForm::reject);
    connect(lvFlags, &QTreeWidget::currentItemChanged, this, &TFlagMarkersForm::updateButtons);
    // An in-place edit reports its result here, but so does each icon, flag or background that
    // fillRows() sets. Without the m_filling check, merely filling the tree would count as
    // renaming and mark the list as changed.
    connect(lvFlags, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_filling)
            nameEdited(lvFlags->indexOfTopLevelItem(item), item->text(0));
    });
    connect(m_palette, &TIconPalette::cellClicked, this, &TFlagMarkersForm::paletteCellClick);
    fillRows();
    updateButtons();
}

void TFlagMarkersForm::fillRows()
{
    // Must be read before clear(), which destroys the items and the current one with them.
    const int focused = focusedRow();
    m_filling = true;
    lvFlags->clear();
    const QColor window = palette().color(QPalette::Base);
    int index = 0;
    for (const TvFlags &marker : m_list.rows()) {
        auto *row = new QTreeWidgetItem(lvFlags, { marker.Name });
        row->setIcon(0, m_request.flagPicture(marker.ImageIndex));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        row->setBackground(0, index % 2 == 1 ? darkened(window, OddRowDarkening) : window);
        ++index;
    }
    m_filling = false;
    // Keeps the focus at the same position, or on the new last row if that position is gone:
    // deleting row 3 of four rows focuses row 2. With no rows, or none focused before, the result
    // is -1 and focusRow() clears the current item.
    focusRow(std::min(focused, lvFlags->topLevelItemCount() - 1));
}

int TFlagMarkersForm::focusedRow() const
{
    // Gives -1 when there is no current item, which the callers take as nothing focused.
    return lvFlags->indexOfTopLevelItem(lvFlags->currentItem());
}

void TFlagMarkersForm::focusRow(int row)
{
    QTreeWidgetItem *item = row >= 0 ? lvFlags->topLevelItem(row) : nullptr;
    lvFlags->setCurrentItem(item);
    if (item)
        lvFlags->scrollToItem(item);
    updateButtons();
}

void TFlagMarkersForm::updateButtons()
{
    const bool rowFocused = focusedRow() >= 0;
    for (TzarnButton *each : { btnEdit, btnDelete, btnIcon, btnMoveUp, btnMoveDown })
        each->setEnabled(rowFocused);
    btnSave->setEnabled(m_list.changed());
}

void TFlagMarkersForm::btnAddClick()
{
    // An unset tickCount passes 0 as the tick count.
    const int row = m_list.add(tickCount ? tickCount() : 0);
    fillRows();
    // fillRows() has put the focus back on the old row, so the new one is focused explicitly
    // before its name is opened for editing.
    focusRow(row);
    lvFlags->editItem(lvFlags->topLevelItem(row), 0);
}

void TFlagMarkersForm::btnEditClick()
{
    if (QTreeWidgetItem *item = lvFlags->currentItem())
        lvFlags->editItem(item, 0);
}

// Updates the list without rebuilding the tree, which already shows the new text; a rebuild would
// destroy the item whose change is being reported.
void TFlagMarkersForm::nameEdited(int row, const QString &name)
{
    m_list.rename(row, name);
    updateButtons();
}

void TFlagMarkersForm::btnDeleteClick()
{
    const int row = focusedRow();
    // With no way to ask, nothing is deleted.
    if (row < 0 || !askThreeChoices)
        return;
    const QStringList captions
        = { QStringLiteral("&Delete "), QStringLiteral("Do &Not Delete"), QStringLiteral("&Cancel") };
    if (askThreeChoices(mkWarning, Texts::DeleteQuestion, captions) != mrYes)
        return;
    m_list.remove(row);
    fillRows();
    updateButtons();
}

void TFlagMarkersForm::btnIconClick()
{
    if (focusedRow() < 0)
        return;
    // -1 makes paletteCellClick() look up the focused row when a cell is chosen, and clears the
    // row left by an earlier click on a picture.
    m_paletteTarget = -1;
    m_palette->popup(lvFlags->mapToGlobal(QPoint(0, 0)));
}

void TFlagMarkersForm::popUpPaletteFor(int row, QPoint globalPos)
{
    m_paletteTarget = row;
    m_palette->popup(globalPos);
}

void TFlagMarkersForm::paletteCellClick(int column, int row)
{
    // Row 0 is a valid target, so only a negative value falls back to the focused row. If nothing
    // is focused either, setPicture() refuses the -1 and the tree is not rebuilt.
    const int target = m_paletteTarget >= 0 ? m_paletteTarget : focusedRow();
    if (m_list.setPicture(target, column, row, m_request.pictureCount))
        fillRows();
    updateButtons();
}

void TFlagMarkersForm::btnMoveClick(int step)
{
    const int row = focusedRow();
    if (row < 0)
        return;
    const int moved = step < 0 ? m_list.moveUp(row) : m_list.moveDown(row);
    fillRows();
    // fillRows() restores the old position, which now holds the neighbour, so the focus is moved
    // after it to follow the marker. Moving row 2 up ends with row 1 focused.
    focusRow(moved);
}

void TFlagMarkersForm::btnSaveClick()
{
    // Taken before done(), so that savedMarkers() is ready when the opener sees mrOk.
    m_saved = m_list.saved(tickCount ? tickCount() : 0);
    done(mrOk);
}

bool TFlagMarkersForm::cancelChangesAllowed()
{
    // Unlike deletion, closing goes ahead when there is no way to ask; otherwise the dialog could
    // not be left without saving.
    if (!m_list.changed() || !askThreeChoices)
        return true;
    const QStringList captions
        = { QStringLiteral("&Cancel Changes"), QStringLiteral("Do &Not Cancel"), QStringLiteral("&Abort") };
    return askThreeChoices(mkWarning, Texts::CancelQuestion, captions) == mrYes;
}

// QDialog sends Escape and the window's close button here too, so overriding it covers them. Any
// answer but the first leaves the dialog open with its edits intact.
void TFlagMarkersForm::reject()
{
    if (cancelChangesAllowed())
        done(mrCancel);
}

// A left click on a row's picture pops the palette up for that row.
bool TFlagMarkersForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvFlags->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        QTreeWidgetItem *item = lvFlags->itemAt(at);
        // The picture area is the first 20 pixels of the item: with its left edge at 0, x from 0
        // to 19 counts. Below the last row itemAt() gives null, so the item is tested before its
        // rectangle is used.
        if (mouse->button() == Qt::LeftButton && item && at.x() < lvFlags->visualItemRect(item).left() + PictureWidth) {
            popUpPaletteFor(lvFlags->indexOfTopLevelItem(item), mouse->globalPosition().toPoint());
            // Consuming the release keeps it from the tree, which could otherwise start renaming a
            // row that was already selected.
            return true;
        }
    }
    return TWinMagnetDialog::eventFilter(watched, event);
}
