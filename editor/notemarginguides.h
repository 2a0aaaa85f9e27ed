// TNoteMarginGuides: the helper lines over the note editor that show where its text starts and ends.
#pragma once

#include <QWidget>
#include <array>

class QTextEdit;

// A see-through layer over the editor's viewport, shown while "ShowHelperNoteMargins" is on: a dotted line at
// the left margin and one at the end of the formatted text, and a solid black line one right margin further.
class TNoteMarginGuides : public QWidget
{
    Q_OBJECT

public:
    explicit TNoteMarginGuides(QTextEdit *editor);

    void setShown(bool shown);
    // The three lines' x positions in the viewport: left margin, end of the text, end of the right margin.
    std::array<int, 3> guideXs() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTextEdit *m_editor;
};
