// A page that names the item and its kind.
#include "editor/pages/itemkindpage.h"

#include "document/outlineitem.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds a page of two centred labels that showItem fills and shownText reads back. The equal
// stretches above and below hold the two lines at the middle of the page's height.
TItemKindPage::TItemKindPage(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_name(new QLabel(this))
    , m_kind(new QLabel(this))
{
    setObjectName(objectName);
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    nameFont.setPointSize(nameFont.pointSize() + 6);
    m_name->setFont(nameFont);
    m_name->setAlignment(Qt::AlignCenter);
    m_kind->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_name);
    layout->addWidget(m_kind);
    layout->addStretch(1);
}

void TItemKindPage::showItem(const TOutlineItem &item, const QString &kindText)
{
    m_name->setText(item.Name);
    m_kind->setText(kindText);
}

QString TItemKindPage::shownText() const
{
    // The name comes first, then one line feed, then the kind; before the first showItem both are
    // empty and only the line feed comes back.
    return m_name->text() + QLatin1Char('\n') + m_kind->text();
}
