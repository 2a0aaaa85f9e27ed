// TzarnRichView: the themed read-only rich-text view: a sunken frame and range bars over the platform view.
#pragma once

#include "platform/richtext/richview.h"
#include "ui/sunkenframed.h"

class TzarnRichView : public SunkenFramed<RichView>
{
    Q_OBJECT

public:
    explicit TzarnRichView(QWidget *parent = nullptr);

    // A view that fills its parent's client area has a dark inner frame line.
    bool alignClient() const { return m_alignClient; }
    void setAlignClient(bool client);

private:
    bool m_alignClient = false;
};
