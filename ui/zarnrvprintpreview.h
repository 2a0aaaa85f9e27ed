// TzarnRVPrintPreview: the themed print preview: a sunken frame with face-coloured inner lines and range bars.
#pragma once

#include "platform/richtext/richprintpreview.h"
#include "ui/sunkenframed.h"

class TzarnRVPrintPreview : public SunkenFramed<RichPrintPreview>
{
    Q_OBJECT

public:
    explicit TzarnRVPrintPreview(QWidget *parent = nullptr);
};
