// TSearchPanel: the Search side panel's widgets: search box, options, results caption and result tree.
#pragma once

#include "editor/search/advancedsearch.h"
#include "editor/search/searchresultorder.h"

#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QToolBar;
class QToolButton;

class TSearchPanel : public QWidget
{
    Q_OBJECT
public:
    // The result tree's columns.
    enum Column { NumColumn = 0, NameColumn = 1, CountColumn = 2 };
    // The row record's place in a tree row's data.
    static constexpr int RowRole = Qt::UserRole + 1;

    explicit TSearchPanel(QWidget *parent = nullptr);

    // The outline's picture of an item by its picture index, shown on item rows.
    void setItemPictures(std::function<QIcon(int imageIndex)> pictures) { m_itemPictures = std::move(pictures); }

    QString searchText() const;
    void setSearchText(const QString &text);
    // The options as the panel's boxes hold them now, without the text.
    TSearchRequest request() const;
    TSearchMode mode() const;
    bool caseSensitive() const;

    void setCaption(const QString &caption, const QString &hint = {});
    QString caption() const;
    // Replaces the rows with the hits, item rows on top, excerpt rows below their item.
    void showHits(const std::vector<TSearchHit> &hits, bool expanded);
    void clearResults();
    QTreeWidget &results() const { return *m_results; }
    // The record behind a row; nothing for none.
    static std::optional<SearchResultRow> rowOf(const QTreeWidgetItem *item);

    // The item "Specific Item:" searches under; -1 until one is chosen.
    int32_t chosenItemId() const { return m_chosenItemId; }
    void setChosenItemId(int32_t id);
    void setSpecificItem(bool specific);
    QToolButton &chooseItemButton() const { return *m_chooseItem; }
    // The search group's own toolbar, under the box at the group's right edge; the window fills it.
    QToolBar &toolBar() const { return *m_toolBar; }

    // The checked state of each option control, by its name; nothing for a name the panel does not know.
    std::optional<bool> optionChecked(const QString &name) const;
    void setOptionChecked(const QString &name, bool checked);

    const TSearchResultOrder &order() const { return m_order; }
    // Sorts the rows by the column and direction; the "Num" column numbers item rows in the new order.
    void setOrder(int column, bool descending);
    // A left click on the header of the column.
    void headerClicked(int column);

    QGroupBox &optionsGroup() const { return *m_optionsGroup; }
    QGroupBox &foldersGroup() const { return *m_foldersGroup; }
    QGroupBox &fieldsGroup() const { return *m_fieldsGroup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void findRequested();
    void goToResultRequested();
    void chooseItemRequested();

private:
    QWidget *makeSearchGroup();
    QWidget *makeSearchForGroup();
    QGroupBox *makeFieldsGroup();
    QGroupBox *makeFoldersGroup();
    QGroupBox *makeOptionsGroup();
    void makeResults();
    QTreeWidgetItem *addItemRow(const TSearchHit &hit, int position);
    void sortRows();
    // The group with its hide button "x" at the right end of its caption line.
    void addHideButton(QGroupBox &group);

    std::function<QIcon(int imageIndex)> m_itemPictures;

    QLineEdit *m_text = nullptr;
    QPushButton *m_find = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_caption = nullptr;
    QTreeWidget *m_results = nullptr;
    QCheckBox *m_forNotes = nullptr;
    QCheckBox *m_forNotebooks = nullptr;
    QCheckBox *m_forDrawings = nullptr;
    QCheckBox *m_forImages = nullptr;
    QGroupBox *m_fieldsGroup = nullptr;
    QCheckBox *m_inContent = nullptr;
    QCheckBox *m_inName = nullptr;
    QCheckBox *m_inAuthor = nullptr;
    QCheckBox *m_inComments = nullptr;
    QCheckBox *m_inKeywords = nullptr;
    QGroupBox *m_foldersGroup = nullptr;
    QRadioButton *m_allItems = nullptr;
    QRadioButton *m_specificItem = nullptr;
    QToolButton *m_chooseItem = nullptr;
    int32_t m_chosenItemId = -1;
    QCheckBox *m_includeSubitems = nullptr;
    QGroupBox *m_optionsGroup = nullptr;
    QRadioButton *m_exact = nullptr;
    QRadioButton *m_allWords = nullptr;
    QRadioButton *m_anyWords = nullptr;
    QCheckBox *m_caseSensitive = nullptr;
    TSearchResultOrder m_order;
};
