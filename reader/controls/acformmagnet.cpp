// TacFormMagnet: the window magnet of the reader's main window.
#include "reader/controls/acformmagnet.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString MagnetName = QStringLiteral("acFormMagnet");

} // namespace

TacFormMagnet::TacFormMagnet(QWidget *form)
    : WindowMagnet(form)
{
    setObjectName(MagnetName);
}

TacFormMagnet *TacFormMagnet::of(const QWidget *form)
{
    return form ? form->findChild<TacFormMagnet *>(MagnetName, Qt::FindDirectChildrenOnly) : nullptr;
}

void TacFormMagnet::setActive(bool active)
{
    const bool switchedOn = active && !m_active;
    m_active = active;
    if (switchedOn)
        SnapNow();
}

void TacFormMagnet::SnapNow()
{
    if (!snappingSupported() || !window()->isVisible())
        return;
    const QPoint corrected = correctedPosition(window()->frameGeometry());
    if (corrected != window()->frameGeometry().topLeft())
        window()->move(corrected);
}

bool TacFormMagnet::correctionWanted() const
{
    return m_active;
}

QPoint TacFormMagnet::correctedPosition(const QRect &frame) const
{
    return MagnetSnap(TMagnetRect::of(frame), area(), targetWindows(), Settings).topLeft();
}

TMagnetRect TacFormMagnet::area() const
{
    if (Area == TMagnetArea::FullScreen) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return TMagnetRect::of(screen->geometry());
    }
    return TMagnetRect::of(WorkArea);
}

std::vector<TMagnetRect> TacFormMagnet::targetWindows() const
{
    std::vector<TMagnetRect> targets;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const TacFormMagnet *magnet = of(other);
        if (other != window() && other->isVisible() && magnet && magnet->Active())
            targets.push_back(TMagnetRect::of(other->frameGeometry()));
    }
    return targets;
}
