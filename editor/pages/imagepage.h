// TImagePage: the page `PanelImage` that shows an image item's picture (and a painting's), view only.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QScrollArea;
struct TOutlineItem;

// The picture is decoded anew each time an item is shown; nothing shown here is ever written back into the item.
class TImagePage : public QWidget
{
    Q_OBJECT

public:
    explicit TImagePage(QWidget *parent = nullptr);

    // Image items decode by their ImageFormat, paintings as PNG. Empty content, a format without a decoder and
    // damaged bytes show an empty picture (damage is named below it).
    void showItem(const TOutlineItem &item);
    const QImage &picture() const { return m_picture; }
    QString problemText() const;

private:
    QScrollArea *m_area;
    QLabel *m_view;
    QLabel *m_problem;
    QImage m_picture;
};
