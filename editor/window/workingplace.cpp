// TWorkingPlace: following the keyboard focus through an editor window, past its menus, toolbars and dialogs.
#include "editor/window/workingplace.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The window property through which the widgets of an editor window find its working place.
constexpr const char *PlaceProperty = "qbWorkingPlace";

bool isChrome(const QWidget &widget)
{
    return qobject_cast<const QMenuBar *>(&widget) || qobject_cast<const QMenu *>(&widget)
        || qobject_cast<const QToolBar *>(&widget);
}

// Goes on climbing past a window that has no place, so a dialog whose parent is an editor window
// finds that editor's place.
TWorkingPlace *placeOfWindow(const QWidget &widget)
{
    for (const QWidget *at = &widget; at; at = at->parentWidget())
        if (at->isWindow())
            if (auto *place = qobject_cast<TWorkingPlace *>(at->property(PlaceProperty).value<QObject *>()))
                return place;
    return nullptr;
}

// A widget holds itself, and a null inner gives false.
bool holds(const QWidget &outer, const QWidget *inner)
{
    for (const QWidget *at = inner; at; at = at->parentWidget())
        if (at == &outer)
            return true;
    return false;
}

} // namespace

TWorkingPlace::TWorkingPlace(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    // Stored as a QObject pointer because placeOfWindow reads the property back as exactly that
    // type.
    window.setProperty(PlaceProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

TWorkingPlace::~TWorkingPlace()
{
    m_window.setProperty(PlaceProperty, QVariant());
}

QWidget *TWorkingPlace::widget() const
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && isWorkingPlace(*focus))
        return focus;
    // With the focus in a menu or dialog the last place still counts, but not once it is hidden.
    return m_place && m_place->isVisible() ? m_place.data() : nullptr;
}

bool TWorkingPlace::isIn(const QWidget &widget) const
{
    return holds(widget, this->widget());
}

QWidget *TWorkingPlace::of(const QWidget &widget)
{
    if (const TWorkingPlace *place = placeOfWindow(widget))
        return place->widget();
    // Outside any editor window the plain focus widget is the answer, which may be null.
    return QApplication::focusWidget();
}

bool TWorkingPlace::worksIn(const QWidget &widget)
{
    return holds(widget, of(widget));
}

void TWorkingPlace::focusMoved(QWidget *now)
{
    // Losing the focus or moving into a toolbar leaves the remembered place as it was.
    if (now && isWorkingPlace(*now))
        m_place = now;
}

bool TWorkingPlace::isWorkingPlace(const QWidget &widget) const
{
    for (const QWidget *at = &widget; at; at = at->parentWidget()) {
        // Tested before the exclusions, so the window's own type cannot rule it out; a toolbar met
        // on the way up to it does.
        if (at == &m_window)
            return true;
        if (isChrome(*at) || qobject_cast<const QDialog *>(at) || at->windowType() == Qt::Popup)
            return false;
    }
    return false;
}
