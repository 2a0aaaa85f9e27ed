// TzarnListView: the themed list view (report view): window-coloured, with a sunken frame, a band in its colour and
// range bars.
#pragma once

#include "ui/sunkenframed.h"

#include <QTreeWidget>

class TzarnListView : public SunkenFramed<QTreeWidget>
{
    Q_OBJECT

public:
    explicit TzarnListView(QWidget *parent = nullptr);
};
