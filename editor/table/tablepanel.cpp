// TTablePanel: two groups of boxes, " Cell " and " Table ".
#include "editor/table/tablepanel.h"

#include "editor/table/widthspinbox.h"
#include "ui/colorbutton.h"
#include "ui/colorpaletteitem.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using NoteTables::TTableField;

namespace {

// Upper limit of the plain number boxes and of cell height and width. For a width box it bounds
// the size without its sign, so -50 (50 per cent) is held as 50 and checked against this limit.
constexpr int SpinMaximum = 2000;
constexpr int WidthMaximum = 10000;

// The group belongs to the given parent and the form to the group, so the caller has nothing to
// delete. Rows added to the returned form make the group box the parent of their widgets, which
// hideBackgroundPictures() relies on.
QFormLayout *addGroup(QVBoxLayout &layout, const char *title, QWidget *parent)
{
    auto *group = new QGroupBox(QString::fromLatin1(title), parent);
    auto *form = new QFormLayout(group);
    form->setContentsMargins(4, 4, 4, 4);
    layout.addWidget(group);
    return form;
}

} // namespace

// Each add method creates a box, connects it and files it in m_boxes under its field. An edit then
// leaves as fieldChanged(field, value), while fill() is the way back from the note's values to the
// boxes.
TTablePanel::TTablePanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("spbTablePropsClose"));
    close->setText(QStringLiteral("x"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &TTablePanel::closeClicked);
    layout->addWidget(close, 0, Qt::AlignRight);

    QFormLayout *cell = addGroup(*layout, " Cell ", this);
    cell->addRow(QStringLiteral("Bdr Color"), addColor(TTableField::CellBorderColor, "cpbCellBdrColor"));
    cell->addRow(QStringLiteral("Cell Height"), addWidth(TTableField::CellHeight, "speCellHeight", false, SpinMaximum));
    cell->addRow(QStringLiteral("Cell Width"), addWidth(TTableField::CellWidth, "speCellWidth", false, SpinMaximum));
    cell->addRow(QStringLiteral("Bdr Width"), addSpin(TTableField::CellBorderWidth, "speCellBdrWidth"));
    cell->addRow(QStringLiteral("Padding"), addSpin(TTableField::CellPadding, "speCellPadding"));
    cell->addRow(QStringLiteral("Spacing H"), addSpin(TTableField::CellSpacingH, "speCellSpacingH"));
    cell->addRow(QStringLiteral("Spacing V"), addSpin(TTableField::CellSpacingV, "speCellSpacingV"));
    cell->addRow(QStringLiteral("Cell Color"), addColor(TTableField::CellColor, "cpbCellColor"));
    cell->addRow(QStringLiteral("Back Img"), addBackgroundButton(m_cellBackground));

    QFormLayout *table = addGroup(*layout, " Table ", this);
    // Kept in a variable because the tooltip is set before the row is added. Unlike the cell
    // widths it shows per cent with a space ("50 %") and reaches up to WidthMaximum.
    TWidthSpinBox *tableWidth = addWidth(TTableField::TableWidth, "speTableWidth", true, WidthMaximum);
    tableWidth->setToolTip(QStringLiteral("Enter 0 for Automatic Width, or type in percentage, or number of pixels"));
    table->addRow(QStringLiteral("Table Width"), tableWidth);
    table->addRow(QStringLiteral("Bdr Width"), addSpin(TTableField::BorderWidth, "speTableBorderWidth"));
    table->addRow(QStringLiteral("Spacing H"), addSpin(TTableField::BorderSpacingH, "speTableSpacingH"));
    table->addRow(QStringLiteral("Spacing V"), addSpin(TTableField::BorderSpacingV, "speTableSpacingV"));
    table->addRow(QStringLiteral("Bdr Color"), addColor(TTableField::TableBorderColor, "cpbTableBdrColor"));
    table->addRow(QStringLiteral("Table Color"), addColor(TTableField::TableColor, "cpbTableColor"));
    table->addRow(QStringLiteral("Back Img"), addBackgroundButton(m_tableBackground));
    m_advanced = new QPushButton(QStringLiteral("Advanced Properties"), this);
    table->addRow(m_advanced);
    layout->addStretch();
    // Must come after the last box and after m_advanced: fill() walks m_boxes and dereferences
    // m_advanced. The panel thus starts disabled until values are given.
    fill(std::nullopt);
}

QSpinBox *TTablePanel::addSpin(TTableField field, const char *name)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, SpinMaximum);
    // Without tracking, typing 120 reports one value when editing ends instead of 1, 12 and 120,
    // each of which would be applied to the table.
    spin->setKeyboardTracking(false);
    // valueChanged is also emitted when setSpin() changes the number, so m_filling is what tells
    // the user's edit from a refill.
    connect(spin, &QSpinBox::valueChanged, this, [this, field](int value) {
        if (!m_filling)
            emit fieldChanged(field, value);
    });
    m_boxes[field] = spin;
    return spin;
}

// The signal carries the signed form of the width: 120 typed gives 120, "50%" gives -50, "Auto"
// gives 0. Receivers of fieldChanged must read the sign for the width fields.
TWidthSpinBox *TTablePanel::addWidth(TTableField field, const char *name, bool spaceBeforePostfix, int maximum)
{
    auto *spin = new TWidthSpinBox(spaceBeforePostfix, this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, maximum);
    connect(spin, &TWidthSpinBox::widthEdited, this, [this, field](int bestWidth) {
        if (!m_filling)
            emit fieldChanged(field, bestWidth);
    });
    // The stored type matters: setWidth() casts this entry back to TWidthSpinBox without a check,
    // as setSpin() and setColor() do with theirs.
    m_boxes[field] = spin;
    return spin;
}

TColorButton *TTablePanel::addColor(TTableField field, const char *name)
{
    auto *color = new TColorButton(QStringLiteral("Transparent"), clNone, this);
    color->setObjectName(QString::fromLatin1(name));
    color->addPalette(StandardPaletteColors(), StandardPaletteColumns);
    color->otherEntry()->setText(QStringLiteral("Other..."));
    // A colour chosen applies even when the box shows it already: "Cell Color" and "Table Color" set the colour
    // style as well, over a background picture.
    connect(color, &TColorButton::colorChosen, this, [this, field](TColor value) {
        // fieldChanged has one int parameter for all fields, so the colour travels as a plain
        // number and the receiver turns it back according to the field.
        if (!m_filling)
            emit fieldChanged(field, int(value));
    });
    m_boxes[field] = color;
    return color;
}

// Stores the new menu in the caller's member, so cellBackgroundMenu() and tableBackgroundMenu()
// may be used once the constructor is done. The button is not filed in m_boxes, so fill() neither
// enables nor disables it.
QToolButton *TTablePanel::addBackgroundButton(QMenu *&menu)
{
    auto *button = new QToolButton(this);
    button->setText(QStringLiteral("Back Img"));
    button->setPopupMode(QToolButton::InstantPopup);
    // The button has to be the menu's parent: hideBackgroundPictures() finds the button again
    // through parentWidget().
    menu = new QMenu(button);
    button->setMenu(menu);
    return button;
}

void TTablePanel::hideBackgroundPictures()
{
    for (QMenu *menu : { m_cellBackground, m_tableBackground }) {
        // Goes from the menu to its button, then to the group box and its form. Hiding the form
        // row takes the label away with the button; hiding the button alone would leave "Back Img"
        // standing there.
        QWidget *button = menu->parentWidget();
        if (auto *rows = qobject_cast<QFormLayout *>(button->parentWidget()->layout()))
            rows->setRowVisible(button, false);
    }
}

// Gives null for a field that has no box. The private setters do not test for that, so they may be
// called only with fields the constructor has added.
QWidget *TTablePanel::box(TTableField field) const
{
    const auto found = m_boxes.find(field);
    return found == m_boxes.end() ? nullptr : found->second;
}

// Reaches the boxes that exist at the time of the call; the cast passes over the spin boxes, which
// share the map.
void TTablePanel::setColorChooser(const std::function<std::optional<TColor>(TColor)> &choose)
{
    for (const auto &[field, widget] : m_boxes)
        if (auto *color = qobject_cast<TColorButton *>(widget))
            color->chooseColor = choose;
}

void TTablePanel::setSpin(TTableField field, int value)
{
    static_cast<QSpinBox *>(box(field))->setValue(value);
}

// No width means that there is no single value to show. The box then reads "Auto" but remembers no
// width, so entering 0 is still reported as a change.
void TTablePanel::setWidth(TTableField field, const std::optional<NoteTables::TWidthValue> &width)
{
    auto *spin = static_cast<TWidthSpinBox *>(box(field));
    if (width)
        spin->showWidth(NoteTables::BestWidth(*width));
    else
        spin->showNoWidth();
}

void TTablePanel::setColor(TTableField field, TColor color)
{
    static_cast<TColorButton *>(box(field))->setColor(color);
}

void TTablePanel::showEvent(QShowEvent *event)
{
    // The base class handles the event first, so receivers of shown() find the panel already
    // shown. Qt also sends show events when a minimised window is restored, so the signal can come
    // more than once.
    QWidget::showEvent(event);
    emit shown();
}

void TTablePanel::fill(const std::optional<NoteTables::TTablePanelValues> &values)
{
    // Stays set while boxes are enabled and values written, so that the lambdas connected in the
    // add methods drop the resulting signals. Without it a refill would be written back to the
    // note as edits.
    m_filling = true;
    for (const auto &[field, widget] : m_boxes)
        widget->setEnabled(values.has_value());
    m_advanced->setEnabled(values.has_value());
    // With no values the boxes keep their last contents and are only disabled.
    if (values) {
        const RichTableProps &table = values->table;
        setWidth(TTableField::TableWidth, NoteTables::WidthValue(table.bestWidth));
        setSpin(TTableField::BorderWidth, table.borderWidth);
        setSpin(TTableField::CellBorderWidth, table.cellBorderWidth);
        setSpin(TTableField::CellPadding, table.cellPadding);
        setSpin(TTableField::CellSpacingV, table.cellVSpacing);
        setSpin(TTableField::CellSpacingH, table.cellHSpacing);
        setSpin(TTableField::BorderSpacingV, table.borderVSpacing);
        setSpin(TTableField::BorderSpacingH, table.borderHSpacing);
        setColor(TTableField::TableColor, table.color);
        setColor(TTableField::TableBorderColor, table.borderColor);
        setColor(TTableField::CellBorderColor, table.cellBorderColor);
        setColor(TTableField::CellColor, values->cellColor);
        setWidth(TTableField::CellWidth, values->cellWidth);
        setWidth(TTableField::CellHeight, values->cellHeight);
    }
    // Has to be reached on each path through the method: a return before it would silence all
    // later edits.
    m_filling = false;
}
