// TCoverPictureView: the publishing dialog's view of the cover picture, panned with the left button held and
// zoomed with the right.
#pragma once

#include <QImage>
#include <QPoint>
#include <QScrollArea>

class QLabel;

// A picture starts as large as fits the view (never enlarged). A drag with the left button scrolls the view by the
// pointer's move; a drag with the right button changes the scale by a hundredth per pixel moved (up zooms in),
// within 0.01 to 100. Without a picture the mouse does nothing.
class TCoverPictureView : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr qreal MinimumScale = 0.01;
    static constexpr qreal MaximumScale = 100;
    static constexpr qreal ScalePerPixel = 0.01;

    explicit TCoverPictureView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    qreal scale() const { return m_scale; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void applyScale(qreal scale);

    QLabel *m_shown;
    QImage m_picture;
    qreal m_scale = 1;
    QPoint m_previous;
};
