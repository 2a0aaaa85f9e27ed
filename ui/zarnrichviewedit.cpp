// TzarnRichViewEdit: the themed rich-text editor.
#include "ui/zarnrichviewedit.h"

#include "ui/middlebuttonpanner.h"
#include "ui/rangebarscrollbar.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int WheelNotch = 120;
} // namespace

TzarnRichViewEdit::TzarnRichViewEdit(QWidget *parent)
    : SunkenFramed(parent,
        SunkenFrameLook { .innerUpperLeft = &ThemeColorTable::BtnFace, .corner = &ThemeColorTable::BtnFace }, clWindow)
{
    verticalScrollBar()->setSingleStep(1);
    // Held down, the middle button pans the view towards the pointer.
    new MiddleButtonPanner(this);
    // The horizontal arrows step as far as the vertical ones.
    stepHorizontalArrowsAsVertical(this);
}

void TzarnRichViewEdit::wheelEvent(QWheelEvent *event)
{
    // A one-pixel step would make the wheel crawl: a notch moves the usual number of text lines.
    const int notches = event->angleDelta().y();
    if (notches == 0 || event->modifiers() & Qt::ControlModifier) {
        SunkenFramed::wheelEvent(event);
        return;
    }
    const int lines = QApplication::wheelScrollLines() * notches / WheelNotch;
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() - lines * fontMetrics().height());
    event->accept();
}
