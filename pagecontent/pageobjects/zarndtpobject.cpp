// ZarnDTPObject: reading, writing and painting the embedded drawing.
#include "zarndtpobject.h"

#include "pagecontent/drawing/blockdocument.h"
#include "pagecontent/drawing/rulerpainter.h"
#include "pagecontent/drawing/viewgeometry.h"
#include "pagecontent/drawing/viewrenderer.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

#include <QPainter>

using namespace drawing;

namespace {

// Carries an embedded drawing and its view values between the component stream, memory and a
// painter. Reading tries the view values first, then the drawing payload, and answers false for
// other names. Each view value is held as it is now, as it was last read and in its raw stream
// form, so that writing can tell an untouched value from a changed one. Painting renders the
// shared drawing off screen at the current view values.
const QString ScaleName = QStringLiteral("Scale");
const QString ShowGridName = QStringLiteral("ShowGrid");
const QString ShowRulersName = QStringLiteral("ShowRulers");
const QString SmoothName = QStringLiteral("Smooth");

} // namespace

ZarnDTPObject::ZarnDTPObject()
    : m_content(std::make_shared<DrawingContent>())
{
}

bool ZarnDTPObject::readProperty(PropertyReader &property)
{
    if (readViewValue(property))
        return true;
    if (!property.is(QString::fromLatin1(PayloadName)))
        return false;
    const QByteArray document = property.toCountedBinary();
    // A payload that fails to read leaves the drawing as it was but is still reported as handled.
    if (!property.failed())
        m_content->load(document);
    return true;
}

bool ZarnDTPObject::readViewValue(PropertyReader &property)
{
    const QString name = property.name();
    const StreamValue stored = property.value();
    if (property.is(ScaleName)) {
        const double scale = property.toDouble();
        // A refused scale leaves the current one in force, yet its raw value is stored below and
        // goes back to the stream if the scale is not changed.
        if (!property.failed() && scale > 0)
            m_view.scale = scale;
    } else if (property.is(ShowGridName)) {
        m_view.showGrid = property.toBool();
    } else if (property.is(ShowRulersName)) {
        m_view.showRulers = property.toBool();
    } else if (property.is(SmoothName)) {
        m_view.smooth = property.toBool();
    } else {
        return false;
    }
    m_readView = m_view;
    // The key is lower-cased here and in writeViewValue; both must fold the name alike or the
    // stored value is not found.
    m_storedView[name.toLower()] = stored;
    return true;
}

void ZarnDTPObject::writeProperties(PropertyWriter &writer) const
{
    const TDrawingViewValues defaults;
    writeViewValue(writer, ScaleName, m_view.scale != m_readView.scale, m_view.scale != defaults.scale,
        [&] { writer.writeSingle(ScaleName, float(m_view.scale)); });
    writeViewValue(writer, ShowGridName, m_view.showGrid != m_readView.showGrid, m_view.showGrid != defaults.showGrid,
        [&] { writer.writeBool(ShowGridName, m_view.showGrid); });
    writeViewValue(writer, ShowRulersName, m_view.showRulers != m_readView.showRulers,
        m_view.showRulers != defaults.showRulers, [&] { writer.writeBool(ShowRulersName, m_view.showRulers); });
    writeViewValue(writer, SmoothName, m_view.smooth != m_readView.smooth, m_view.smooth != defaults.smooth,
        [&] { writer.writeBool(SmoothName, m_view.smooth); });
    writer.writeCountedBinary(QString::fromLatin1(PayloadName), m_content->save());
}

// A value read and not changed goes back as it was read; a changed one, or one that is not the default, is written
// anew.
void ZarnDTPObject::writeViewValue(PropertyWriter &writer, const QString &name, bool changed, bool notDefault,
    const std::function<void()> &writeNew) const
{
    const auto stored = m_storedView.find(name.toLower());
    if (stored != m_storedView.end() && !changed)
        writer.writeValue(name, stored->second);
    else if (stored != m_storedView.end() || notDefault)
        writeNew();
}

void ZarnDTPObject::paint(QPainter &painter, const QRectF &rect) const
{
    const QSize size = rect.size().toSize();
    if (size.isEmpty())
        return;
    BlockDocument &document = m_content->document();
    ViewGeometry geometry;
    geometry.update({ document.unitType(), m_view.scale, m_view.showRulers, vkBlank },
        QSizeF(document.paper().width(), document.paper().height()), size);
    geometry.resetScroll();
    ViewRenderer::Options options;
    options.showGrid = m_view.showGrid;
    options.smooth = m_view.smooth;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    ViewRenderer::render(picture, geometry, document, options);
    if (m_view.showRulers) {
        // The rulers go on after the drawing so they lie over it, and this painter ends with the
        // block, before the picture is used.
        QPainter rulers(&picture);
        RulerPainter::paint(rulers, geometry, size);
    }
    // The picture has whole-pixel sides, so it is stretched to the exact rectangle: a width of
    // 100.4 was rendered as 100.
    painter.drawImage(rect, picture);
}
