// The Search side panel's widgets.
#include "editor/search/searchpanel.h"

#include "editor/search/searchresultstree.h"
#include "ui/namedicons.h"
#include "ui/zarnscrollablecontrol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

// Builds the search box, the option groups and the result tree, turns their state into a
// TSearchRequest and shows the hits that come back. The widgets emit signals to find, go to a
// result or choose an item and leave the work to whoever is connected. Hits arrive in showHits,
// where addItemRow stores the SearchResultRow in the tree item's data; sortRows and rowOf read it
// back from there, which is why the type is declared to QVariant. Option buttons are found by
// object name, so those names must match the ones in the settings.
Q_DECLARE_METATYPE(SearchResultRow)

namespace {

// The object name is what optionChecked and setOptionChecked search for. The box has no parent
// until a layout takes it in.
QCheckBox *makeCheckBox(const char *name, const char *caption, bool checked)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QCheckBox *addCheckBox(QLayout &layout, const char *name, const char *caption, bool checked)
{
    QCheckBox *box = makeCheckBox(name, caption, checked);
    layout.addWidget(box);
    return box;
}

QRadioButton *addRadioButton(QLayout &layout, const char *name, const char *caption, bool checked)
{
    auto *button = new QRadioButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setChecked(checked);
    layout.addWidget(button);
    return button;
}

// The options groups start hidden.
QGroupBox *makeGroup(const char *name, const char *caption)
{
    auto *group = new QGroupBox(QString::fromUtf8(caption));
    group->setObjectName(QString::fromLatin1(name));
    // Hidden explicitly, so the group stays hidden when the panel around it is shown, until a
    // command or the settings show it.
    group->setVisible(false);
    return group;
}

} // namespace

TSearchPanel::TSearchPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The make methods create the widgets that the connections and the hide buttons below use, so
    // they run first.
    layout->addWidget(makeSearchGroup());
    layout->addWidget(makeSearchForGroup());
    layout->addWidget(makeFieldsGroup());
    layout->addWidget(makeFoldersGroup());
    layout->addWidget(makeOptionsGroup());
    makeResults();
    layout->addWidget(m_caption);
    layout->addWidget(m_results, 1);
    connect(
        m_text, &QLineEdit::textChanged, this, [this](const QString &text) { m_find->setEnabled(!text.isEmpty()); });
    connect(m_text, &QLineEdit::returnPressed, this, &TSearchPanel::findRequested);
    connect(m_find, &QPushButton::clicked, this, &TSearchPanel::findRequested);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this, &TSearchPanel::goToResultRequested);
    for (QGroupBox *group : { m_fieldsGroup, m_foldersGroup, m_optionsGroup })
        addHideButton(*group);
    // Showing the panel puts the keyboard into the search box.
    setFocusProxy(m_text);
}

void TSearchPanel::addHideButton(QGroupBox &group)
{
    auto *hide = new QToolButton(&group);
    // eventFilter finds the button again by this name, built from the group's name.
    hide->setObjectName(group.objectName() + QStringLiteral("Close"));
    hide->setText(QStringLiteral("x"));
    hide->setToolTip(QStringLiteral("Hide"));
    hide->setAutoRaise(true);
    hide->setFocusPolicy(Qt::NoFocus);
    hide->setFixedSize(16, 16);
    connect(hide, &QToolButton::clicked, &group, &QWidget::hide);
    // Kept at the top right corner as the group is resized.
    group.installEventFilter(this);
}

bool TSearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (auto *group = qobject_cast<QGroupBox *>(watched)) {
            // In a group 200 wide the button, 16 wide, goes to x = 200 - 16 - 2 = 182. The button
            // is in no layout, so nothing else moves it.
            if (auto *hide = group->findChild<QToolButton *>(group->objectName() + QStringLiteral("Close")))
                hide->move(group->width() - hide->width() - 2, 0);
        }
    }
    // Passes the event on, so the group still lays out its own contents for the new size.
    return QWidget::eventFilter(watched, event);
}

// The box with its "Find" button, and below them the group's toolbar kept at the right edge by the stretch before
// it, however wide the panel is made.
QWidget *TSearchPanel::makeSearchGroup()
{
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("PanelSearch"));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *searchRow = new QHBoxLayout;
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("edSearch"));
    m_find = new QPushButton(QStringLiteral("Find"));
    m_find->setObjectName(QStringLiteral("ButtonSearchGo"));
    // An empty box sends no textChanged at the start, so the button is disabled by hand to match
    // it.
    m_find->setEnabled(false);
    searchRow->addWidget(m_text, 1);
    searchRow->addWidget(m_find);
    layout->addLayout(searchRow);
    auto *toolRow = new QHBoxLayout;
    m_toolBar = new QToolBar;
    m_toolBar->setObjectName(QStringLiteral("tbSearchPanel"));
    m_toolBar->setIconSize(QSize(16, 16));
    toolRow->addStretch(1);
    toolRow->addWidget(m_toolBar);
    layout->addLayout(toolRow);
    return group;
}

QWidget *TSearchPanel::makeSearchForGroup()
{
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("PanelSearchFor"));
    // Two boxes to a row, so that the panel can be as narrow as the navigator beside a page.
    auto *layout = new QGridLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    m_forNotes = makeCheckBox("cbSearchForNotes", "Notes", true);
    m_forNotebooks = makeCheckBox("cbSearchForNotebooks", "Notebooks", true);
    m_forDrawings = makeCheckBox("cbSearchForDrawings", "Drawings", true);
    m_forImages = makeCheckBox("cbSearchForImages", "Images", true);
    layout->addWidget(m_forNotes, 0, 0);
    layout->addWidget(m_forNotebooks, 0, 1);
    layout->addWidget(m_forDrawings, 1, 0);
    layout->addWidget(m_forImages, 1, 1);
    return group;
}

QGroupBox *TSearchPanel::makeFieldsGroup()
{
    m_fieldsGroup = makeGroup("PanelSearchIn", "Search Fields");
    auto *layout = new QVBoxLayout(m_fieldsGroup);
    m_inContent = addCheckBox(*layout, "cbSearchInContent", "Content of Note", true);
    m_inName = addCheckBox(*layout, "cbSearchInName", "Name", false);
    m_inAuthor = addCheckBox(*layout, "cbSearchInAuthor", "Author", false);
    m_inComments = addCheckBox(*layout, "cbSearchInComments", "Comments", false);
    m_inKeywords = addCheckBox(*layout, "cbSearchInKeywords", "Keywords", false);
    return m_fieldsGroup;
}

QGroupBox *TSearchPanel::makeFoldersGroup()
{
    m_foldersGroup = makeGroup("PanelSearchFolders", "Search Items");
    auto *layout = new QVBoxLayout(m_foldersGroup);
    m_allItems = addRadioButton(*layout, "rbSearchAllFolders", "All Items", true);
    // The row is a layout and not a widget, so both radio buttons end up with the group as parent,
    // and Qt makes radio buttons under one parent exclude each other.
    auto *specificRow = new QHBoxLayout;
    m_specificItem = addRadioButton(*specificRow, "rbSearchFolder", "Specific Item:", false);
    m_chooseItem = new QToolButton;
    m_chooseItem->setObjectName(QStringLiteral("ButtonSearchFolder"));
    m_chooseItem->setToolTip(QStringLiteral("Choose an Outline Item..."));
    m_chooseItem->setIcon(QPixmap::fromImage(namedIconImage(QStringLiteral("TVO_0130"), 16)));
    m_chooseItem->setAutoRaise(true);
    specificRow->addWidget(m_chooseItem);
    specificRow->addStretch(1);
    layout->addLayout(specificRow);
    connect(m_chooseItem, &QToolButton::clicked, this, &TSearchPanel::chooseItemRequested);
    m_includeSubitems = addCheckBox(*layout, "cbSearchIncludeSubFolders", "Include subitems", false);
    return m_foldersGroup;
}

QGroupBox *TSearchPanel::makeOptionsGroup()
{
    m_optionsGroup = makeGroup("PanelSearchOptions", "Search Options");
    auto *layout = new QVBoxLayout(m_optionsGroup);
    m_exact = addRadioButton(*layout, "rbSearchExact", "Exact Phrase", true);
    m_allWords = addRadioButton(*layout, "rbSearchAllWords", "All Words", false);
    m_anyWords = addRadioButton(*layout, "rbSearchAnyWords", "Any Words", false);
    m_caseSensitive = addCheckBox(*layout, "rbSearchCase", "Case Sensitive", true);
    return m_optionsGroup;
}

void TSearchPanel::makeResults()
{
    m_caption = new QLabel(QStringLiteral("Matching Results."));
    m_caption->setObjectName(QStringLiteral("LabelSearchResults"));
    m_results = new TSearchResultsTree;
    m_results->setObjectName(QStringLiteral("vstSearch"));
    TzarnScrollableControl::scrollLikeATree(*m_results);
    // Sets up the three columns, so it comes before the widths and the header's alignment.
    m_results->setHeaderLabels(
        { QStringLiteral("Num"), QStringLiteral("Note Name / Extract"), QStringLiteral("Count") });
    m_results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setColumnWidth(NumColumn, 45);
    m_results->setColumnWidth(NameColumn, 205);
    m_results->headerItem()->setTextAlignment(NumColumn, Qt::AlignRight | Qt::AlignVCenter);
    // The tree's own sorting stays off, since sortRows orders whole records through m_order; the
    // header still has to be clickable to report clicks.
    m_results->setSortingEnabled(false);
    m_results->header()->setSectionsClickable(true);
    connect(m_results->header(), &QHeaderView::sectionClicked, this, &TSearchPanel::headerClicked);
}

QString TSearchPanel::searchText() const
{
    return m_text->text();
}

void TSearchPanel::setSearchText(const QString &text)
{
    m_text->setText(text);
}

TSearchMode TSearchPanel::mode() const
{
    // One of the three buttons is on, so with neither word button checked the mode is the exact
    // phrase.
    if (m_allWords->isChecked())
        return TSearchMode::AllWords;
    return m_anyWords->isChecked() ? TSearchMode::AnyWords : TSearchMode::ExactPhrase;
}

bool TSearchPanel::caseSensitive() const
{
    return m_caseSensitive->isChecked();
}

// Text and RememberedItemPassword are left for TSearchArea::find to fill in. The chosen id is
// passed on even while "All Items" is selected, with SpecificItem telling the two cases apart.
TSearchRequest TSearchPanel::request() const
{
    TSearchRequest request;
    request.Mode = mode();
    request.CaseSensitive = caseSensitive();
    request.SearchNotes = m_forNotes->isChecked();
    request.SearchNotebooks = m_forNotebooks->isChecked();
    request.SearchDrawings = m_forDrawings->isChecked();
    request.SearchImages = m_forImages->isChecked();
    request.InContent = m_inContent->isChecked();
    request.InName = m_inName->isChecked();
    request.InAuthor = m_inAuthor->isChecked();
    request.InComments = m_inComments->isChecked();
    request.InKeywords = m_inKeywords->isChecked();
    request.SpecificItem = m_specificItem->isChecked();
    request.ChosenItemId = m_chosenItemId;
    request.IncludeSubitems = m_includeSubitems->isChecked();
    return request;
}

void TSearchPanel::setCaption(const QString &caption, const QString &hint)
{
    m_caption->setText(caption);
    m_caption->setToolTip(hint);
}

QString TSearchPanel::caption() const
{
    return m_caption->text();
}

void TSearchPanel::clearResults()
{
    m_results->clear();
}

void TSearchPanel::showHits(const std::vector<TSearchHit> &hits, bool expanded)
{
    // Painting is held back until the rows are in their final order, so the tree is not redrawn
    // for each one.
    m_results->setUpdatesEnabled(false);
    m_results->clear();
    int position = 0;
    // Rows are numbered in the order of the hits; if a sort order is set, sortRows numbers them
    // anew. A row is opened after addItemRow has put its excerpts below it.
    for (const TSearchHit &hit : hits)
        addItemRow(hit, ++position)->setExpanded(expanded);
    sortRows();
    m_results->setUpdatesEnabled(true);
}

void TSearchPanel::setChosenItemId(int32_t id)
{
    m_chosenItemId = id;
}

// Checks the wanted button instead of unchecking the other, because Qt does not let the checked
// button of an exclusive group be switched off.
void TSearchPanel::setSpecificItem(bool specific)
{
    (specific ? m_specificItem : m_allItems)->setChecked(true);
}

// Nothing means the panel has no checkable button of that name, such as for "ButtonSearchGo", a
// plain push button; captureSettings then keeps the value it had.
std::optional<bool> TSearchPanel::optionChecked(const QString &name) const
{
    const auto *button = findChild<const QAbstractButton *>(name);
    return button && button->isCheckable() ? std::optional(button->isChecked()) : std::nullopt;
}

// Unknown names are passed over. For a radio button false has no effect while it is the checked
// one, so the stored true of another button makes the switch, in whichever order they come.
void TSearchPanel::setOptionChecked(const QString &name, bool checked)
{
    if (auto *button = findChild<QAbstractButton *>(name); button && button->isCheckable())
        button->setChecked(checked);
}

void TSearchPanel::setOrder(int column, bool descending)
{
    m_order.set(column, descending);
    sortRows();
}

void TSearchPanel::headerClicked(int column)
{
    m_order.clicked(column);
    sortRows();
}

// Item rows move with their excerpt rows and keep whether they are open; "Num" counts them in the new order.
void TSearchPanel::sortRows()
{
    QHeaderView *header = m_results->header();
    header->setSortIndicatorShown(m_order.sorts());
    // Without an order the rows stay as they stand, numbers included.
    if (!m_order.sorts())
        return;
    header->setSortIndicator(m_order.column(), m_order.descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Taking rows out changes the current item, so it is noted here and set again at the end; the
    // item itself lives on, as taking does not delete it.
    QTreeWidgetItem *current = m_results->currentItem();
    std::vector<std::pair<QTreeWidgetItem *, bool>> rows;
    while (m_results->topLevelItemCount() > 0) {
        QTreeWidgetItem *row = m_results->topLevelItem(0);
        // Whether a row is open is known to the tree only while the row is in it, so it is read
        // before the row is taken out.
        rows.emplace_back(row, row->isExpanded());
        m_results->takeTopLevelItem(0);
    }
    // Stable, so rows that compare equal keep their former order. The rowOf results can be
    // dereferenced because addItemRow stores a record in each item row.
    std::stable_sort(rows.begin(), rows.end(),
        [this](const auto &a, const auto &b) { return m_order.before(*rowOf(a.first), *rowOf(b.first)); });
    int position = 0;
    for (const auto &[row, expanded] : rows) {
        m_results->addTopLevelItem(row);
        // Has an effect only once the row is back in the tree.
        row->setExpanded(expanded);
        // The number shows the place and not the hit: rows 1, 2, 3 turned round still read 1, 2, 3
        // from the top.
        row->setText(NumColumn, QString::number(++position));
    }
    if (current)
        m_results->setCurrentItem(current);
}

QTreeWidgetItem *TSearchPanel::addItemRow(const TSearchHit &hit, int position)
{
    auto *itemRow = new QTreeWidgetItem(m_results);
    itemRow->setText(NumColumn, QString::number(position));
    itemRow->setText(NameColumn, hit.item.Name);
    itemRow->setText(CountColumn, QString::number(hit.item.Count));
    itemRow->setTextAlignment(NumColumn, Qt::AlignRight | Qt::AlignVCenter);
    // The whole record travels with the row, under the column and role that rowOf reads.
    itemRow->setData(NumColumn, RowRole, QVariant::fromValue(hit.item));
    // Without a picture function the rows have no icon.
    if (m_itemPictures)
        itemRow->setIcon(NameColumn, m_itemPictures(hit.item.ImageIndex));
    for (const SearchResultRow &excerpt : hit.excerpts) {
        auto *excerptRow = new QTreeWidgetItem(itemRow);
        // The excerpt's own number, which sortRows does not change.
        excerptRow->setText(NumColumn, QString::number(excerpt.Number));
        excerptRow->setText(NameColumn, excerpt.Excerpt);
        excerptRow->setTextAlignment(NumColumn, Qt::AlignRight | Qt::AlignVCenter);
        excerptRow->setData(NumColumn, RowRole, QVariant::fromValue(excerpt));
    }
    return itemRow;
}

std::optional<SearchResultRow> TSearchPanel::rowOf(const QTreeWidgetItem *item)
{
    if (!item)
        return std::nullopt;
    // An item without a stored record gives an invalid QVariant, which cannot be converted, so the
    // caller gets nothing, just as for a null item.
    const QVariant data = item->data(NumColumn, RowRole);
    return data.canConvert<SearchResultRow>() ? std::optional(data.value<SearchResultRow>()) : std::nullopt;
}
