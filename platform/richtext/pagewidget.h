// PageWidget: the live widget of a page object, placed by the editor over the object's rectangle.
#pragma once

#include <QWidget>

// A page widget edits its object in place and writes every change into the object at once, so that undo, copy,
// saving and printing see the current state; then it says so with stateChanged.
class PageWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void stateChanged();
};
