// TToolbarEditForm: the customizer's dialog: which toolbars show and which commands each holds, in what order.
#include "dialogs/toolbareditform.h"

#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnchecklistbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Lets the user edit a working copy of the toolbars, m_toolbars, which the lists on screen merely
// mirror. An edit finds the selected toolbar, changes it through TToolbarContent and passes the
// returned row to showItems, which refills the item list and ends in updateButtons. List rows show
// captions and carry the command's name as data under NameRole, so the edits work on names. Rows
// of the toolbar and item lists match positions in the data, so neither list may be sorted on its
// own.
constexpr int NameRole = Qt::UserRole;

namespace Texts {
const QString Caption = QStringLiteral("Customize Toolbars");
const QString Toolbars = QStringLiteral("&Toolbars:");
const QString Items = QStringLiteral("Co&mmands on the toolbar:");
const QString Categories = QStringLiteral("C&ategory:");
const QString Commands = QStringLiteral("A&vailable commands:");
const QString Separator = QStringLiteral("Separator");
const QString OtherCategory = QStringLiteral("Other");
} // namespace Texts

// The caption is for display only; the combo box keeps the empty category as its data, which
// showCategory compares with the commands.
QString categoryCaption(const QString &category)
{
    return category.isEmpty() ? Texts::OtherCategory : category;
}

} // namespace

TToolbarEditForm::TToolbarEditForm(const TToolbarEditRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_toolbars(request.toolbars)
    , m_commands(request.commands)
{
    setObjectName(QStringLiteral("ToolbarEditForm"));
    setWindowTitle(Texts::Caption);
    // The map points into m_commands, so that list must not grow or be replaced while the dialog
    // lives.
    for (const TToolbarCommand &command : m_commands)
        m_commandsByName.emplace(command.name, &command);
    buildLayout();
    fillToolbars();
    fillCategories();
    connect(lbToolbars, &QListWidget::currentRowChanged, this, [this] { showItems(0); });
    // The signal reports a change of an item without saying which, so the check state is read from
    // the item each time.
    connect(lbToolbars, &QListWidget::itemChanged, this,
        [this](QListWidgetItem *item) { toolbarChecked(lbToolbars->row(item), item->checkState() == Qt::Checked); });
    connect(lbItems, &QListWidget::currentRowChanged, this, &TToolbarEditForm::updateButtons);
    connect(cbCategories, &QComboBox::currentIndexChanged, this, &TToolbarEditForm::showCategory);
    connect(lbCommands, &QListWidget::currentRowChanged, this, &TToolbarEditForm::updateButtons);
    connect(lbCommands, &QListWidget::itemDoubleClicked, this, &TToolbarEditForm::addCommand);
    connect(btnAdd, &QPushButton::clicked, this, &TToolbarEditForm::addCommand);
    connect(btnRemove, &QPushButton::clicked, this, &TToolbarEditForm::removeItem);
    connect(btnUp, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { moveItem(1); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Comes after the connections on purpose: selecting the first toolbar emits the signal that
    // fills the item list.
    lbToolbars->setCurrentRow(m_toolbars.empty() ? -1 : 0);
    // The categories were filled with signals blocked, so the first one has to be shown by hand.
    // This also sets the buttons when there is no toolbar to select.
    showCategory();
}

void TToolbarEditForm::buildLayout()
{
    // The widgets are created without a parent; they get the dialog as theirs when the finished
    // columns and closing rows join its layout.
    lbToolbars = new TzarnCheckListBox;
    lbItems = new TzarnListBox;
    cbCategories = new QComboBox;
    lbCommands = new TzarnListBox;
    btnAdd = new TzarnButton(QStringLiteral("<< &Add"));
    btnRemove = new TzarnButton(QStringLiteral("&Remove >>"));
    btnUp = new TzarnButton(QStringLiteral("Move &Up"));
    btnDown = new TzarnButton(QStringLiteral("Move &Down"));
    btnOK = new TzarnButton(QStringLiteral("&OK"));
    btnCancel = new TzarnButton(QStringLiteral("&Cancel"));
    btnOK->setDefault(true);
    for (QListWidget *list : std::initializer_list<QListWidget *> { lbToolbars, lbItems, lbCommands })
        list->setMinimumSize(190, 300);

    // The buddy makes the label's underlined letter move the focus to the list or box it names.
    const auto labelled = [](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text);
        label->setBuddy(buddy);
        return label;
    };
    auto *editButtons = new QVBoxLayout;
    editButtons->addStretch();
    for (TzarnButton *button : { btnAdd, btnRemove, btnUp, btnDown })
        editButtons->addWidget(button);
    editButtons->addStretch();
    auto *columns = new QGridLayout;
    columns->addWidget(labelled(Texts::Toolbars, lbToolbars), 0, 0);
    // The side lists and the edit buttons span three grid rows, to stand level with the category
    // box, the second label and the command list stacked in the last column.
    columns->addWidget(lbToolbars, 1, 0, 3, 1);
    columns->addWidget(labelled(Texts::Items, lbItems), 0, 1);
    columns->addWidget(lbItems, 1, 1, 3, 1);
    columns->addLayout(editButtons, 1, 2, 3, 1);
    columns->addWidget(labelled(Texts::Categories, cbCategories), 0, 3);
    columns->addWidget(cbCategories, 1, 3);
    columns->addWidget(labelled(Texts::Commands, lbCommands), 2, 3);
    columns->addWidget(lbCommands, 3, 3);
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(btnOK);
    closing->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(closing);
}

void TToolbarEditForm::fillToolbars()
{
    // Filling in names and check marks would otherwise emit itemChanged, which stands for the
    // user's own clicks.
    const QSignalBlocker blocker(lbToolbars);
    for (const TToolbarContent &toolbar : m_toolbars) {
        lbToolbars->addCheckItem(toolbar.caption);
        const int row = lbToolbars->count() - 1;
        lbToolbars->item(row)->setData(NameRole, toolbar.name);
        lbToolbars->setChecked(row, toolbar.visible);
    }
}

void TToolbarEditForm::fillCategories()
{
    QStringList categories;
    for (const TToolbarCommand &command : m_commands)
        if (!categories.contains(command.category))
            categories << command.category;
    // An empty string sorts first, so it is taken out and put back at the end: "View", "" and
    // "edit" become "edit", "View" and "Other".
    categories.sort(Qt::CaseInsensitive);
    // Commands without a category come last.
    if (categories.removeOne(QString()))
        categories << QString();
    const QSignalBlocker blocker(cbCategories);
    for (const QString &category : categories)
        cbCategories->addItem(categoryCaption(category), category);
}

void TToolbarEditForm::showCategory()
{
    const QString category = cbCategories->currentData().toString();
    lbCommands->clear();
    // The separator belongs to no category and is therefore offered at the top of each one.
    auto *separator = new QListWidgetItem(Texts::Separator, lbCommands);
    separator->setData(NameRole, TToolbarContent::Separator);
    for (const TToolbarCommand &command : m_commands) {
        if (command.category != category)
            continue;
        auto *row = new QListWidgetItem(command.icon, command.caption, lbCommands);
        row->setData(NameRole, command.name);
    }
    lbCommands->setCurrentRow(-1);
    // Called directly because setting the row to -1 emits nothing when no row was current.
    updateButtons();
}

void TToolbarEditForm::toolbarChecked(int row, bool checked)
{
    if (row >= 0 && size_t(row) < m_toolbars.size())
        m_toolbars[size_t(row)].visible = checked;
}

// Points into m_toolbars, so edits through it change the working copy; null when no toolbar is
// selected.
TToolbarContent *TToolbarEditForm::selectedToolbar()
{
    const int row = lbToolbars->currentRow();
    return row >= 0 && size_t(row) < m_toolbars.size() ? &m_toolbars[size_t(row)] : nullptr;
}

QString TToolbarEditForm::selectedCommand() const
{
    const QListWidgetItem *row = lbCommands->currentItem();
    // With no row selected the name is empty, which canAdd refuses.
    return row ? row->data(NameRole).toString() : QString();
}

void TToolbarEditForm::addCommand()
{
    if (TToolbarContent *toolbar = selectedToolbar())
        if (const int row = toolbar->add(selectedCommand(), lbItems->currentRow()); row >= 0)
            showItems(row);
}

void TToolbarEditForm::removeItem()
{
    // The row returned is the one that moved up into the gap, so repeated clicks remove one item
    // after another.
    if (TToolbarContent *toolbar = selectedToolbar())
        showItems(toolbar->removeAt(lbItems->currentRow()));
}

void TToolbarEditForm::moveItem(int step)
{
    if (TToolbarContent *toolbar = selectedToolbar())
        showItems(toolbar->move(lbItems->currentRow(), step));
}

// Returns a new row that belongs to no list yet; showItems hands it over with addItem. A name
// without a known command is shown as it stands, so the entry stays visible and can be removed.
QListWidgetItem *TToolbarEditForm::itemRow(const QString &name) const
{
    if (name == TToolbarContent::Separator)
        return new QListWidgetItem(Texts::Separator);
    const auto found = m_commandsByName.find(name);
    if (found == m_commandsByName.end())
        return new QListWidgetItem(name);
    return new QListWidgetItem(found->second->icon, found->second->caption);
}

void TToolbarEditForm::showItems(int selectRow)
{
    // The list is refilled from the toolbar after each edit instead of being patched, which keeps
    // its rows in step with the items.
    lbItems->clear();
    if (const TToolbarContent *toolbar = selectedToolbar()) {
        for (const QString &name : toolbar->items) {
            QListWidgetItem *row = itemRow(name);
            row->setData(NameRole, name);
            lbItems->addItem(row);
        }
    }
    // Callers may ask for row 0 of an empty toolbar; the selection is then cleared.
    lbItems->setCurrentRow(selectRow < lbItems->count() ? selectRow : -1);
    // Needed besides the signal, which does not fire when the current row stays at -1.
    updateButtons();
}

void TToolbarEditForm::updateButtons()
{
    const TToolbarContent *toolbar = selectedToolbar();
    // Without a selected toolbar all four buttons are off, as the defaults of TToolbarEditButtons
    // are false.
    const TToolbarEditButtons buttons
        = toolbar ? toolbarEditButtons(*toolbar, lbItems->currentRow(), selectedCommand()) : TToolbarEditButtons {};
    btnAdd->setEnabled(buttons.add);
    btnRemove->setEnabled(buttons.remove);
    btnUp->setEnabled(buttons.up);
    btnDown->setEnabled(buttons.down);
}
