// RichLayoutAhead: asks Qt's layout for blocks further and further down, telling the progress between the asks.
#include "platform/richtext/richlayoutahead.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Characters asked for at once. Qt lays a table out whole: a slice that reaches into a table (a part of a long
// table) lays out all of it.
constexpr int SliceCharacters = 4096;
// Layout that ends within this needs no progress.
constexpr qint64 QuietMs = 100;

// Qt's layout goes on by itself on a timer, each step twice as long as the one before, up to some hundred thousand
// characters (a second or more of a long table): while the layout is asked for slice by slice, its own steps, which
// the window's answers between two slices would run, are held back.
class OwnStepsHeldBack : public QObject
{
public:
    explicit OwnStepsHeldBack(QObject *layout)
        : m_layout(layout)
    {
        m_layout->installEventFilter(this);
    }
    ~OwnStepsHeldBack() override { m_layout->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == m_layout && event->type() == QEvent::Timer;
    }

private:
    QObject *m_layout;
};

} // namespace

int RichLayoutAhead::layOutNextSlice(QTextDocument &document, int reached, int target)
{
    const int next = std::min(reached + SliceCharacters, target);
    document.documentLayout()->blockBoundingRect(document.findBlock(next));
    return next;
}

bool RichLayoutAhead::layOutDownTo(QTextDocument &document, int position, const ProgressSource &progressSource)
{
    const OwnStepsHeldBack heldBack(document.documentLayout());
    QElapsedTimer started;
    started.start();
    RichProgress progress;
    bool progressAsked = false;
    int reached = 0;
    while (true) {
        // The progress lets the window answer: the document may have changed between two slices.
        const int target = std::clamp(position, 0, document.characterCount() - 1);
        reached = layOutNextSlice(document, reached, target);
        if (reached >= target)
            return true;
        if (!progressAsked && started.elapsed() >= QuietMs) {
            progressAsked = true;
            if (progressSource)
                progress = progressSource();
        }
        if (progress && !progress(reached, target))
            return false;
    }
}
