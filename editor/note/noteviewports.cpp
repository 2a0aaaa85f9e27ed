// TNoteViewports: following nested boxes into their own viewports.
#include "editor/note/noteviewports.h"

#include "pagecontent/pageobjects/nestedboxpagewidget.h"
#include "pagecontent/pageobjects/zarnrve.h"

#include <algorithm>

// Keeps a list of viewports that carry the caller's event filter and adds the viewport of each
// nested box reported to it, holding them weakly because the widgets may be destroyed first.
void TNoteViewports::watch(RichView &editor, QObject *filter)
{
    QWidget *viewport = editor.viewport();
    if (contains(viewport))
        return;
    // Destroyed viewports have turned into null entries; sweeping them here stops the list growing
    // as boxes come and go.
    std::erase_if(m_viewports, [](const QPointer<QObject> &watched) { return watched.isNull(); });
    m_viewports.emplace_back(viewport);
    viewport->installEventFilter(filter);
}

bool TNoteViewports::contains(const QObject *watched) const
{
    return watched && std::any_of(m_viewports.begin(), m_viewports.end(), [watched](const QPointer<QObject> &viewport) {
        return viewport == watched;
    });
}

void TNoteViewports::childPolished(QObject *child, QObject *filter)
{
    if (auto *box = qobject_cast<NestedBoxPageWidget *>(child))
        watch(*box->editor(), filter);
}
