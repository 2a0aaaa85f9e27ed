// TzarnTreeView: the themed tree view: window-coloured, with a sunken frame, a band in its colour and range bars.
#pragma once

#include "ui/sunkenframed.h"

#include <QTreeWidget>

class TzarnTreeView : public SunkenFramed<QTreeWidget>
{
    Q_OBJECT

public:
    explicit TzarnTreeView(QWidget *parent = nullptr);
};
