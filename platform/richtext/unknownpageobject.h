// UnknownPageObject: the stand-in for a control of a class this program does not register.
#pragma once

#include "platform/richtext/pageobject.h"

// Keeps the control's stream unchanged so that a save writes back what the load read. The editor shows it as a
// framed box with the class name; the reader leaves it out (shown == false: it takes no room and paints nothing).
class UnknownPageObject : public PageObject
{
public:
    UnknownPageObject(QString className, QByteArray stream, bool shown);

    QString className() const override { return m_className; }
    bool load(const QByteArray &stream) override;
    QByteArray save() const override { return m_stream; }
    void paint(QPainter &painter, const QRectF &rect) const override;
    bool isPlaceholder() const override { return true; }
    bool paintsItself() const override { return m_shown; }

private:
    QString m_className;
    QByteArray m_stream;
    bool m_shown;
};
