// ZarnDTPObject: a drawing embedded in a note ("TZarnDTP"), its document in the counted "ZarnDTPDocument".
#pragma once

#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/pageobjects/streamedpageobject.h"

#include "platform/streaming/streamvalue.h"

#include <functional>
#include <map>
#include <memory>

// How the embedded drawing is shown: its zoom, grid, rulers and smoothing, stored with the control.
struct TDrawingViewValues
{
    double scale = 1;
    bool showGrid = false;
    bool showRulers = false;
    bool smooth = true;
    bool operator==(const TDrawingViewValues &) const = default;
};

// The drawing is shared with the live TZarnDTP editor the page places over the object, so what is drawn there is
// what the page saves and paints. The control's other stored properties are kept as they were read. A payload
// that reads as no drawing is kept byte for byte and written back unchanged. The view values are written back
// in the form they were read while they stay as read.
class ZarnDTPObject : public StreamedPageObject
{
public:
    static constexpr char ClassName[] = "TZarnDTP";
    static constexpr char PayloadName[] = "ZarnDTPDocument";

    ZarnDTPObject();

    QString streamClassName() const override { return QString::fromLatin1(ClassName); }
    bool readProperty(PropertyReader &property) override;
    void writeProperties(PropertyWriter &writer) const override;
    // The drawing as its editor shows it, at the view values, in a blank view of the rectangle's size.
    void paint(QPainter &painter, const QRectF &rect) const override;

    const std::shared_ptr<drawing::DrawingContent> &content() const { return m_content; }
    const TDrawingViewValues &viewValues() const { return m_view; }
    void setViewValues(const TDrawingViewValues &values) { m_view = values; }

private:
    bool readViewValue(PropertyReader &property);
    void writeViewValue(PropertyWriter &writer, const QString &name, bool changed, bool notDefault,
        const std::function<void()> &writeNew) const;

    std::shared_ptr<drawing::DrawingContent> m_content;
    TDrawingViewValues m_view;
    TDrawingViewValues m_readView;
    // The view values as the stream had them, by property name.
    std::map<QString, StreamValue> m_storedView;
};
