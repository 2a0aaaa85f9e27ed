// TCoverPicture: blending the cover onto black.
#include "coverpicture.h"

#include <QPainter>
#include <algorithm>

// Draws a picture at its own size, centred on black, which shows through below full opacity.
TCoverPicture::TCoverPicture(QWidget *parent)
    : QWidget(parent)
{
}

void TCoverPicture::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void TCoverPicture::setMasterOpacity(int opacity)
{
    m_opacity = std::clamp(opacity, 0, int(Opaque));
    update();
}

void TCoverPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_picture.isNull())
        return;
    painter.setOpacity(m_opacity / double(Opaque));
    // A picture larger than the view gets a negative offset: 300 wide in a view of 200 starts at
    // -50.
    const QPoint topLeft((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
    painter.drawImage(topLeft, m_picture);
}
