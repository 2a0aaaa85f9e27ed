// The values every drawing of the process shares.
#include "drawingglobals.h"

#include <QSet>

namespace drawing {

namespace {
constexpr double kInitialGridSize = 0.125;
constexpr int kNumberedNameLimit = 1000;

struct SharedValues
{
    double pixelSize = 0;
    double gridSize = kInitialGridSize;
    QSet<QString> issuedNames;
};

SharedValues &shared()
{
    static SharedValues values;
    return values;
}
} // namespace

double DrawingGlobals::pixelSize()
{
    return shared().pixelSize;
}

void DrawingGlobals::setPixelSize(double size)
{
    shared().pixelSize = size;
}

double DrawingGlobals::gridSize()
{
    return shared().gridSize;
}

void DrawingGlobals::setGridSize(double size)
{
    shared().gridSize = size;
}

QString DrawingGlobals::issueBlockName(const QString &componentName)
{
    QSet<QString> &issued = shared().issuedNames;
    for (int number = 1; number <= kNumberedNameLimit; ++number) {
        const QString candidate = componentName + QString::number(number);
        if (!issued.contains(candidate)) {
            issued.insert(candidate);
            return candidate;
        }
    }
    return componentName;
}

void DrawingGlobals::reset()
{
    shared() = SharedValues();
}

} // namespace drawing
