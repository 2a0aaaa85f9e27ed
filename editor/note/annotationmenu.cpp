// TAnnotationMenu: choosing an annotation's icon and size from the pop-up menu.
#include "editor/note/annotationmenu.h"

#include "editor/note/pageobjectwiring.h"
#include "pagecontent/pageobjects/annotationimages.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "platform/richtext/richviewedit.h"
#include "ui/palettegrid.h"
#include "ui/zarnpngimagelist.h"

#include <QMenu>
#include <QWidgetAction>

// Builds the annotation pop-up with two icon palettes and applies the picked cell to the
// annotation it was opened for. popupFor has to set that annotation first; a click then closes the
// menu and goes to iconCellClicked. The palette tag serves both as the palette's identity and as
// the height in pixels its icons need.
TAnnotationMenu::TAnnotationMenu(QWidget *parent)
    : QObject(parent)
    , m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("pmAnnotation"));
    QMenu *icons = m_menu->addMenu(QStringLiteral("Change Annotation Icon"));
    icons->setObjectName(QStringLiteral("smAnnotationIcon"));
    for (const int tag : { IconsTag, SmallIconsTag }) {
        auto *palette = new QWidgetAction(icons);
        palette->setDefaultWidget(newPalette(tag));
        icons->addAction(palette);
    }
}

TAnnotationMenu::~TAnnotationMenu() = default;

QWidget *TAnnotationMenu::newPalette(int tag)
{
    // Only the closed annotations' pictures: the open ones follow from them. The pictures are drawn when the menu
    // first shows them, not when a window is made.
    const int side = tag == IconsTag ? AnnotationImages::IconHeight : AnnotationImages::SmallIconHeight;
    auto *palette = new TPaletteGrid(Columns, 1, Columns, QSize(side, side), [tag](int index) {
        return (tag == IconsTag ? AnnotationImages::icons() : AnnotationImages::smallIcons()).icon(index);
    });
    palette->setObjectName(tag == IconsTag ? QStringLiteral("TBXToolPalette8") : QStringLiteral("TBXToolPalette7"));
    connect(palette, &TPaletteGrid::cellClicked, this, [this, tag](int column, int row) {
        m_menu->close();
        // Row 0, column 4 gives index 4; row 1, column 0 gives 10, the first index iconCellClicked
        // turns down.
        iconCellClicked(tag, row * Columns + column);
    });
    return palette;
}

void TAnnotationMenu::popupFor(AnnotationPageWidget *annotation, const QPoint &globalPos)
{
    m_annotation = annotation;
    m_menu->popup(globalPos);
}

void TAnnotationMenu::iconCellClicked(int tag, int index)
{
    // The QPointer reads as null if the annotation was deleted while the menu was open.
    AnnotationPageWidget *annotation = m_annotation;
    if (!annotation || index < 0 || index >= Columns)
        return;
    annotation->setIcon(index);
    // A small icon (tag 10) on an annotation 16 high goes on to the resize, which keeps the width;
    // on one already 10 high the icon alone changes.
    if (annotation->height() == tag)
        return;
    if (RichViewEdit *editor = TPageObjectWiring::hostEditorOf(*annotation))
        editor->resizeControl(&annotation->object(), QSize(annotation->width(), tag));
}
