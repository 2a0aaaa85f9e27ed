// The quick-bullet pictures, drawn from the program's pictures once each.
#include "ui/notebullets.h"

#include "ui/namedicons.h"

#include <array>

namespace NoteBullets {

// Fetches each bullet picture through namedIconImage at its first use and keeps it in an array for
// later calls, whichever list name a note gives.
QString listName()
{
    return QStringLiteral("ImageListNoteBullets");
}

QImage picture(int index)
{
    if (index < 0 || index >= Count)
        return {};
    static std::array<QImage, Count> drawn;
    QImage &bullet = drawn[size_t(index)];
    if (bullet.isNull()) {
        // The index is padded to four digits: 7 gives BULLET_0007.
        const QString name = QStringLiteral("BULLET_%1").arg(index, 4, 10, QLatin1Char('0'));
        bullet = namedIconImage(name, PictureSize);
    }
    return bullet;
}

QImage notePicture(const QString &, int index)
{
    return picture(index);
}

} // namespace NoteBullets
