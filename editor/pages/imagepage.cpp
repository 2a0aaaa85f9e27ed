// The image page: a scrollable view of the decoded picture.
#include "editor/pages/imagepage.h"

#include "document/outlineitem.h"
#include "editor/pages/imageitem.h"
#include "platform/graphics/imageformat.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

// Shows one picture in a scroll area, with a line of text below it for damaged content. Each call
// of showItem decodes the item's bytes again and replaces the kept image, the pixmap and the text
// together, so nothing of the previous item remains. The picture label is created without a parent
// because the scroll area takes ownership of it.
TImagePage::TImagePage(QWidget *parent)
    : QWidget(parent)
    , m_area(new QScrollArea(this))
    , m_view(new QLabel)
    , m_problem(new QLabel(this))
{
    setObjectName(QStringLiteral("PanelImage"));
    m_view->setObjectName(QStringLiteral("ImageView"));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setWidget(m_view);
    m_area->setWidgetResizable(true);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_problem);
}

void TImagePage::showItem(const TOutlineItem &item)
{
    const int32_t format = item.Kind == ItemKind::Painting ? ImageFormat::Png : item.ImageFormat;
    const DecodedPicture decoded = ImageItem::DecodeImageStream(format, item.ContentStream);
    m_picture = decoded.image;
    // The empty pixmap removes the previous item's picture when nothing was decoded.
    m_view->setPixmap(m_picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture));
    m_problem->setText(decoded.error);
    // The text is set whether or not it is visible, so problemText returns the decoder's message
    // even while the label is hidden.
    m_problem->setVisible(decoded.isDamaged());
}

QString TImagePage::problemText() const
{
    return m_problem->text();
}
