// TzarnListView: the themed list view (report view): window-coloured, with a sunken frame, a band in its colour and
// range bars.
#pragma once

#include "ui/sunkenframe.h"

#include <QTreeWidget>

class TzarnListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TzarnListView(QWidget *parent = nullptr);

    // The background colour, by default the theme's role read when the control paints.
    ThemedColor Color() const { return m_frame->color(); }
    void setColor(ThemedColor color) { m_frame->setColor(color); }
    SunkenFrame &frame() { return *m_frame; }

private:
    SunkenFrame *m_frame;
};
