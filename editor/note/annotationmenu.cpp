// TAnnotationMenu: choosing an annotation's icon and size from the pop-up menu.
#include "editor/note/annotationmenu.h"

#include "editor/note/pageobjectwiring.h"
#include "pagecontent/pageobjects/annotationimages.h"
#include "pagecontent/pageobjects/annotationobject.h"
#include "pagecontent/pageobjects/annotationpagewidget.h"
#include "platform/richtext/richviewedit.h"
#include "ui/zarnpngimagelist.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace {

QPixmap pictureOf(TZarnPngImageList &list, int index)
{
    QPixmap picture(list.cellSize());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    list.draw(painter, index, QPoint(0, 0), true);
    return picture;
}

} // namespace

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
    TZarnPngImageList &list = tag == IconsTag ? AnnotationImages::icons() : AnnotationImages::smallIcons();
    auto *palette = new QWidget;
    palette->setObjectName(tag == IconsTag ? QStringLiteral("TBXToolPalette8") : QStringLiteral("TBXToolPalette7"));
    auto *grid = new QGridLayout(palette);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    // Only the closed annotations' pictures: the open ones follow from them.
    for (int index = 0; index < Columns; ++index) {
        auto *cell = new QToolButton(palette);
        cell->setObjectName(QStringLiteral("icon%1").arg(index));
        cell->setAutoRaise(true);
        cell->setIcon(pictureOf(list, index));
        cell->setIconSize(list.cellSize());
        connect(cell, &QToolButton::clicked, this, [this, tag, index] {
            m_menu->close();
            iconCellClicked(tag, index);
        });
        grid->addWidget(cell, index / Columns, index % Columns);
    }
    return palette;
}

void TAnnotationMenu::popupFor(AnnotationPageWidget *annotation, const QPoint &globalPos)
{
    m_annotation = annotation;
    m_menu->popup(globalPos);
}

void TAnnotationMenu::iconCellClicked(int tag, int index)
{
    AnnotationPageWidget *annotation = m_annotation;
    if (!annotation || index < 0 || index >= Columns)
        return;
    annotation->setIcon(index);
    if (annotation->height() == tag)
        return;
    if (RichViewEdit *editor = TPageObjectWiring::hostEditorOf(*annotation))
        editor->resizeControl(&annotation->object(), QSize(annotation->width(), tag));
}
