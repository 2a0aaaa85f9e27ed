// TPicturePageView: decoding an item's picture onto the page.
#include "picturepageview.h"

#include "document/outlineitem.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/imageformat.h"
#include "platform/graphics/picturedecoder.h"
#include "ui/rangebarscrollbar.h"

#include <QLabel>

namespace {

// Decodes an item's content into an image and shows it in a view that fills the page, with a label
// over it carrying the item's name when there is no image. Both kinds of item end in showPicture,
// where a null image alone decides whether the label appears.
bool isPageImageFormat(int code)
{
    return code == ImageFormat::Bmp || code == ImageFormat::Jpeg || code == ImageFormat::Png || code == ImageFormat::Gif
        || code == ImageFormat::Psd || code == ImageFormat::Psp;
}

} // namespace

TPicturePageView::TPicturePageView(QWidget *parent)
    : QWidget(parent)
    , m_view(new TZarnPaint(this))
    , m_emptyName(new QLabel(this))
{
    // The page's picture view keeps the middle of what it shows when the page changes size.
    installRangeBars(m_view);
    m_view->setKeepsMiddle(true);
    m_emptyName->setAlignment(Qt::AlignCenter);
    m_emptyName->setTextFormat(Qt::PlainText);
    // The label covers the whole view, so mouse events have to pass through it.
    m_emptyName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyName->hide();
}

QString TPicturePageView::emptyPageName() const
{
    // Asks for the label's own state relative to this page, so the answer is right even while the
    // page itself is hidden.
    return m_emptyName->isVisibleTo(this) ? m_emptyName->text() : QString();
}

void TPicturePageView::showImageItem(const TOutlineItem &item)
{
    QImage picture;
    if (isPageImageFormat(item.ImageFormat))
        picture = PictureDecoder::decodeByFormat(item.ImageFormat, item.ContentStream).image;
    showPicture(picture, item.Name);
}

void TPicturePageView::showPaintingItem(const TOutlineItem &item)
{
    QImage picture(PaintingSide, PaintingSide, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    if (!item.ContentStream.isEmpty()) {
        const QImage painted = PictureDecoder::decodeByFormat(ImageFormat::Png, item.ContentStream).image;
        // A failed decode keeps the transparent canvas, so a painting item never falls back to its
        // name.
        if (!painted.isNull())
            picture = painted;
    }
    showPicture(picture, item.Name);
}

void TPicturePageView::clear()
{
    // The null image makes the label visible, but its text is empty, so nothing is seen.
    showPicture(QImage(), QString());
}

void TPicturePageView::showPicture(const QImage &picture, const QString &name)
{
    m_view->canvas().setPicture(picture);
    m_emptyName->setText(name);
    m_emptyName->setVisible(picture.isNull());
    m_view->viewport()->update();
}

void TPicturePageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The two children overlap and are in no layout, so each gets the full page here.
    m_view->setGeometry(rect());
    m_emptyName->setGeometry(rect());
}
