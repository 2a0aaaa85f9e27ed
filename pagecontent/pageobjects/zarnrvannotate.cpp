// TZarnRVAnnotate: click, hover and painting of the annotation icon.
#include "zarnrvannotate.h"

#include "pagecontent/balloon/balloon.h"
#include "pagecontent/pageobjects/popuprve.h"
#include "ui/zarnedit.h"

#include "platform/richtext/richviewedit.h"
#include <QMouseEvent>
#include <QPainter>

namespace {
// Keeps an annotation's icon, pop-up window and hover balloon in step, with the state held in the
// shared annotation object. A click on the icon and a close request from the pop-up both run
// click(), which toggles the pop-up. Hovering goes through enterHover and leaveHover, which
// maintain one process-wide pointer to the hovered icon.
TZarnRVAnnotate *s_hoverOwner = nullptr;
} // namespace

TZarnRVAnnotate::TZarnRVAnnotate(
    std::shared_ptr<AnnotationObject> annotation, const BalloonBuild &balloonBuild, QWidget *parent)
    : QWidget(parent)
    , m_annotation(std::move(annotation))
    , m_popup(std::make_unique<TPopupRVE>(m_annotation->document()))
    , m_balloon(std::make_unique<TBalloon>(nullptr, balloonBuild))
{
    resize(AnnotationObject::DefaultWidth, AnnotationObject::DefaultHeight);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    // The title is filled in before the signal is connected, so this first text does not arrive as
    // an edit.
    m_popup->titleEdit()->setText(m_annotation->TitleCaption);
    m_popup->resize(AnnotationObject::DefaultPopupSize, AnnotationObject::DefaultPopupSize);
    connect(m_popup->titleEdit(), &TzarnEdit::changed, this, &TZarnRVAnnotate::titleEdited);
    connect(m_popup.get(), &TPopupRVE::closeRequested, this, &TZarnRVAnnotate::click);
}

TZarnRVAnnotate::~TZarnRVAnnotate()
{
    // The static pointer must not outlast the widget, and the shared annotation may, so its flags
    // are cleared too.
    if (s_hoverOwner == this)
        s_hoverOwner = nullptr;
    m_annotation->hovered = false;
    m_annotation->open = false;
}

TZarnRVAnnotate *TZarnRVAnnotate::hoverOwner()
{
    return s_hoverOwner;
}

void TZarnRVAnnotate::setTitleCaption(const QString &title)
{
    // Stored before the edit is touched: if setText signals a change, titleEdited finds equal
    // texts and does not emit changed.
    m_annotation->TitleCaption = title;
    if (m_popup->titleEdit()->text() != title)
        m_popup->titleEdit()->setText(title);
}

void TZarnRVAnnotate::setReadOnly(bool readOnly)
{
    m_popup->editor()->setReadOnly(readOnly);
    m_popup->titleEdit()->setReadOnly(readOnly);
}

void TZarnRVAnnotate::titleEdited()
{
    if (m_annotation->TitleCaption == m_popup->titleEdit()->text())
        return;
    m_annotation->TitleCaption = m_popup->titleEdit()->text();
    emit changed();
}

void TZarnRVAnnotate::click()
{
    emit clicked();
    if (m_annotation->open) {
        // Compared before the new size is stored; a pop-up closed at the size it was opened with
        // reports no change.
        const bool resized
            = m_annotation->LastWidth != m_popup->width() || m_annotation->LastHeight != m_popup->height();
        m_annotation->LastWidth = m_popup->width();
        m_annotation->LastHeight = m_popup->height();
        m_popup->hide();
        m_annotation->open = false;
        if (resized)
            emit changed();
    } else {
        m_popup->resize(m_annotation->LastWidth, m_annotation->LastHeight);
        // bottomLeft() is the icon's last pixel row, so one more puts the pop-up directly below
        // it.
        m_popup->move(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
        m_popup->show();
        m_annotation->open = true;
    }
    update();
}

void TZarnRVAnnotate::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the icon and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void TZarnRVAnnotate::enterEvent(QEnterEvent *)
{
    enterHover();
}

void TZarnRVAnnotate::leaveEvent(QEvent *)
{
    leaveHover();
}

void TZarnRVAnnotate::enterHover()
{
    if (!isEnabled() || m_annotation->hovered)
        return;
    // The previous owner is left first, which hides its balloon and clears its hovered flag.
    if (s_hoverOwner && s_hoverOwner != this)
        s_hoverOwner->leaveHover();
    s_hoverOwner = this;
    m_annotation->hovered = true;
    HoverEntered();
    update();
}

void TZarnRVAnnotate::leaveHover()
{
    if (!isEnabled() || !m_annotation->hovered)
        return;
    m_annotation->hovered = false;
    if (s_hoverOwner == this)
        s_hoverOwner = nullptr;
    HoverLeft();
    update();
}

void TZarnRVAnnotate::HoverEntered()
{
    // No balloon appears while the pop-up is open.
    if (m_annotation->open)
        return;
    const QPoint at = mapToGlobal(QPoint(0, 0)) + BalloonOffset;
    // With a balloon 200 wide, an x of 150 picks BottomLeft and an x of 200 picks BottomRight.
    const int tail = at.x() < m_balloon->width() ? TBalloon::BottomLeft : TBalloon::BottomRight;
    m_balloon->ShowBalloon(
        at.x(), at.y(), m_annotation->balloonTitle(), m_annotation->balloonText(), 0, BalloonSeconds, tail);
}

void TZarnRVAnnotate::HoverLeft()
{
    m_balloon->HideBalloon();
}

void TZarnRVAnnotate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_annotation->paint(painter, rect());
}
