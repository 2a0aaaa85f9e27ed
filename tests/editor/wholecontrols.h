// Whether an area of a window shows its controls whole: each shown control lies inside the area and is not narrower
// than the least width it asks for.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

namespace WholeControls {

// The least size a layout gives the control: its own least size where it sets one, else its hint.
inline QSize leastSize(const QWidget &control)
{
    const QSize hint = control.minimumSizeHint();
    return QSize(control.minimumWidth() > 0 ? control.minimumWidth() : hint.width(),
        control.minimumHeight() > 0 ? control.minimumHeight() : hint.height())
        .boundedTo(control.maximumSize());
}

// The shown controls of the area (and of the containers directly in it) that are cut short or reach past its edges,
// each described by its name or text and its geometry; empty when every control is whole.
inline std::string cutShort(const QWidget &area)
{
    QStringList cut;
    for (const QWidget *control : area.findChildren<QWidget *>()) {
        const QWidget *parent = control->parentWidget();
        if (parent != &area && parent->parentWidget() != &area)
            continue;
        // The controls themselves: a container squeezed shows in the controls it holds.
        if (!control->isVisibleTo(&area) || control->layout())
            continue;
        const QRect placed(control->mapTo(&area, QPoint(0, 0)), control->size());
        const QSize least = leastSize(*control);
        if (area.rect().contains(placed) && placed.width() >= least.width())
            continue;
        QString name = control->objectName();
        if (name.isEmpty())
            name = control->property("text").toString();
        if (name.isEmpty())
            name = QString::fromLatin1(control->metaObject()->className());
        cut << QStringLiteral("%1 at %2,%3 %4x%5 (needs %6x%7)")
                   .arg(name)
                   .arg(placed.x())
                   .arg(placed.y())
                   .arg(placed.width())
                   .arg(placed.height())
                   .arg(least.width())
                   .arg(least.height());
    }
    return cut.join(QStringLiteral("; ")).toStdString();
}

} // namespace WholeControls
