// TPopupEditorFocus: which annotation pop-up editor of a note the window's note commands act on.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;
class RichView;
class RichViewEdit;
class TPopupRVE;

// An annotation's pop-up is a window of its own, and a click on a command of the editor window gives that window
// the focus back. So the pop-up editor the user worked in last stays the one the window's commands act on while the
// focus is back in the note, until the user works in the note again (a click or a key in it or in a box nested in
// it, or the focus moved there by mouse or keyboard) or the pop-up closes.
class TPopupEditorFocus : public QObject
{
    Q_OBJECT

public:
    explicit TPopupEditorFocus(QObject *parent = nullptr);

    // The pop-up of an annotation in the note or in a box nested in it.
    void watchPopup(TPopupRVE &popup);
    // The note's editor or a box nested in it.
    void watchNoteEditor(RichView &editor);

    // The pop-up editor the commands act on while focused has the focus: focused itself when it is a watched
    // pop-up's editor; the pop-up editor worked in last when focused is the note's editor or a box nested in it and
    // that pop-up is still open; else nullptr.
    RichViewEdit *popupEditorFor(const RichViewEdit &focused) const;

signals:
    // A pop-up was made: the window's commands are made to reach it (their shortcuts work while typing there).
    void popupWatched(TPopupRVE &popup);
    // The caret or the character format moved in a pop-up editor: the commands' check marks follow it.
    void popupCaretMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isPopupEditor(const QObject *object) const;

    std::vector<QPointer<RichViewEdit>> m_popupEditors;
    std::vector<QPointer<QObject>> m_noteEditors;
    QPointer<RichViewEdit> m_lastPopupEditor;
};
