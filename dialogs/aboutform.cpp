// TfAbout: the about box.
#include "dialogs/aboutform.h"

#include "core/language/applylanguagefile.h"
#include "core/utils/numbertext.h"
#include "core/utils/systemmemory.h"
#include "dialogs/wrappedlabel.h"
#include "ui/modalresult.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Builds the whole about box in the constructor: controls are created, laid out, sized, named and
// connected, and the language file is applied last. The request supplies the product line and the
// web address, while the memory figures are read once at construction and stay fixed while the box
// is open. The link and the website button both go through openAddress, which starts out opening
// the desktop's browser.
constexpr int FormWidth = 460;

namespace Texts {
const QString Caption = QStringLiteral("About");
const QString Notice = QStringLiteral("A notes organiser and eBook publisher for your desktop.");
const QString Warning = QStringLiteral(
    "Warning: this computer program is protected by copyright law and international treaties. Unauthorized "
    "reproduction or distribution of this program, or any portion of it, may result in severe civil and "
    "criminal penalties, and will be prosecuted to the maximum extent possible under the law.");
const QString TotalMemory = QStringLiteral("Total RAM (Physical Mem):");
const QString AvailableMemory = QStringLiteral("Available RAM (Physical Mem):");
} // namespace Texts

} // namespace

TfAbout::TfAbout(const TAboutRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , openAddress([](const QString &address) { QDesktopServices::openUrl(QUrl(address)); })
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(Texts::Caption);
    // The width is fixed up front because the label heights further down are worked out from it.
    setFixedWidth(FormWidth);

    lblProduct = new QLabel(request.productLine);
    QFont large = lblProduct->font();
    large.setBold(true);
    // The size is relative to the label's default font, so a 9-point default gives a 15-point
    // product line.
    large.setPointSize(large.pointSize() + 6);
    lblProduct->setFont(large);
    lblNotice = WrappedLabel(Texts::Notice);
    auto *noticePanel = new TzarnPanel;
    auto *noticeLayout = new QVBoxLayout(noticePanel);
    noticeLayout->addWidget(lblNotice);
    lblWarning = WrappedLabel(Texts::Warning);
    // One arg call fills both places marked %1, the link target and the visible text. Escaping
    // keeps a quote or an ampersand in the address from breaking the href attribute.
    lblWebAddress = new QLabel(
        QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(request.makerAddress.toHtmlEscaped()));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setUnderline(true);
    lblWebAddress->setFont(verdana);
    lblTotalMemory = new QLabel(ByteSizeText(qint64(TotalPhysicalMemory())));
    lblAvailableMemory = new QLabel(availableMemoryText(AvailablePhysicalMemory(), AvailableVirtualMemory()));
    btnWebSite = new TzarnButton(QStringLiteral("&Quillbox website"));
    btnClose = new TzarnButton(QStringLiteral("&Close this screen"));
    btnClose->setDefault(true);

    auto *memory = new QGridLayout;
    memory->addWidget(new QLabel(Texts::TotalMemory), 0, 0);
    memory->addWidget(lblTotalMemory, 0, 1);
    memory->addWidget(new QLabel(Texts::AvailableMemory), 1, 0);
    memory->addWidget(lblAvailableMemory, 1, 1);
    memory->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnWebSite);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblProduct);
    layout->addWidget(noticePanel);
    layout->addWidget(lblWarning);
    layout->addWidget(lblWebAddress);
    layout->addLayout(memory);
    layout->addLayout(buttons);

    // Wrapped labels get the height of their text at the box's width, so that none is cut.
    const int textWidth = FormWidth - layout->contentsMargins().left() - layout->contentsMargins().right();
    lblWarning->setMinimumHeight(lblWarning->heightForWidth(textWidth));
    // The notice sits inside its panel, so it has less width than the warning. The panel's left
    // margin is counted twice, which holds as long as its left and right margins are equal.
    lblNotice->setMinimumHeight(lblNotice->heightForWidth(textWidth - 2 * noticeLayout->contentsMargins().left()));

    // Named as their members, so that a language file finds them whatever figures they show.
    const std::pair<QWidget *, const char *> named[] = { { lblProduct, "lblProduct" }, { lblNotice, "lblNotice" },
        { lblWarning, "lblWarning" }, { lblWebAddress, "lblWebAddress" }, { lblTotalMemory, "lblTotalMemory" },
        { lblAvailableMemory, "lblAvailableMemory" }, { btnWebSite, "btnWebSite" }, { btnClose, "btnClose" } };
    for (const auto &[control, name] : named)
        control->setObjectName(QString::fromLatin1(name));

    const QString address = request.makerAddress;
    // The address is captured by copy because the request is just a reference that may be gone by
    // the time of a click. openAddress is looked up at the click, so a function set after
    // construction takes effect.
    connect(lblWebAddress, &QLabel::linkActivated, this, [this, address] { openAddress(address); });
    connect(btnWebSite, &QPushButton::clicked, this, [this, address] { openAddress(address); });
    // A build without the maker's address links nowhere.
    lblWebAddress->setVisible(!address.isEmpty());
    btnWebSite->setVisible(!address.isEmpty());
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // This comes after the naming loop because the language file finds controls by object name.
    ApplyLanguageFile(*this);
}

// Static, so the text can be had without building a box.
QString TfAbout::availableMemoryText(quint64 physical, quint64 virtualMemory)
{
    return AvailableMemoryText(physical, virtualMemory);
}
