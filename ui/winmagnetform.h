// TWinMagnetForm and TWinMagnetDialog: the base of the programs' main windows and dialogs.
#pragma once

#include "ui/windowmagnet.h"

#include <QDialog>
#include <QMainWindow>

// The base of the editor windows and the controller's window: the theme's face as background from
// creation on, and edge snapping (see WindowMagnet) with the settings its owner writes into magnet().
class TWinMagnetForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TWinMagnetForm(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    WindowMagnet &magnet() { return *m_magnet; }
    void FitToWorkArea() { m_magnet->FitToWorkArea(); }

private:
    WindowMagnet *m_magnet;
};

// The same base for the dialogs and the message box, which are shown modally.
class TWinMagnetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TWinMagnetDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    WindowMagnet &magnet() { return *m_magnet; }
    void FitToWorkArea() { m_magnet->FitToWorkArea(); }

private:
    WindowMagnet *m_magnet;
};
