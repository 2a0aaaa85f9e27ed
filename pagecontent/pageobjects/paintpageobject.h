// PaintPageObject: a painting embedded in a note ("TZarnPaint"), its picture kept in the bitmap's "Data".
#pragma once

#include "pagecontent/pageobjects/streamedpageobject.h"
#include "pagecontent/paintcanvas/paintcanvas.h"
#include "platform/streaming/streamvalue.h"

#include <memory>
#include <optional>

// The canvas is shared with the live TZarnPaint widget the page places over it, so what is painted there is what
// the page saves and paints.
class PaintPageObject : public StreamedPageObject
{
public:
    static constexpr char ClassName[] = "TZarnPaint";
    // The older doodle control: its picture and scale read as a painting, which it is saved as from then on.
    static constexpr char DoodleClassName[] = "TZarnDoodle";

    PaintPageObject();

    QString streamClassName() const override { return QString::fromLatin1(ClassName); }
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;
    void loaded() override;
    void paint(QPainter &painter, const QRectF &rect) const override;

    const std::shared_ptr<PaintCanvas> &canvas() const { return m_canvas; }

protected:
    bool readsStreamClass(const QString &className) const override;

private:
    std::shared_ptr<PaintCanvas> m_canvas;
    // The stored scale as read, written back as it was while the scale has not changed.
    std::optional<StreamValue> m_storedScale;
    double m_readScale = 1.0;
};
