// TNoteClicks: double and triple clicks in the note editor: a third click selects the paragraph, or the line with Ctrl.
#pragma once

#include <QObject>
#include <cstdint>

class QMouseEvent;
class QTextEdit;

// Watches the mouse of a note editor's viewport. Qt reports the second click as a double click; a mouse-up
// that follows the double click's own mouse-up within TripleClickMs is the third click.
class TNoteClicks : public QObject
{
    Q_OBJECT

public:
    static constexpr int64_t TripleClickMs = 1000;

    // A double click was reported and its mouse-up has not come yet; process-wide.
    static bool DoubleClickInProgress;

    // window: where WM_SELECT_PARAGRAPHS is posted after a triple click.
    TNoteClicks(QTextEdit *editor, QObject *window, QObject *parent = nullptr);

    // Tick count of the last double click; 0 once a triple click has been handled.
    uint32_t LastDoubleClickTick = 0;

    // WM_SELECT_PARAGRAPHS: the selection widens to the whole paragraphs it touches.
    void selectParagraphs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rveRVDblClick();
    void rveRVMouseUp(const QMouseEvent &event);
    void tripleClick(int clicked, bool withCtrl);

    QTextEdit *m_editor;
    QObject *m_window;
};
