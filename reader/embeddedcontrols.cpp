// TEmbeddedControls: making and placing the live widgets of a note page.
#include "embeddedcontrols.h"

#include "pagecontent/balloon/balloonbuild.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/nestedtextobject.h"
#include "pagecontent/pageobjects/paintpageobject.h"
#include "pagecontent/pageobjects/zarnrvannotate.h"
#include "pagecontent/pageobjects/zarnrve.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/richtext/richview.h"
#include "ui/namedicons.h"
#include "ui/zarnpngimagelist.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>

namespace {

void fillAnnotationImages(TZarnPngImageList &list)
{
    for (int i = 0; i < TEmbeddedControls::AnnotationPictureCount; ++i)
        addNamedIcon(list, QStringLiteral("ANNOT_%1").arg(i, 4, 10, QLatin1Char('0')));
}

} // namespace

TEmbeddedControls::TEmbeddedControls(RichView &page)
    : QObject(&page)
    , m_page(page)
    , m_smallImages(new TZarnPngImageList(QSize(SmallIconSide, SmallIconSide), this))
    , m_largeImages(new TZarnPngImageList(QSize(LargeIconSide, LargeIconSide), this))
{
    fillAnnotationImages(*m_smallImages);
    fillAnnotationImages(*m_largeImages);
    connect(m_page.verticalScrollBar(), &QScrollBar::valueChanged, this, &TEmbeddedControls::reposition);
    connect(m_page.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TEmbeddedControls::reposition);
    connect(m_page.richDocument().documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &TEmbeddedControls::reposition);
}

TEmbeddedControls::~TEmbeddedControls()
{
    clear();
}

void TEmbeddedControls::clear()
{
    for (Placed &placed : m_placed)
        delete placed.widget.data();
    m_placed.clear();
}

void TEmbeddedControls::rebuild()
{
    clear();
    m_page.richDocument().walk(RichWalkDirection::Forward, [this](const RichItemPosition &position) {
        const RichObjectPtr item = position.list->object(position.index);
        if (item && item->kind == RichItemKind::Control && item->control.object) {
            if (QWidget *widget = makeWidget(item->control.object))
                m_placed.push_back(
                    { RichItemRef { position.list, position.index }, item->control.object.get(), widget });
        }
        return true;
    });
    reposition();
}

QWidget *TEmbeddedControls::makeWidget(const std::shared_ptr<PageObject> &object)
{
    QWidget *viewport = m_page.viewport();
    if (auto annotation = std::dynamic_pointer_cast<AnnotationObject>(object)) {
        annotation->setImageLists(m_smallImages, m_largeImages);
        auto *widget = new TZarnRVAnnotate(annotation, BalloonBuild::reader(), viewport);
        widget->setReadOnly(true);
        return widget;
    }
    if (auto box = std::dynamic_pointer_cast<NestedTextObject>(object)) {
        auto *widget = new TZarnRVE(box, viewport);
        widget->setReadOnly(true);
        return widget;
    }
    if (auto painting = std::dynamic_pointer_cast<PaintPageObject>(object))
        return new TZarnPaint(painting->canvas(), viewport);
    return nullptr;
}

QWidget *TEmbeddedControls::widgetOf(const PageObject *object) const
{
    for (const Placed &placed : m_placed) {
        if (placed.object == object)
            return placed.widget;
    }
    return nullptr;
}

void TEmbeddedControls::reposition()
{
    const QPoint scroll(m_page.horizontalScrollBar()->value(), m_page.verticalScrollBar()->value());
    for (const Placed &placed : m_placed) {
        if (!placed.widget)
            continue;
        const QRect rect = m_page.itemRect(placed.item).toAlignedRect().translated(-scroll);
        placed.widget->setGeometry(rect);
        placed.widget->setVisible(!rect.isEmpty());
    }
}
