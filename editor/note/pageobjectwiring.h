// TPageObjectWiring: connects the page objects that note content creates, and their live widgets, to the window.
#pragma once

#include "platform/richtext/richview.h"

#include <QObject>
#include <functional>

class AnnotationPageWidget;
class NestedBoxPageWidget;
class PageObject;
class PaintPageObject;
class RichDocument;
class RichPayloadObject;
class RichViewEdit;
class TAnnotationMenu;
class TPopupEditorFocus;
class TZarnPaint;

// Answers the note editor's control actions. A control made from loaded or pasted content is wired by its class:
// changes inside a painting, a nested text box or an annotation's text reach the window as changes of the note,
// a painting starts with the pen and an annotation draws the editor's icons; the objects inside a nested box are
// wired as the note's own. Classes this program does not build yet arrive as placeholders that keep their bytes
// and need nothing.
// The live widgets are wired as they are made, in the note and in the boxes nested in it: an annotation gets
// `pmAnnotation` and its pop-up editor joins the note's editors (popupFocus); hyperlinks followed in a box or an
// annotation's pop-up are followed as the note's own; Alt+Return on an annotation opens or closes its pop-up.
class TPageObjectWiring : public QObject
{
    Q_OBJECT

public:
    // contentChanged: what a change inside an object means to the window (the note editor's change handler).
    TPageObjectWiring(RichViewEdit *editor, std::function<void()> contentChanged, QObject *parent = nullptr);
    ~TPageObjectWiring() override;

    void rveControlAction(RichControlAction action, PageObject *object);
    TAnnotationMenu &annotationMenu() const { return *m_annotationMenu; }
    TPopupEditorFocus &popupFocus() const { return *m_popupFocus; }

    // The page-object classes of the editor, registered once for the process.
    static void registerEditorPageClasses();
    // The editor a live page widget sits in (the note's, or a nested box's); nullptr for none.
    static RichViewEdit *hostEditorOf(QWidget &pageWidget);
    // "Resize to Painting": the control of a painting in a note gets the painting's size and its frame, one
    // undo step of the editor it sits in; false for a canvas that is not in a note.
    static bool fitToPainting(TZarnPaint &canvas);
    // Alt+Return: the annotation at the editor's caret opens or closes its pop-up; false when there is none.
    static bool clickAnnotationAtCaret(const RichView &editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wirePainting(PaintPageObject &object);
    void wireRichText(RichPayloadObject &object);
    // The objects a nested document was loaded with.
    void wireControlsIn(const RichDocument &document);
    // Watches an editor's keys and the widgets made on its viewport.
    void watchEditor(RichView &editor);
    void wireWidget(QObject *child);
    void wireAnnotation(AnnotationPageWidget &widget);
    void wireBox(NestedBoxPageWidget &widget);

    RichViewEdit *m_editor;
    std::function<void()> m_contentChanged;
    TAnnotationMenu *m_annotationMenu;
    TPopupEditorFocus *m_popupFocus;
};
