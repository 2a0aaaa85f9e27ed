// TCaptionCloseButton: the close square at the right end of a panel's caption band.
#pragma once

#include <QToolButton>

// A square button drawn in the theme colours: a one-pixel outline in the shadow with its corners cut, filled with
// the highlight while pressed and checkered while the pointer is over it; the close cross in the button text colour,
// one pixel down and right while pressed.
class TCaptionCloseButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TCaptionCloseButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the cross's top left pixel lies, for a square of that size, pressed or not.
    static QPoint crossOrigin(const QSize &size, bool pushed);

protected:
    void paintEvent(QPaintEvent *event) override;
};
