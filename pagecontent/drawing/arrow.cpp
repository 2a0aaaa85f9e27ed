// A block arrow with a head and a shaft.
#include "arrow.h"

#include <QPainter>

namespace drawing {

// Builds a block arrow from six named points and traces its outline through them. The points are
// the only shape data: movePoint keeps the two disabled clones mirrored, and outlinePath reads all
// six back by name for draw, so the names must match across the methods.
Arrow::Arrow()
    : Block(QStringLiteral("Arrow"), true, true)
{
    // The default grips the base constructor may have added go first, leaving only the points
    // below.
    replaceAllPoints();
    BlockPoint *start = points().add(QStringLiteral("start"), pkLeftRotate, 0, 0.5, paLeft);
    BlockPoint *end = points().add(QStringLiteral("end"), pkRightRotate, 1, 0.5, paRight);
    start->connect = end->connect = true;
    start->centerPoint = end;
    end->centerPoint = start;
    points().add(QStringLiteral("arrowheight"), pkBlockPoint, 0.2, 0.2, paLeft);
    points().add(QStringLiteral("arrowheight_clone"), pkBlockPoint, 0.2, 0.8, paLeft)->enabled = false;
    points().add(QStringLiteral("lineheight"), pkBlockPoint, 1, 0.4)->moveStyle = msVertical;
    points().add(QStringLiteral("lineheight_clone"), pkBlockPoint, 1, 0.6)->enabled = false;
}

void Arrow::movePoint(BlockPoint *point, double x, double y)
{
    // The base moves first, so the mirroring reads new positions: with "end" at 0.5, a
    // "lineheight" moved to 0.3 puts its clone at 2 * 0.5 - 0.3 = 0.7.
    Block::movePoint(point, x, y);
    const double endY = pointY(QStringLiteral("end"));
    if (BlockPoint *clone = findPoint(QStringLiteral("lineheight_clone")))
        clone->y = 2 * endY - pointY(QStringLiteral("lineheight"));
    if (BlockPoint *clone = findPoint(QStringLiteral("arrowheight_clone")))
        clone->y = 2 * endY - pointY(QStringLiteral("arrowheight"));
}

QPainterPath Arrow::outlinePath() const
{
    const double headX = pointX(QStringLiteral("arrowheight"));
    const double head1 = pointY(QStringLiteral("arrowheight")), head2 = pointY(QStringLiteral("arrowheight_clone"));
    const double shaft1 = pointY(QStringLiteral("lineheight")), shaft2 = pointY(QStringLiteral("lineheight_clone"));
    // A handle dragged past the centre line swaps sides with its clone; sorting keeps the smaller
    // y first, so the outline does not cross itself.
    const double h1 = std::min(head1, head2), h2 = std::max(head1, head2);
    const double s1 = std::min(shaft1, shaft2), s2 = std::max(shaft1, shaft2);
    const double endX = pointX(QStringLiteral("end"));
    QPainterPath path;
    path.moveTo(pointPosition(QStringLiteral("start")));
    path.lineTo(headX, h1);
    path.lineTo(headX, s1);
    path.lineTo(endX, s1);
    path.lineTo(endX, s2);
    path.lineTo(headX, s2);
    path.lineTo(headX, h2);
    path.closeSubpath();
    return path;
}

void Arrow::draw(QPainter &painter)
{
    fillAndOutline(painter, outlinePath(), QRectF(0, 0, width(), height()));
}

bool Arrow::hitTest(double, double)
{
    // Anywhere inside the box: the caller has checked the box already.
    return true;
}

} // namespace drawing
