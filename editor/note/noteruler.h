// TNoteRuler: the ruler above the note (`RVRuler1`): the caret paragraph's indents in the chosen units and, with the
// caret in a table, the table's column edges; dragging a marker changes that indent of the selected paragraphs,
// dragging an edge that column's width, each as one undo step.
#pragma once

#include <QList>
#include <QWidget>

#include <utility>

class QMenu;
class RichViewEdit;

enum class TRulerMarker { None, FirstIndent, LeftIndent, RightIndent };

class TNoteRuler : public QWidget
{
    Q_OBJECT

public:
    // The units of "Show Units As...", by the items' tags.
    enum Units { Inches = 0, Centimeters = 1, Millimeters = 2, Picas = 3, Pixels = 4, Points = 5 };
    static constexpr int RulerHeight = 22;
    // How near a press must be to a marker to take it.
    static constexpr int MarkerReach = 5;

    explicit TNoteRuler(RichViewEdit &editor, QWidget *parent = nullptr);

    int unitsDisplay() const { return m_units; }
    void setUnitsDisplay(int units);
    // Screen pixels of one unit (96 pixels to the inch).
    static double pixelsPerUnit(int units);
    // "Show Units As...": six checkable items tagged 0 to 5; the ruler's menu and the window's "&View" share it.
    QMenu &unitsMenu() const { return *m_unitsMenu; }
    // The x of each marker for the caret paragraph, in the ruler's pixels.
    int markerX(TRulerMarker marker) const;
    // Sets that indent of the selected paragraphs so that its marker stands at x; one undo step.
    void moveMarker(TRulerMarker marker, int x);
    // The x of each column's right edge of the table at the caret; none outside a table.
    QList<int> columnEdges() const;
    // Moves the right edge of that column to x (its right neighbour gives up the width); one undo step.
    void moveColumnEdge(int column, int x);

signals:
    void unitsChanged(int units);
    // A dragged edge changed the widths of the table at the caret.
    void tableColumnChanged();
    // "Hide Ruler" hid the ruler.
    void hidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int textLeft() const;
    int textRight() const;
    // The left and right x that the caret paragraph's indents are measured from: its table cell's text area, or
    // the page's.
    std::pair<int, int> indentBase() const;
    TRulerMarker markerAt(QPoint point) const;
    int columnEdgeAt(QPoint point) const;
    int toRulerX(double documentX) const;
    void paintTicks(QPainter &painter) const;
    void paintColumnEdges(QPainter &painter) const;

    RichViewEdit &m_editor;
    QMenu *m_unitsMenu;
    int m_units = Inches;
    TRulerMarker m_dragged = TRulerMarker::None;
    int m_draggedColumn = -1;
    int m_dragX = 0;
};
