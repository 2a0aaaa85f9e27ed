// TPasswordPanel: the unlock panel `PanelPasswd` that covers the page of a protected item.
#pragma once

#include <QWidget>

class QPushButton;
class TzarnEdit;

class TPasswordPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPasswordPanel(QWidget *parent = nullptr);

    TzarnEdit *eItemPasswd;
    QPushButton *SpTBXButton5;

    // Empties the password box for the next entry.
    void reset();

signals:
    // OK, or Enter in the password box: the typed password is to be checked.
    void unlockRequested(const QString &typed);
    // Ctrl+Tab in the password box: the focus goes back to the outline.
    void outlineFocusRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
