// TBlockViewer: the drawing view, a thin scroll area over a drawing, its geometry and its queued repaints.
#pragma once

#include "pagecontent/drawing/drawingcontent.h"
#include "pagecontent/drawing/repaintqueue.h"
#include "pagecontent/drawing/viewgeometry.h"
#include "pagecontent/drawing/viewrenderer.h"
#include "pagecontent/drawing/wheelsteps.h"
#include "platform/streaming/streamresult.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

// Shows one drawing with optional rulers, a paper or blank sheet and a grid, and scrolls and zooms it. The
// drawing asks for repaints through its Root; requests are queued and the first WM_VIEWER_UPDATE that arrives
// renders them all at once, clipped to their union, into the off-screen picture that painting copies from.
class TBlockViewer : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TBlockViewer(QWidget *parent = nullptr);
    // A view of a drawing someone else holds too (the page object of a note), in the drawing's unit.
    TBlockViewer(std::shared_ptr<drawing::DrawingContent> content, QWidget *parent);
    ~TBlockViewer() override;

    drawing::BlockDocument *Document() const { return &m_content->document(); }
    const std::shared_ptr<drawing::DrawingContent> &content() const { return m_content; }
    // Attaches the content's document: unit, grid, callbacks, geometry, view reset.
    virtual void SetDocument(std::shared_ptr<drawing::DrawingContent> content);

    // A file that does not read leaves the shown drawing as it was; the caller reports the error.
    StreamStatus LoadFromFile(const QString &fileName);
    StreamStatus LoadFromTextFile(const QString &fileName);
    // Never fails: bytes that read in neither form are kept and shown read-only (see DrawingContent).
    void LoadFromStream(QByteArrayView bytes);
    StreamStatus SaveToFile(const QString &fileName) const;
    QByteArray SaveToStream() const { return m_content->save(); }

    double Scale() const { return m_settings.scale; }
    void SetScale(double scale);
    drawing::TGridKind GridKind() const { return m_options.gridKind; }
    void SetGridKind(drawing::TGridKind kind);
    double GridVSize() const { return m_options.gridVSize; }
    void SetGridVSize(double size);
    double GridHSize() const { return m_options.gridHSize; }
    void SetGridHSize(double size);
    bool ShowAsOutlines() const { return m_showAsOutlines; }
    void SetShowAsOutlines(bool show);
    bool ShowGrid() const { return m_options.showGrid; }
    void SetShowGrid(bool show);
    bool ShowRulers() const { return m_settings.showRulers; }
    void SetShowRulers(bool show);
    drawing::TViewKind ViewKind() const { return m_settings.viewKind; }
    void SetViewKind(drawing::TViewKind kind);
    drawing::UnitType unitType() const { return m_settings.unit; }
    void SetUnitType(drawing::UnitType unit);
    drawing::PaperKind Paper() const;
    void SetPaper(drawing::PaperKind kind);
    drawing::PaperOrientation Orientation() const;
    void SetOrientation(drawing::PaperOrientation orientation);
    bool Smooth() const { return m_options.smooth; }
    void SetSmooth(bool smooth);

    QPointF ScreenToDocument(QPoint screen) const;
    QPoint DocumentToScreen(QPointF page) const;
    double PixelsToUnits(double pixels) const { return m_geometry.pixelsToUnits(pixels); }
    int UnitsToPixels(double length) const { return m_geometry.unitsToPixels(length); }
    const drawing::ViewGeometry &geometry() const { return m_geometry; }
    double RulerStep() const { return m_geometry.rulerStep(); }

    void PostRepaintAll();
    void PostRepaintRect(double x1, double y1, double x2, double y2);
    virtual void RenderBackBuffer(const QRegion *clip = nullptr);
    virtual void RepaintAll();
    virtual void RepaintRect(double x1, double y1, double x2, double y2);
    virtual void BlitRect(double x1, double y1, double x2, double y2);
    void ScrollBy(double dx, double dy);
    void ScrollTo(Qt::Orientation orientation, int barValue);
    // The scroll ranges follow the paper after its size was changed directly; the scroll position stays.
    void RefreshScrollRanges();

    // The rendered picture (client pixels), for tests and screenshots.
    const QImage &backBuffer() const { return m_backBuffer; }
    // How many renders ran (each full or clipped render counts one).
    int renderCount() const { return m_renderCount; }

signals:
    // The zoom, the grid, the rulers or the smoothing changed.
    void viewSettingsChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int, int) override { }

    // The area outside the rulers, in client pixels.
    QRect drawingArea() const;
    void updateGeometry();
    void viewReset();
    void installViewCallbacks();
    void invalidateView();
    // Paints the kept drawing's notice over the view when there is one.
    void paintNotice(QPainter &painter);

private:
    void handleViewerUpdate();
    void updateScrollBars();
    void setBar(Qt::Orientation orientation);
    QRect screenRectOf(double x1, double y1, double x2, double y2) const;
    QSizeF paperSize() const;

    std::shared_ptr<drawing::DrawingContent> m_content;
    drawing::ViewGeometry m_geometry;
    drawing::ViewGeometry::Settings m_settings;
    drawing::ViewRenderer::Options m_options;
    drawing::RepaintQueue m_repaints;
    drawing::WheelSteps m_wheel;
    QImage m_backBuffer;
    bool m_backBufferStale = true;
    bool m_showAsOutlines = false;
    bool m_updatingBars = false;
    QPoint m_marker;
    int m_renderCount = 0;
};
