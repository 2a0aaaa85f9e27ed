// TItemKindPage: the page of an item kind whose view comes later: it names the item and its kind.
#pragma once

#include <QWidget>

class QLabel;
struct TOutlineItem;

// Shown for notebooks, drawings, images and paintings until their views exist; it never changes the item, so
// storing such an item keeps its data as it was read.
class TItemKindPage : public QWidget
{
    Q_OBJECT

public:
    TItemKindPage(const QString &objectName, QWidget *parent = nullptr);

    void showItem(const TOutlineItem &item, const QString &kindText);
    QString shownText() const;

private:
    QLabel *m_name;
    QLabel *m_kind;
};
