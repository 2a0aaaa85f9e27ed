// TPageNotice: a page that says in a line why an item shows nothing else: its name over the reason.
#pragma once

#include <QWidget>

class QLabel;

// Stands on the page of a drawing, which the reader does not draw, and of a protected item whose password was
// not given.
class TPageNotice : public QWidget
{
    Q_OBJECT

public:
    explicit TPageNotice(const QString &objectName, QWidget *parent = nullptr);

    void showNotice(const QString &itemName, const QString &reason);
    void clear();
    // The name and the reason on two lines; empty when cleared.
    QString shownText() const;

private:
    QLabel *m_name;
    QLabel *m_reason;
};
