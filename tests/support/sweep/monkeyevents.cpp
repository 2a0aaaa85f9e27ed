// A seeded run of random but plausible keys and clicks, given through the window system's path.
#include "support/sweep/monkeyevents.h"

#include "support/sweep/windowinput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace {

// Of a hundred events: keys, then clicks; of the clicks, right clicks and double clicks.
constexpr int KeyShare = 55;
constexpr int RightClickShare = 15;
constexpr int DoubleClickShare = 15;
// Of the clicks, those at a point anywhere in the window; the others land on one of its controls.
constexpr int AnywhereShare = 50;

// The controls a user clicks: buttons, boxes, lists and views, shown and enabled, in the window's own order.
QList<QWidget *> clickableControls(QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window.findChildren<QWidget *>())
        if (widget->isVisible() && widget->isEnabled() && widget->window() == &window
            && (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
                || qobject_cast<QAbstractScrollArea *>(widget) || qobject_cast<QMenuBar *>(widget)))
            controls.append(widget);
    return controls;
}

QString placeName(QWidget &window, QPoint at)
{
    QWidget *hit = window.childAt(at);
    return QStringLiteral("%1,%2 on %3")
        .arg(at.x())
        .arg(at.y())
        .arg(QString::fromLatin1(hit ? hit->metaObject()->className() : window.metaObject()->className()));
}

} // namespace

MonkeyEvents::MonkeyEvents(quint32 seed, QList<SweepKey> keys)
    : m_random(seed)
    , m_keys(std::move(keys))
{
}

int MonkeyEvents::below(int bound)
{
    return bound <= 1 ? 0 : int(m_random() % quint32(bound));
}

QString MonkeyEvents::giveNext(QWidget &window)
{
    return below(100) < KeyShare ? pressKey(window) : click(window);
}

QString MonkeyEvents::pressKey(QWidget &window)
{
    if (m_keys.isEmpty())
        return QString();
    const SweepKey &key = m_keys[below(int(m_keys.size()))];
    // The key goes where the window system sends it: to the window that has the focus (a pop-up's or a dialog's).
    QWindow *target = QGuiApplication::focusWindow();
    if (!target)
        target = window.windowHandle();
    if (target)
        pressAsTheKeyboardDoes(*target, key);
    return key.name();
}

QString MonkeyEvents::click(QWidget &window)
{
    const int kind = below(100);
    QPoint at;
    if (below(100) < AnywhereShare) {
        at = QPoint(below(window.width()), below(window.height()));
    } else {
        const QList<QWidget *> controls = clickableControls(window);
        if (controls.isEmpty())
            return QString();
        QWidget &control = *controls[below(int(controls.size()))];
        at = control.mapTo(&window, QPoint(below(control.width()), below(control.height())));
    }
    const QString where = placeName(window, at);
    QWindow *handle = window.windowHandle();
    if (!handle)
        return QString();
    if (kind < RightClickShare) {
        QTest::mouseClick(handle, Qt::RightButton, {}, at);
        return QStringLiteral("right click at ") + where;
    }
    if (kind < RightClickShare + DoubleClickShare) {
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
        return QStringLiteral("double click at ") + where;
    }
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    return QStringLiteral("click at ") + where;
}

QList<SweepKey> menuLetterKeys(QWidget &window)
{
    QList<SweepKey> keys;
    for (QMenuBar *bar : window.findChildren<QMenuBar *>())
        for (const QAction *title : bar->actions()) {
            const QString text = title->text();
            const qsizetype mark = text.indexOf(QLatin1Char('&'));
            const QChar letter = mark >= 0 && mark + 1 < text.size() ? text[mark + 1].toUpper() : QChar();
            if (title->isVisible() && letter >= QLatin1Char('A') && letter <= QLatin1Char('Z'))
                keys.append(SweepKey { Qt::AltModifier | Qt::Key(Qt::Key_A + (letter.unicode() - 'A')) });
        }
    return keys;
}

QList<SweepKey> typedLetterKeys()
{
    QList<SweepKey> keys;
    for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter)
        keys.append(SweepKey { QKeyCombination(Qt::Key(letter)) });
    keys.append(SweepKey { QKeyCombination(Qt::Key_Space) });
    return keys;
}
