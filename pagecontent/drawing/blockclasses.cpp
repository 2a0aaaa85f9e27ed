// The block kinds known by class name.
#include "blockclasses.h"

#include "pagecontent/drawing/arrow.h"
#include "pagecontent/drawing/ellipse.h"
#include "pagecontent/drawing/image.h"
#include "pagecontent/drawing/line.h"
#include "pagecontent/drawing/root.h"
#include "pagecontent/drawing/roundrect.h"
#include "pagecontent/drawing/textblock.h"
#include "pagecontent/drawing/vertexshape.h"
#include "pagecontent/drawing/zarnmetaimage.h"

#include <functional>
#include <utility>

namespace drawing {

namespace {
using Factory = std::function<std::unique_ptr<Block>()>;

// The explicit unique_ptr<Block> gives the lambda the return type Factory asks for, whatever Kind
// is. It captures nothing, so a factory can be called any number of times.
template <typename Kind> std::pair<QString, Factory> kind(const char *name)
{
    return { QString::fromLatin1(name), [] { return std::unique_ptr<Block>(new Kind); } };
}

const std::vector<std::pair<QString, Factory>> &registry()
{
    // Built once on the first call and only read afterwards; the language makes this
    // initialisation thread-safe, so blocks can be created on several threads. Drawing streams
    // build their own class registry from names(), so a kind left out here cannot be read from a
    // file either.
    static const std::vector<std::pair<QString, Factory>> kinds { kind<Root>("Root"), kind<Block>("Block"),
        kind<Rect>("Rect"), kind<RoundRect>("RoundRect"), kind<Ellipse>("Ellipse"), kind<Line>("Line"),
        kind<TextBlock>("TextBlock"), kind<Image>("Image"), kind<Polygon>("Polygon"), kind<Polyline>("Polyline"),
        kind<Spline>("Spline"), kind<FillSpline>("FillSpline"), kind<Bezier>("Bezier"), kind<FillBezier>("FillBezier"),
        kind<Arrow>("Arrow"), kind<ZarnMetaImage>("ZarnMetaImage"), kind<NewRect>("NewRect") };
    return kinds;
}
} // namespace

// The first match in registry order wins, and "roundrect" finds RoundRect. An entry that differed
// from an earlier one only in case could never be reached.
std::unique_ptr<Block> BlockClasses::create(const QString &className)
{
    for (const auto &[name, factory] : registry()) {
        if (name.compare(className, Qt::CaseInsensitive) == 0)
            return factory();
    }
    return nullptr;
}

bool BlockClasses::isRegistered(const QString &className)
{
    for (const auto &entry : registry()) {
        if (entry.first.compare(className, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList BlockClasses::names()
{
    QStringList result;
    for (const auto &entry : registry())
        result << entry.first;
    return result;
}

} // namespace drawing
