// TRequestURLForm: asks for the web address of an image to download into the note.
#pragma once

#include <QDialog>

class QLineEdit;
class TzarnButton;

// The opener presets the address (the file name of the picture at the caret, or nothing); on mrOk ("&Start
// Download") it takes address().
class TRequestURLForm : public QDialog
{
    Q_OBJECT

public:
    explicit TRequestURLForm(const QString &presetAddress, QWidget *owner = nullptr);

    QString address() const;
    // The address split into the lines the download dialog takes one by one; empty lines left out.
    static QStringList addressLines(const QString &text);

    QLineEdit *edAddress;
    TzarnButton *btnHelp;
    TzarnButton *btnStartDownload;
    TzarnButton *btnClose;
};
