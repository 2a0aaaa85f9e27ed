// TOutlineCardImages: the outline's item icons as the board's card icons.
#pragma once

#include "pagecontent/board/cardimagelist.h"

class TOutlineIcons;

class TOutlineCardImages : public CardImageList
{
public:
    explicit TOutlineCardImages(const TOutlineIcons &icons);
    void drawImage(QPainter &painter, int index, QPoint point, bool enabled) const override;

private:
    const TOutlineIcons &m_icons;
};
