// TStylesPanel: the "Styles" panel: the shared styles in two branches, a sample of the focused one, a close button.
#pragma once

#include "editor/styles/sharedstylesheet.h"

#include <QWidget>
#include <optional>

class QToolButton;
class TExSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class RichViewEdit;

// A row of the list: a style (kind 0 text, 1 paragraph) or a header (10 "Text Format Styles", 20 "Paragraph Styles").
struct TStyleRow
{
    static constexpr int TextStyle = 0;
    static constexpr int ParaStyle = 1;
    static constexpr int TextHeader = 10;
    static constexpr int ParaHeader = 20;

    int kind = TextHeader;
    int index = -1; // -1 for a header
    QString caption;

    bool isStyle() const { return kind == TextStyle || kind == ParaStyle; }
    TStyleKind styleKind() const { return kind == ParaStyle ? TStyleKind::Paragraph : TStyleKind::Text; }
};

class TStylesPanel : public QWidget
{
    Q_OBJECT

public:
    // Row icons from the window's picture list.
    static constexpr int TextStyleIcon = 86;
    static constexpr int ParaStyleIcon = 231;
    static constexpr int TextHeaderIcon = 254;
    static constexpr int ParaHeaderIcon = 189;

    explicit TStylesPanel(QWidget *parent = nullptr);

    QTreeWidget &vstStyles() const { return *m_tree; }
    // Between the styles list above and the sample below ("Styles.Splitter").
    TExSplitter &splitter() const { return *m_splitter; }
    RichViewEdit &rvStyleSample() const { return *m_sample; }

    // Rebuilds the list from the sheet; the row whose caption the focused row had is focused again.
    void RefreshStylesPanel(const RVStyle &sheet);
    std::optional<TStyleRow> focusedRow() const;
    // The rows in list order.
    std::vector<TStyleRow> rows() const;
    // Focuses the first row of that kind and index (FindStyleRow); false when there is none.
    bool focusStyleRow(int kind, int index);
    // Focuses the first row with that caption (FindStyleRowByCaption); false when there is none.
    bool focusRowByCaption(const QString &caption);
    // Starts in-place editing of the focused style row when the list can show it; false otherwise.
    bool startRename();
    void clearSample();

signals:
    void useStyleRequested();
    void renameRequested(TStyleRow row, const QString &text);
    void closeRequested();

private:
    void vstStylesFocusChanged(QTreeWidgetItem *item);
    void vstStylesCollapsed(QTreeWidgetItem *header);
    void vstStylesNewText(QTreeWidgetItem *item);
    void showSample(const TStyleRow &row);
    QTreeWidgetItem *addHeader(int kind, const QString &caption);
    static TStyleRow rowOf(const QTreeWidgetItem *item);

    TExSplitter *m_splitter;
    QTreeWidget *m_tree;
    RichViewEdit *m_sample;
    QToolButton *m_close;
    const RVStyle *m_sheet = nullptr;
    bool m_rebuilding = false;
};
