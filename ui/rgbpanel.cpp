// TRGBPanel: the cached gradient picture and its property setters.
#include "rgbpanel.h"

#include <QPainter>

// Shows a rendered gradient and answers colour queries from the same cached image. Setters go
// through change(), which marks the cache stale and schedules a repaint; picture() renders again
// when painting or colorAt() next needs it. The opaque-paint attribute means Qt does not clear the
// background, so paintEvent has to cover the whole control.
TRGBPanel::TRGBPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

template <typename T> void TRGBPanel::change(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    m_valid = false;
    update();
}

void TRGBPanel::SetBevelContrast(int contrast)
{
    change(m_settings.bevelContrast, contrast);
}

void TRGBPanel::SetBevelSize(int size)
{
    change(m_settings.bevelSize, size);
}

void TRGBPanel::SetColorFrom(TColor32 color)
{
    change(m_settings.colorFrom, color);
}

void TRGBPanel::SetColorTo(TColor32 color)
{
    change(m_settings.colorTo, color);
}

void TRGBPanel::SetSaturation(float saturation)
{
    change(m_settings.saturation, saturation);
}

void TRGBPanel::SetGradType(TGradType type)
{
    change(m_settings.gradType, type);
}

void TRGBPanel::SetFlipGradient(bool flip)
{
    change(m_settings.flipGradient, flip);
}

void TRGBPanel::SetBevelStyle(RGBGradient::TBevelStyle style)
{
    change(m_settings.bevelStyle, style);
}

void TRGBPanel::SetUpAsColorPicker(int bevelContrast)
{
    constexpr TColor32 White = 0xFFFFFFFF;
    constexpr TColor32 Black = 0xFF000000;
    // Each setter only marks the cache stale, so the whole series costs a single render.
    SetGradType(gtHorzRGB);
    SetColorFrom(White);
    SetColorTo(Black);
    SetSaturation(1);
    SetFlipGradient(false);
    SetBevelStyle(RGBGradient::TBevelStyle::bsSolid);
    SetBevelSize(1);
    SetBevelContrast(bevelContrast);
}

const QImage &TRGBPanel::picture()
{
    // The size check also catches a query that comes before the resize event has cleared the flag.
    if (!m_valid || m_picture.size() != size()) {
        m_picture = RGBGradient::render(m_settings, size());
        m_valid = true;
    }
    return m_picture;
}

TColor32 TRGBPanel::colorAt(QPoint point)
{
    // Going through picture() makes the answer match the current settings even before a repaint;
    // near the edge it includes the bevel's shading.
    const QImage &image = picture();
    if (!image.rect().contains(point))
        return clTransparent32;
    return image.pixel(point);
}

void TRGBPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
}

void TRGBPanel::resizeEvent(QResizeEvent *event)
{
    m_valid = false;
    QWidget::resizeEvent(event);
}
