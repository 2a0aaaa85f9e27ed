// TZarnDTP: the live editor of a drawing embedded in a note, sharing its drawing with the page object.
#pragma once

#include "pagecontent/drawingview/blockeditor.h"

class ZarnDTPObject;

// A drawing editor without scroll bars: the host scrolls the drawing only by resizing the control.
class TZarnDTP : public TBlockEditor
{
    Q_OBJECT

public:
    explicit TZarnDTP(QWidget *parent = nullptr);
    TZarnDTP(const ZarnDTPObject &object, QWidget *parent);
};
