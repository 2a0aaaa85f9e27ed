// TEmbeddedControls: the live widgets over the objects embedded in the reader's note page.
#pragma once

#include "platform/richtext/richitemref.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class PageObject;
class RichView;
class RichViewEdit;
class TZarnPngImageList;

// An annotation gets the reader's two annotation image lists and a read-only pop-up with its balloon; a nested
// text box shows its content read-only; a painting pans. Other objects (Flash movies) are painted by the page.
// The widgets follow their object's place on the page as it scrolls and lays out again. A click on a link in a
// nested box or an annotation's pop-up is the page's: it comes out as jump, as the page's own links do.
class TEmbeddedControls : public QObject
{
    Q_OBJECT

public:
    // The sides of the two annotation image lists' pictures.
    static constexpr int SmallIconSide = 16;
    static constexpr int LargeIconSide = 24;
    // The annotation pictures of the program: closed ones, then the open ones ten places on.
    static constexpr int AnnotationPictureCount = 20;

    explicit TEmbeddedControls(RichView &page);
    ~TEmbeddedControls() override;

    // Drops the widgets of the content shown before and makes those of the page's current content.
    void rebuild();
    // The live widget over an object, or nullptr.
    QWidget *widgetOf(const PageObject *object) const;
    TZarnPngImageList *smallAnnotationImages() const { return m_smallImages; }
    TZarnPngImageList *largeAnnotationImages() const { return m_largeImages; }

signals:
    // A link was clicked in an embedded text: its tag and, for a text item, its text.
    void jump(const QString &tag, const QString &text);

private:
    struct Placed
    {
        const PageObject *object;
        QPointer<QWidget> widget;
    };
    // Calls found for every control item of the page with its current place (items are renumbered on change).
    void forEachControlItem(
        const std::function<void(const RichItemRef &, const std::shared_ptr<PageObject> &)> &found) const;
    QWidget *makeWidget(const std::shared_ptr<PageObject> &object);
    void followLinks(RichViewEdit &text);
    void clear();
    void scheduleReposition();
    void reposition();

    RichView &m_page;
    TZarnPngImageList *m_smallImages;
    TZarnPngImageList *m_largeImages;
    std::vector<Placed> m_placed;
    bool m_repositionPending = false;
};
