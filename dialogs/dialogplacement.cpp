// TDialogPlacement: where a dialog stood and whether it was maximised, as its settings key keeps it.
#include "dialogs/dialogplacement.h"

#include "platform/registry/abstractregistry.h"

#include <QWidget>

// Carries a dialog's place between the widget and a registry key: of() and then save() store it,
// load() and then applyTo() bring it back. The caller opens the key beforehand and closes it
// afterwards. An empty geometry stands for no known place throughout.
TDialogPlacement TDialogPlacement::load(AbstractRegistry &registry, const QString &prefix)
{
    TDialogPlacement placement;
    placement.maximized = registry.readBool(prefix + QStringLiteral("Maximized"), false);
    // Both sizes must exist, or the geometry stays empty and applyTo leaves the dialog where it
    // is. A missing Left or Top counts as 0.
    if (registry.valueExists(prefix + QStringLiteral("Width")) && registry.valueExists(prefix + QStringLiteral("Height")))
        placement.geometry = QRect(registry.readInteger(prefix + QStringLiteral("Left"), 0),
            registry.readInteger(prefix + QStringLiteral("Top"), 0),
            registry.readInteger(prefix + QStringLiteral("Width"), 0),
            registry.readInteger(prefix + QStringLiteral("Height"), 0));
    return placement;
}

void TDialogPlacement::save(AbstractRegistry &registry, const QString &prefix) const
{
    registry.writeBool(prefix + QStringLiteral("Maximized"), maximized);
    // A maximised window's geometry is the filled screen; returning here leaves the earlier normal
    // place in the key.
    if (maximized || geometry.isEmpty())
        return;
    registry.writeInteger(prefix + QStringLiteral("Top"), geometry.top());
    registry.writeInteger(prefix + QStringLiteral("Left"), geometry.left());
    registry.writeInteger(prefix + QStringLiteral("Width"), geometry.width());
    registry.writeInteger(prefix + QStringLiteral("Height"), geometry.height());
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
    // Set before maximising, so the window has a normal size to return to.
    if (!geometry.isEmpty())
        dialog.setGeometry(geometry);
    if (maximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
}
