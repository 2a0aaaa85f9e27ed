// TDialogPlacement: where a dialog stood and whether it was maximised, as its settings key keeps it.
#pragma once

#include <QRect>
#include <QString>

class AbstractRegistry;
class QWidget;

// The values "Maximized", "Top", "Left", "Width" and "Height" below the dialog's own key, each name after the
// prefix (some dialogs keep them as "MainWindow.Top"); position and size are written only while the dialog is not
// maximised.
struct TDialogPlacement
{
    bool maximized = false;
    QRect geometry; // empty: never stored

    static TDialogPlacement load(AbstractRegistry &registry, const QString &prefix = QString());
    // Writes into the key the registry has open.
    void save(AbstractRegistry &registry, const QString &prefix = QString()) const;
    static TDialogPlacement of(const QWidget &dialog);
    void applyTo(QWidget &dialog) const;
};
