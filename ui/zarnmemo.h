// TzarnMemo: the themed multi-line text box: window-coloured, with a sunken frame and range bars.
#pragma once

#include "ui/sunkenframed.h"

#include <QPlainTextEdit>

class TzarnMemo : public SunkenFramed<QPlainTextEdit>
{
    Q_OBJECT

public:
    explicit TzarnMemo(QWidget *parent = nullptr);
};
