// The screen-update counter shared by all editor windows (the GUI thread only).
#include "editor/window/screenupdate.h"

#include <QApplication>
#include <QWidget>

namespace {

int depth = 0;

void setTopLevelUpdates(bool enabled)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setUpdatesEnabled(enabled);
}

} // namespace

void BeginScreenUpdate()
{
    if (++depth == 1)
        setTopLevelUpdates(false);
}

void EndScreenUpdate()
{
    if (--depth <= 0) {
        depth = 0;
        setTopLevelUpdates(true);
    }
}

int screenUpdateDepth()
{
    return depth;
}
