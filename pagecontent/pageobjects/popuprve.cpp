// TPopupRVE: the annotation's title and text in a small window.
#include "popuprve.h"

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richviewedit.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"

#include <QCloseEvent>
#include <QVBoxLayout>

// Stacks a title line, a fixed gap and an editor that takes the remaining height in one tool
// window. A close event from the window is turned into the closeRequested signal.
TPopupRVE::TPopupRVE(RichDocument &document, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_title(new TzarnEdit(this))
    , m_editor(new RichViewEdit(document, this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *gap = new TzarnPanel(this);
    gap->setFixedHeight(GapHeight);
    layout->addWidget(m_title);
    layout->addWidget(gap);
    layout->addWidget(m_editor, 1);
    setGeometry(0, 0, InitialWidth, InitialHeight);
}

void TPopupRVE::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window up, so the receiver of closeRequested has to hide it.
    event->ignore();
    emit closeRequested();
}
