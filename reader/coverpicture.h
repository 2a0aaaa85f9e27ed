// TCoverPicture: the cover splash's picture view: the picture centred on black at a master opacity.
#pragma once

#include <QImage>
#include <QWidget>

class TCoverPicture : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Opaque = 255;

    explicit TCoverPicture(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // 0 (not shown) .. 255 (opaque).
    int masterOpacity() const { return m_opacity; }
    void setMasterOpacity(int opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    int m_opacity = Opaque;
};
