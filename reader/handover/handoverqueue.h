// THandOverQueue: the hand-overs of later starts, acted on one at a time and never underneath a dialog.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// What the queue needs of the window.
struct THandOverContext
{
    // True while the window waits for its user in a box or dialog.
    std::function<bool()> waitsForUser;
    // Acts on one hand-over's parameters; may itself ask the user.
    std::function<void(const QStringList &parameters)> act;
};

// A hand-over that arrives while the window waits for its user, or while it acts on an earlier one, is held and
// acted on once the window is free again. Only the last one held is kept: the user's latest start wins.
class THandOverQueue : public QObject
{
    Q_OBJECT

public:
    explicit THandOverQueue(THandOverContext context, QObject *parent = nullptr);

    // A later start handed these parameters over.
    void arrive(const QStringList &parameters);
    // The window's last box or dialog closed: a held hand-over comes next, once the work that opened the box has
    // returned.
    void windowFreed();
    bool holdsHandOver() const { return m_held.has_value(); }

signals:
    // A hand-over was acted on.
    void handedOver();

private:
    void actOnHeld();
    void actOnHeldLater();

    THandOverContext m_context;
    std::optional<QStringList> m_held;
    bool m_acting = false;
};
