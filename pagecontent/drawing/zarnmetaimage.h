// A picture block that keeps the complete bytes of an image file and draws them decoded over its box.
#pragma once

#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/sharedpicture.h"

#include <QByteArray>
#include <QImage>
#include <memory>

namespace drawing {

class ZarnMetaImage : public Block
{
public:
    // Pictures larger than this many pixels on their longer side are shown at this size.
    static constexpr int kLargestNaturalSide = 400;

    ZarnMetaImage();

    const QByteArray &bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes);
    // Keeps the file's bytes; false when the file cannot be read.
    bool loadFromFile(const QString &fileName);
    // Gives the block the picture's pixel size at the current zoom (the longer side at most 400 pixels).
    void resetSize();

    void draw(QPainter &painter) override;
    void copyFrom(const Block &source) override;
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;

private:
    SharedPicture &picture();

    QByteArray m_bytes;
    // Decoded on first use.
    std::shared_ptr<SharedPicture> m_picture;
};

} // namespace drawing
