// TAboutForm: the reader's About box: its version, the maker's web address, the memory figures and a legal notice.
#pragma once

#include "ui/winmagnetform.h"

#include <functional>

class QLabel;
class TzarnButton;

class TAboutForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static inline const QString MakerWebAddress = QStringLiteral("https://www.quillbox.example/");

    explicit TAboutForm(QWidget *owner = nullptr);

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
