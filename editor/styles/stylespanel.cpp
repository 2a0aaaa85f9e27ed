// The Styles panel: its list, sample and close button.
#include "editor/styles/stylespanel.h"

#include "editor/styles/stylecaptions.h"
#include "editor/styles/styletree.h"
#include "platform/richtext/richviewedit.h"
#include "ui/namedicons.h"
#include "ui/exsplitter.h"
#include "ui/zarnscrollablecontrol.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shows the shared styles as a tree with two headings and a sample of the focused style below it.
// Each tree item carries its kind and its index in the sheet, and rowOf turns these back into a
// TStyleRow for the rest of the code. The panel never edits the sheet: it emits signals for using,
// renaming and closing, and RefreshStylesPanel rebuilds the tree afterwards. While it does so,
// m_rebuilding keeps the tree's own signals from being taken for user actions.
constexpr int KindRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1;
// A list of this width or less refuses to rename: 20 is too narrow, 21 will do.
constexpr int NarrowestEditableList = 20;
constexpr int SampleHeight = 90;

QIcon rowIcon(int picture)
{
    return commandIcon(QStringLiteral("%1").arg(picture, 4, 10, QLatin1Char('0')));
}

// Soft line breaks keep the sample one paragraph.
QString sampleLines(const QString &text)
{
    QString lines = text;
    return lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

TStylesPanel::TStylesPanel(QWidget *parent)
    : QWidget(parent)
    , m_splitter(new TExSplitter(TSplitterAlign::alTop, this))
    , m_tree(new TStyleTree(m_splitter))
    , m_sample(new RichViewEdit(m_splitter))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("StylesPanel"));
    m_tree->setObjectName(QStringLiteral("vstStyles"));
    TzarnScrollableControl::scrollLikeATree(*m_tree);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    // Turns off Qt's own ways to start editing, so a double-click can mean "use" and a rename
    // begins only in startRename.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sample->setObjectName(QStringLiteral("rvStyleSample"));
    m_sample->setReadOnly(true);
    m_splitter->setObjectName(QStringLiteral("StylesSplitter"));
    // Extra height goes to the list at position 0.
    m_splitter->setStretchFactor(0, 1);
    // Starts the list at three times the sample's height, 270 to 90.
    m_splitter->setSizes({ SampleHeight * 3, SampleHeight });
    m_close->setObjectName(QStringLiteral("spbStylesClose"));
    m_close->setText(QStringLiteral("x"));
    m_close->setAutoRaise(true);
    m_close->setToolTip(QStringLiteral("Close"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Styles"), this), 1);
    top->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);

    connect(m_close, &QToolButton::clicked, this, &TStylesPanel::closeRequested);
    connect(
        m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { vstStylesFocusChanged(item); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // Double-clicking a heading is left to the tree.
        if (rowOf(item).isStyle())
            emit useStyleRequested();
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { vstStylesCollapsed(item); });
    // itemChanged is emitted for any data set on an item, not just typed text, hence the check in
    // vstStylesNewText.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { vstStylesNewText(item); });
}

TStyleRow TStylesPanel::rowOf(const QTreeWidgetItem *item)
{
    // The tree reports no current item as null, which becomes a default row here.
    if (!item)
        return {};
    return { item->data(0, KindRole).toInt(), item->data(0, IndexRole).toInt(), item->text(0) };
}

QTreeWidgetItem *TStylesPanel::addHeader(int kind, const QString &caption)
{
    // Giving the tree as parent both appends the item and hands over its ownership.
    auto *header = new QTreeWidgetItem(m_tree, { caption });
    header->setData(0, KindRole, kind);
    // Headings stand for no style; -1 fails the range checks on style indexes.
    header->setData(0, IndexRole, -1);
    header->setIcon(0, rowIcon(kind == TStyleRow::TextHeader ? TextHeaderIcon : ParaHeaderIcon));
    return header;
}

void TStylesPanel::RefreshStylesPanel(const RVStyle &sheet)
{
    // Taken by value before the tree is cleared, since clearing deletes the items.
    const std::optional<TStyleRow> focused = focusedRow();
    // Only the address is kept for later samples, so the sheet must outlive the panel or its next
    // refresh.
    m_sheet = &sheet;
    m_rebuilding = true;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    const auto addStyles = [this](QTreeWidgetItem *header, int kind, const QStringList &names) {
        for (int index = 0; index < names.size(); ++index) {
            auto *row = new QTreeWidgetItem(header, { names[index] });
            row->setData(0, KindRole, kind);
            row->setData(0, IndexRole, index);
            row->setIcon(0, rowIcon(kind == TStyleRow::TextStyle ? TextStyleIcon : ParaStyleIcon));
            // Only style rows become editable; new items, and so the headings, are not by default.
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
    };
    QStringList textNames;
    for (const TFontInfo &style : sheet.TextStyles)
        textNames << style.StyleName;
    QStringList paraNames;
    for (const TParaInfo &style : sheet.ParaStyles)
        paraNames << style.StyleName;
    addStyles(addHeader(TStyleRow::TextHeader, QStringLiteral("Text Format Styles")), TStyleRow::TextStyle, textNames);
    addStyles(addHeader(TStyleRow::ParaHeader, QStringLiteral("Paragraph Styles")), TStyleRow::ParaStyle, paraNames);
    m_tree->expandAll();
    m_tree->setUpdatesEnabled(true);
    // Lowered before the focus is restored, so that the focus change refills the sample.
    m_rebuilding = false;
    // Searches by caption because moving or deleting a style shifts the indexes.
    if (focused)
        focusRowByCaption(focused->caption);
}

std::optional<TStyleRow> TStylesPanel::focusedRow() const
{
    if (!m_tree->currentItem())
        return std::nullopt;
    return rowOf(m_tree->currentItem());
}

std::vector<TStyleRow> TStylesPanel::rows() const
{
    std::vector<TStyleRow> rows;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        rows.push_back(rowOf(*it));
    return rows;
}

bool TStylesPanel::focusStyleRow(int kind, int index)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const TStyleRow row = rowOf(*it);
        // Both lists count from 0, so an index picks out a row only together with its kind.
        if (row.kind == kind && row.index == index) {
            m_tree->setCurrentItem(*it);
            m_tree->scrollToItem(*it, QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
    return false;
}

bool TStylesPanel::focusRowByCaption(const QString &caption)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        // The first match in tree order wins, so for equal names a text style comes before a
        // paragraph style.
        if ((*it)->text(0) == caption) {
            m_tree->setCurrentItem(*it);
            m_tree->scrollToItem(*it, QAbstractItemView::PositionAtCenter);
            return true;
        }
    }
    return false;
}

bool TStylesPanel::startRename()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // Editing needs a style row in a list that is visible, can take the focus and is wide enough;
    // otherwise nothing starts and the caller gets false.
    if (!item || !rowOf(item).isStyle() || m_tree->focusPolicy() == Qt::NoFocus || !m_tree->isVisible()
        || m_tree->width() <= NarrowestEditableList)
        return false;
    m_tree->editItem(item);
    return true;
}

void TStylesPanel::clearSample()
{
    // Read-only is lifted just for this change, so the user cannot type in the sample.
    m_sample->setReadOnly(false);
    m_sample->clearContent();
    m_sample->setReadOnly(true);
}

void TStylesPanel::vstStylesFocusChanged(QTreeWidgetItem *item)
{
    if (m_rebuilding)
        return;
    const TStyleRow row = rowOf(item);
    // Runs for a heading or no item too, so the last style's sample does not linger.
    clearSample();
    if (item && row.isStyle())
        showSample(row);
}

// The sample shows the style in itself: a text style in its own font, a paragraph style with the first text style.
void TStylesPanel::showSample(const TStyleRow &row)
{
    if (!m_sheet)
        return;
    // The tree may be older than the sheet it points to, so the index is checked against the list
    // of its own kind.
    const qsizetype count = row.kind == TStyleRow::TextStyle ? m_sheet->TextStyles.size() : m_sheet->ParaStyles.size();
    if (row.index < 0 || row.index >= count)
        return;
    // The sample's sheet is cut down to one text and one paragraph style, so number 0 below is the
    // style being shown.
    RVStyle &sampleSheet = m_sample->style();
    QString text;
    if (row.kind == TStyleRow::TextStyle) {
        sampleSheet.TextStyles = { m_sheet->TextStyles[row.index] };
        sampleSheet.ParaStyles = { TParaInfo() };
        text = TextStyleSample(m_sheet->TextStyles[row.index]);
    } else {
        // If the sheet has no text styles, value(0) gives a default one instead of reading past
        // the end.
        sampleSheet.TextStyles = { m_sheet->TextStyles.value(0) };
        sampleSheet.ParaStyles = { m_sheet->ParaStyles[row.index] };
        text = ParaStyleSample(m_sheet->ParaStyles[row.index]);
    }
    m_sample->setReadOnly(false);
    m_sample->clearContent();
    m_sample->applyTextStyle(0);
    m_sample->applyParaStyle(0);
    m_sample->insertText(sampleLines(text));
    m_sample->setReadOnly(true);
}

void TStylesPanel::vstStylesCollapsed(QTreeWidgetItem *header)
{
    QTreeWidgetItem *focused = m_tree->currentItem();
    // Moves the focus up to the heading when its focused row is folded away, so commands do not
    // act on a row the user cannot see.
    if (focused && focused->parent() == header) {
        m_tree->clearSelection();
        m_tree->setCurrentItem(header);
    }
}

void TStylesPanel::vstStylesNewText(QTreeWidgetItem *item)
{
    if (m_rebuilding)
        return;
    // The row already holds the new text, while its index still names the style to rename.
    const TStyleRow row = rowOf(item);
    if (row.isStyle())
        emit renameRequested(row, item->text(0));
}
