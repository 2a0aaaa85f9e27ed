// RichGifAnimator: plays the animated GIF pictures of a view's document.
#pragma once

#include "platform/richtext/richobject.h"

#include <QObject>
#include <map>

class QMovie;
class RichView;

// A QMovie per animated picture: each new frame becomes the picture's image and repaints the view. Switched off,
// the pictures show their first frames again.
class RichGifAnimator : public QObject
{
    Q_OBJECT
public:
    explicit RichGifAnimator(RichView *view);
    ~RichGifAnimator() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Starts movies for animated pictures that came and drops those of pictures that went (after the current
    // event, as edits come in bursts).
    void schedule();
    int runningCount() const { return int(m_movies.size()); }

private:
    void refresh();
    void start(const RichObjectPtr &picture);
    void stopAll();

    RichView *m_view;
    bool m_enabled = false;
    bool m_scheduled = false;
    std::map<RichObject *, std::pair<RichObjectPtr, QMovie *>> m_movies;
};
