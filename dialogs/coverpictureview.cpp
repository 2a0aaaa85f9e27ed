// TCoverPictureView: the cover picture, panned and zoomed with the mouse.
#include "dialogs/coverpictureview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

// Shows a picture in a label inside a scroll area and lets mouse drags move or zoom it. setPicture
// picks the starting scale and passes it to applyScale, which redraws the label from the full-size
// m_picture, so repeated zooming adds no blur. A press stores the pointer's place in m_previous;
// each handled move measures from there and then advances it.
TCoverPictureView::TCoverPictureView(QWidget *parent)
    : QScrollArea(parent)
    , m_shown(new QLabel)
{
    m_shown->setAlignment(Qt::AlignCenter);
    setWidget(m_shown);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
}

void TCoverPictureView::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (m_picture.isNull()) {
        m_shown->setPixmap(QPixmap());
        m_shown->resize(0, 0);
        return;
    }
    const QSize room = viewport()->size();
    // The tighter side decides: 800 by 600 in a 400 by 400 view gives min(0.5, 0.67) = 0.5.
    const qreal fit = std::min(qreal(room.width()) / m_picture.width(), qreal(room.height()) / m_picture.height());
    applyScale(std::clamp(std::min<qreal>(1, fit), MinimumScale, MaximumScale));
}

void TCoverPictureView::applyScale(qreal scale)
{
    m_scale = scale;
    // Keeps a side from rounding to nothing: 30 pixels at 0.01 give 0.3, rounded to 0 and raised
    // to 1.
    const QSize size(std::max(1, qRound(m_picture.width() * scale)), std::max(1, qRound(m_picture.height() * scale)));
    m_shown->setPixmap(QPixmap::fromImage(m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_shown->resize(size);
}

void TCoverPictureView::mousePressEvent(QMouseEvent *event)
{
    m_previous = event->position().toPoint();
    QScrollArea::mousePressEvent(event);
}

void TCoverPictureView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (m_picture.isNull())
        return;
    const QPoint moved = m_previous - position;
    if (event->buttons() & Qt::LeftButton) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
        m_previous = position;
    } else if (event->buttons() & Qt::RightButton) {
        const qreal scale = m_scale + moved.y() * ScalePerPixel;
        // A step past the limits is dropped, not cut to them: from 0.05, ten pixels down ask for
        // -0.05 and the scale stays 0.05.
        if (scale >= MinimumScale && scale <= MaximumScale)
            applyScale(scale);
        m_previous = position;
    }
}
