// TAboutForm: the reader's About box.
#include "reader/aboutform.h"

#include "core/utils/numbertext.h"
#include "core/utils/systemmemory.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

namespace Texts {
// These texts are made when the program loads and are only read afterwards.
const QString Caption = QStringLiteral("Zarn eBook Reader - About");
const QString Version = QStringLiteral("Zarn eBook Reader version 4.6");
const QString Notice = QStringLiteral(
    "Warning: this computer program is protected by copyright law and international treaties. Unauthorized "
    "reproduction or distribution of this program, or any portion of it, may result in severe civil and "
    "criminal penalties, and will be prosecuted to the maximum extent possible under the law.");
const QString TotalMemory = QStringLiteral("Total RAM (Physical Mem):");
const QString AvailableMemory = QStringLiteral("Available RAM (Physical Mem):");
} // namespace Texts

// Fixed width of the box, in pixels; the constructor also works out the notice's height from it.
constexpr int FormWidth = 440;

} // namespace

// Builds the whole box once: labels, buttons, layouts, then the connections. The memory figures
// are read here, so an open box does not refresh them. The click handlers call openAddress when
// the click comes, so a function set after construction is the one used.
TAboutForm::TAboutForm(QWidget *owner, const QString &makerAddress)
    : TWinMagnetDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , openAddress([](const QString &address) { QDesktopServices::openUrl(QUrl(address)); })
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(Texts::Caption);
    // Only the family changes; the point size stays that of the dialog's font.
    setFont(QFont(QStringLiteral("Verdana"), font().pointSize()));
    setFixedWidth(FormWidth);

    lblVersion = new QLabel(Texts::Version);
    QFont large = lblVersion->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 4);
    lblVersion->setFont(large);
    // The one argument fills both places of %1, the link target and the text shown.
    lblWebAddress = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(makerAddress));
    lblTotalMemory = new QLabel(ByteSizeText(qint64(TotalPhysicalMemory())));
    lblAvailableMemory = new QLabel(AvailableMemoryText(AvailablePhysicalMemory(), AvailableVirtualMemory()));
    lblNotice = new QLabel(Texts::Notice);
    lblNotice->setWordWrap(true);
    btnWebSite = new TzarnButton(QStringLiteral("&Zarn Website"));
    btnClose = new TzarnButton(QStringLiteral("&Close"));
    // Enter presses Close.
    btnClose->setDefault(true);

    // The panel, labels and buttons are made without a parent; placing them in the dialog's
    // layouts gives them one, and with it their owner.
    auto *memoryPanel = new TzarnPanel;
    auto *memory = new QGridLayout(memoryPanel);
    memory->addWidget(new QLabel(Texts::TotalMemory), 0, 0);
    memory->addWidget(lblTotalMemory, 0, 1);
    memory->addWidget(new QLabel(Texts::AvailableMemory), 1, 0);
    memory->addWidget(lblAvailableMemory, 1, 1);
    memory->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnWebSite);
    // The stretch keeps the web site button at the left edge and Close at the right.
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblVersion);
    layout->addWidget(lblWebAddress);
    layout->addWidget(memoryPanel);
    layout->addWidget(lblNotice);
    layout->addLayout(buttons);
    // The width left for text inside the margins: with margins of 11 on each side, 440 - 22 = 418.
    const int textWidth = FormWidth - layout->contentsMargins().left() - layout->contentsMargins().right();
    // A wrapped label's height depends on its width, so the height for that width is reserved here
    // and the notice is not cut short.
    lblNotice->setMinimumHeight(lblNotice->heightForWidth(textWidth));

    connect(lblWebAddress, &QLabel::linkActivated, this, [this, makerAddress] { openAddress(makerAddress); });
    connect(btnWebSite, &QPushButton::clicked, this, [this, makerAddress] { openAddress(makerAddress); });
    // This comes after the layouts have given both widgets a parent; showing a widget without one
    // would open it as a window of its own.
    lblWebAddress->setVisible(!makerAddress.isEmpty());
    btnWebSite->setVisible(!makerAddress.isEmpty());
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TAboutForm::showEvent(QShowEvent *event)
{
    TWinMagnetDialog::showEvent(event);
    // A single border: the height its width gives, and the user cannot stretch it.
    const int heightOfWidth = heightForWidth(width());
    // heightForWidth gives -1 when the layout has no such dependence, and the size hint serves
    // then. The height is fixed before the centring, which reads the final rect().
    setFixedHeight(heightOfWidth > 0 ? heightOfWidth : sizeHint().height());
    // Centred on the screen.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
