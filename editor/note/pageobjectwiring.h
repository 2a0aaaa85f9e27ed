// TPageObjectWiring: connects the page objects that note content creates to the editor window.
#pragma once

#include "platform/richtext/richview.h"

#include <QObject>
#include <functional>

class PageObject;
class PaintPageObject;
class RichPayloadObject;

// Answers the note editor's control actions. A control made from loaded or pasted content is wired by its class:
// changes inside a painting, a nested text box or an annotation's text reach the window as changes of the note,
// and a painting starts with the pen. Classes this program does not build yet arrive as placeholders that keep
// their bytes and need nothing.
class TPageObjectWiring : public QObject
{
    Q_OBJECT

public:
    // contentChanged: what a change inside an object means to the window (the note editor's change handler).
    TPageObjectWiring(RichView *editor, std::function<void()> contentChanged, QObject *parent = nullptr);

    void rveControlAction(RichControlAction action, PageObject *object);

    // The page-object classes of the editor, registered once for the process.
    static void registerEditorPageClasses();

private:
    void wirePainting(PaintPageObject &object);
    void wireRichText(RichPayloadObject &object);

    std::function<void()> m_contentChanged;
};
