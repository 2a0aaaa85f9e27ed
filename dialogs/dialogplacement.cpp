// TDialogPlacement: where a dialog stood and whether it was maximised, as its settings key keeps it.
#include "dialogs/dialogplacement.h"

#include "platform/registry/abstractregistry.h"

#include <QWidget>

TDialogPlacement TDialogPlacement::load(AbstractRegistry &registry)
{
    TDialogPlacement placement;
    placement.maximized = registry.readBool(QStringLiteral("Maximized"), false);
    if (registry.valueExists(QStringLiteral("Width")) && registry.valueExists(QStringLiteral("Height")))
        placement.geometry
            = QRect(registry.readInteger(QStringLiteral("Left"), 0), registry.readInteger(QStringLiteral("Top"), 0),
                registry.readInteger(QStringLiteral("Width"), 0), registry.readInteger(QStringLiteral("Height"), 0));
    return placement;
}

void TDialogPlacement::save(AbstractRegistry &registry) const
{
    registry.writeBool(QStringLiteral("Maximized"), maximized);
    if (maximized || geometry.isEmpty())
        return;
    registry.writeInteger(QStringLiteral("Top"), geometry.top());
    registry.writeInteger(QStringLiteral("Left"), geometry.left());
    registry.writeInteger(QStringLiteral("Width"), geometry.width());
    registry.writeInteger(QStringLiteral("Height"), geometry.height());
}

TDialogPlacement TDialogPlacement::of(const QWidget &dialog)
{
    TDialogPlacement placement;
    placement.maximized = dialog.isMaximized();
    placement.geometry = dialog.geometry();
    return placement;
}

void TDialogPlacement::applyTo(QWidget &dialog) const
{
    if (!geometry.isEmpty())
        dialog.setGeometry(geometry);
    if (maximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
}
