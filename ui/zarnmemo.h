// TzarnMemo: the themed multi-line text box: window-coloured, with a sunken frame and range bars.
#pragma once

#include "ui/sunkenframe.h"

#include <QPlainTextEdit>

class TzarnMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TzarnMemo(QWidget *parent = nullptr);

    // The background colour, by default the theme's role read when the control paints.
    ThemedColor Color() const { return m_frame->color(); }
    void setColor(ThemedColor color) { m_frame->setColor(color); }
    SunkenFrame &frame() { return *m_frame; }

private:
    SunkenFrame *m_frame;
};
