// TTooltipSwitch: the application's hint display ("ShowHint"): while it is off no widget shows a tooltip.
#pragma once

#include <QObject>

// One filter on the application for the whole process; every editor window follows the same switch.
class TTooltipSwitch : public QObject
{
    Q_OBJECT

public:
    static void setShown(bool shown);
    static bool shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static TTooltipSwitch &instance();

    bool m_shown = true;
};
