// TPageNotice: the item's name in large type over the reason, centred on the page.
#include "reader/pagenotice.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows two word-wrapped labels, a name in bold and larger type over a reason, held in the middle
// of the page by equal stretches above and below. Clearing only empties both labels; the widget
// itself stays as visible as it was.
constexpr int NameGrowthPoints = 6;

QLabel *centredLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps Qt from reading an item name such as "<b>" as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TPageNotice::TPageNotice(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_name(centredLabel(this))
    , m_reason(centredLabel(this))
{
    setObjectName(objectName);
    QFont nameFont = m_name->font();
    nameFont.setBold(true);
    nameFont.setPointSize(nameFont.pointSize() + NameGrowthPoints);
    m_name->setFont(nameFont);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_name);
    layout->addWidget(m_reason);
    layout->addStretch(1);
}

void TPageNotice::showNotice(const QString &itemName, const QString &reason)
{
    m_name->setText(itemName);
    m_reason->setText(reason);
}

void TPageNotice::clear()
{
    showNotice(QString(), QString());
}

QString TPageNotice::shownText() const
{
    // Without this test a cleared notice would return a lone line break instead of an empty
    // string.
    if (m_name->text().isEmpty() && m_reason->text().isEmpty())
        return QString();
    return m_name->text() + QLatin1Char('\n') + m_reason->text();
}
