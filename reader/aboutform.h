// TAboutForm: the reader's About box: its version, the maker's web address, the memory figures and a legal notice.
#pragma once

#include "core/utils/makeraddress.h"
#include "ui/winmagnetform.h"

#include <functional>

class QLabel;
class TzarnButton;

class TAboutForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    // makerAddress: the maker's web site, shown and opened by "&Zarn Website"; without one neither shows.
    explicit TAboutForm(QWidget *owner = nullptr, const QString &makerAddress = MakerWebAddress());

    // Opens the maker's web site; the desktop's opener unless a caller (a test) sets another.
    std::function<void(const QString &address)> openAddress;

    QLabel *lblVersion;
    QLabel *lblWebAddress;
    QLabel *lblTotalMemory;
    QLabel *lblAvailableMemory;
    QLabel *lblNotice;
    TzarnButton *btnWebSite;
    TzarnButton *btnClose;

protected:
    void showEvent(QShowEvent *event) override;
};
