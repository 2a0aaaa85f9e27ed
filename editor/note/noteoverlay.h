// TNoteOverlay: what the window paints over the note editor: the anchor marks and the margin guides.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class RichView;

// A see-through layer over the editor's viewport. Every anchor is marked with the note editor's anchor picture
// at the left edge, level with its checkpoint. While "ShowHelperNoteMargins" is on it also draws a dotted line
// at the left margin and one at the end of the formatted text, and a solid black line one right margin further.
class TNoteOverlay : public QWidget
{
    Q_OBJECT

public:
    // The anchor marks' distance from the viewport's left edge.
    static constexpr int AnchorMarkX = 2;

    explicit TNoteOverlay(RichView *editor);

    void setGuidesShown(bool shown);
    bool guidesShown() const { return m_guidesShown; }
    // The three guides' x positions in the viewport: left margin, end of the text, end of the right margin.
    std::array<int, 3> guideXs() const;
    // Where the anchor marks are drawn in the viewport, in document order.
    std::vector<QPoint> anchorMarks() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Marks in document coordinates, made again when the document changed; typing defers it until a pause, so
    // that a keystroke in a long note does not walk the whole note.
    const std::vector<QPoint> &documentMarks();
    void contentsChanged(int removed, int added);
    // Drawn at the first anchor shown: most notes have none.
    const QPixmap &anchorPicture();

    RichView *m_editor;
    QPixmap m_anchorPicture;
    bool m_guidesShown = false;
    std::vector<QPoint> m_documentMarks;
    bool m_marksValid = false;
    QTimer m_typingPause;
};
