// RichGifAnimator: finding animated pictures, running their movies and showing their frames.
#include "richgifanimator.h"

#include "platform/richtext/richitemlist.h"
#include "platform/richtext/richview.h"

#include <QBuffer>
#include <QMovie>
#include <QTimer>
#include <set>

namespace {

// Plays animated GIFs inside a rich view by giving each one its own QMovie, kept in m_movies under
// the picture's address. schedule queues one refresh, which walks the document, starts movies for
// new pictures and drops those whose picture is gone. Each new frame is written into the picture's
// decoded image, and the viewport is then repainted.
bool isGif(const RichObject &object)
{
    const bool picture = object.kind == RichItemKind::Picture || object.kind == RichItemKind::HotPicture;
    return picture && object.picture.bytes.startsWith("GIF8");
}

} // namespace

RichGifAnimator::RichGifAnimator(RichView *view)
    : QObject(view)
    , m_view(view)
{
}

RichGifAnimator::~RichGifAnimator() = default;

void RichGifAnimator::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        refresh();
    else
        stopAll();
}

void RichGifAnimator::schedule()
{
    if (!m_enabled || m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &RichGifAnimator::refresh);
}

void RichGifAnimator::refresh()
{
    // Cleared before the enabled test: a refresh that finds the animator switched off would
    // otherwise leave the flag set, and schedule would do nothing from then on.
    m_scheduled = false;
    if (!m_enabled)
        return;
    std::set<RichObject *> present;
    m_view->richDocument().walk(RichWalkDirection::Forward, [&](const RichItemPosition &where) {
        const RichObjectPtr &object = where.list->item(where.index).object;
        if (object && isGif(*object)) {
            present.insert(object.get());
            if (!m_movies.count(object.get()))
                start(object);
        }
        return true;
    });
    for (auto it = m_movies.begin(); it != m_movies.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        it->second.second->deleteLater();
        it = m_movies.erase(it);
    }
}

void RichGifAnimator::start(const RichObjectPtr &picture)
{
    auto *movie = new QMovie(this);
    // As a child of the movie, the buffer is destroyed with it, so neither refresh nor stopAll has
    // to free it.
    auto *buffer = new QBuffer(movie);
    buffer->setData(picture->picture.bytes);
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    // Just a count of exactly 1 marks a still picture: QMovie gives 0 when it can't tell the
    // count, and such a movie runs.
    if (!movie->isValid() || movie->frameCount() == 1) {
        delete movie;
        return;
    }
    RichObject *object = picture.get();
    connect(movie, &QMovie::frameChanged, this, [this, movie, object] {
        object->decoded = movie->currentImage();
        m_view->viewport()->update();
    });
    m_movies[object] = { picture, movie };
    movie->start();
}

void RichGifAnimator::stopAll()
{
    for (auto &[object, running] : m_movies) {
        delete running.second;
        object->decoded = QImage(); // decoded again from the bytes: the first frame
    }
    m_movies.clear();
    m_view->viewport()->update();
}
