// TRGBPanel: a small control painting a two-colour gradient or a hue spectrum, framed by a bevel.
#pragma once

#include "ui/rgbgradient.h"

#include <QWidget>

// The editor's colour pickers: the picture is cached and rebuilt on the next paint after a change or a resize;
// setting a property to the value it has changes nothing.
class TRGBPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TRGBPanel(QWidget *parent = nullptr);

    int BevelContrast() const { return m_settings.bevelContrast; }
    void SetBevelContrast(int contrast);
    int BevelSize() const { return m_settings.bevelSize; }
    void SetBevelSize(int size);
    TColor32 ColorFrom() const { return m_settings.colorFrom; }
    void SetColorFrom(TColor32 color);
    TColor32 ColorTo() const { return m_settings.colorTo; }
    void SetColorTo(TColor32 color);
    float Saturation() const { return m_settings.saturation; }
    void SetSaturation(float saturation);
    TGradType GradType() const { return m_settings.gradType; }
    void SetGradType(TGradType type);
    bool FlipGradient() const { return m_settings.flipGradient; }
    void SetFlipGradient(bool flip);
    RGBGradient::TBevelStyle BevelStyle() const { return m_settings.bevelStyle; }
    void SetBevelStyle(RGBGradient::TBevelStyle style);

    // The editor's colour pickers: the hue spectrum left to right, white towards the top and black towards the
    // bottom, in a one-pixel bevel of the contrast given.
    void SetUpAsColorPicker(int bevelContrast);

    // The colour shown at a point of the control (what the pickers take under the mouse).
    TColor32 colorAt(QPoint point);
    // False from a change until the next paint rebuilds the picture.
    bool isValid() const { return m_valid; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    template <typename T> void change(T &field, T value);
    const QImage &picture();

    RGBGradient::Settings m_settings;
    QImage m_picture;
    bool m_valid = false;
};
