// TZarnRVAnnotate: the live annotation icon: opens its pop-up on a click, shows its balloon on hover.
#pragma once

#include "pagecontent/pageobjects/annotationobject.h"

#include <QWidget>
#include <memory>

class TBalloon;
class TPopupRVE;
struct BalloonBuild;

// A thin widget over an AnnotationObject: the object keeps the title, sizes, open and hover state and the text,
// so the page saves and paints what the widget shows. One annotation of the process is hovered at a time.
class TZarnRVAnnotate : public QWidget
{
    Q_OBJECT

public:
    // How long the hover balloon stays, and its offset from the icon's top-left corner.
    static constexpr int BalloonSeconds = 30;
    static constexpr QPoint BalloonOffset { 4, 4 };

    TZarnRVAnnotate(
        std::shared_ptr<AnnotationObject> annotation, const BalloonBuild &balloonBuild, QWidget *parent = nullptr);
    ~TZarnRVAnnotate() override;

    AnnotationObject &annotation() { return *m_annotation; }
    TPopupRVE *popup() const { return m_popup.get(); }
    TBalloon *balloon() const { return m_balloon.get(); }
    bool isOpen() const { return m_annotation->open; }
    bool isHovered() const { return m_annotation->hovered; }
    // The hovered annotation of the process, if any.
    static TZarnRVAnnotate *hoverOwner();

    void setTitleCaption(const QString &title);
    // The reader shows the text without letting it be changed.
    void setReadOnly(bool readOnly);
    // The icon's click: opens the pop-up at the icon's bottom-left corner, or closes it keeping its size.
    void click();

signals:
    // OnClick, before the pop-up opens or closes.
    void clicked();
    // What the page stores of the annotation changed: its title, or the size its pop-up was closed at.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void enterHover();
    void leaveHover();
    void HoverEntered();
    void HoverLeft();
    void titleEdited();

    std::shared_ptr<AnnotationObject> m_annotation;
    std::unique_ptr<TPopupRVE> m_popup;
    std::unique_ptr<TBalloon> m_balloon;
};
