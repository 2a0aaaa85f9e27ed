// TfAbout: the about box: product and version, a notice, the maker's web address and the memory figures.
#pragma once

#include "ui/winmagnetform.h"

#include <functional>

class QLabel;
class TzarnButton;

struct TAboutRequest
{
    // The opener's product line, "Quillbox Pro 4.3".
    QString productLine;
    // The maker's web site (MakerWebAddress); empty: the box shows no link and no website button.
    QString makerAddress;
};

class TfAbout : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static inline const QString ProductLine = QStringLiteral("Quillbox Pro 4.3");

    explicit TfAbout(const TAboutRequest &request, QWidget *owner = nullptr);

    // "Available RAM" line: the free physical memory, then the free virtual memory in brackets.
    static QString availableMemoryText(quint64 physical, quint64 virtualMemory);

    // Opens the web address; the desktop's browser unless a caller (a test) sets another.
    std::function<void(const QString &address)> openAddress;

    QLabel *lblProduct;
    QLabel *lblNotice;
    QLabel *lblWarning;
    QLabel *lblWebAddress;
    QLabel *lblTotalMemory;
    QLabel *lblAvailableMemory;
    TzarnButton *btnWebSite;
    TzarnButton *btnClose;
};
