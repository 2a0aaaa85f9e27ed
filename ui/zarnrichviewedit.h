// TzarnRichViewEdit: the themed rich-text editor: a sunken frame and range bars over the platform editor.
#pragma once

#include "platform/richtext/richviewedit.h"
#include "ui/sunkenframed.h"

// Its vertical bar counts in pixels (a small step of one pixel); the mouse wheel still moves three lines.
class TzarnRichViewEdit : public SunkenFramed<RichViewEdit>
{
    Q_OBJECT

public:
    explicit TzarnRichViewEdit(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
