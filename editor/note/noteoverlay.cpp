// The layer over the note editor: anchor marks and margin guides.
#include "editor/note/noteoverlay.h"

#include "editor/note/noteanchors.h"
#include "platform/graphics/color.h"
#include "platform/richtext/richview.h"
#include "ui/namedicons.h"
#include "ui/themecolors.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Picture 1 of the note editor's pictures: the anchor mark.
const QString AnchorPictureName = QStringLiteral("RVED_0001");
constexpr int AnchorPictureSize = 16;
// Edits up to this many characters count as typing.
constexpr int SmallEdit = 16;
// Each small edit restarts the timer, so the marks are placed anew 300 ms after the last
// keystroke, not after the first.
constexpr int TypingPauseMs = 300;

} // namespace

// The layer is a child of the viewport, so it paints in viewport coordinates and is deleted
// together with it.
TNoteOverlay::TNoteOverlay(RichView *editor)
    : QWidget(editor->viewport())
    , m_editor(editor)
{
    setObjectName(QStringLiteral("noteOverlay"));
    // Without this, clicks and drags would land on the layer instead of the text beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A child widget does not follow its parent's size by itself; eventFilter does that when the
    // viewport is resized.
    editor->viewport()->installEventFilter(this);
    setGeometry(editor->viewport()->rect());
    // Both the marks and the guides are shifted by the scroll position at paint time, so any
    // scrolling needs a new paint.
    const auto repaint = [this] { update(); };
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, [this] {
        m_marksValid = false;
        update();
    });
    connect(editor->document(), &QTextDocument::contentsChange, this,
        [this](int, int removed, int added) { contentsChanged(removed, added); });
}

// A small edit keeps the marks where they were until typing pauses; anything larger (another note shown, a
// paste) places them anew at once.
void TNoteOverlay::contentsChanged(int removed, int added)
{
    // Removing 3 characters and adding 5 makes 8, which keeps the old marks for now; removing 10
    // and adding 7 makes 17, which drops them. Marks that are already invalid take the other
    // branch, since there is nothing worth keeping.
    if (removed + added <= SmallEdit && m_marksValid) {
        m_typingPause.start();
    } else {
        // A pause still running from earlier typing would make the marks be worked out a second
        // time for nothing.
        m_typingPause.stop();
        m_marksValid = false;
    }
    update();
}

// The cache holds document coordinates, so scrolling leaves it valid. The reference points at the
// member and its contents change at the next rebuild.
const std::vector<QPoint> &TNoteOverlay::documentMarks()
{
    if (!m_marksValid) {
        m_documentMarks.clear();
        for (const RichItemRef &item : TNoteAnchors(m_editor->richDocument()).anchorItems())
            m_documentMarks.emplace_back(AnchorMarkX, int(m_editor->checkpointY(item)));
        m_marksValid = true;
    }
    return m_documentMarks;
}

void TNoteOverlay::setGuidesShown(bool shown)
{
    m_guidesShown = shown;
    update();
}

// With a document 800 wide, a margin of 10 and no scrolling, the text is 780 wide and the guides
// stand at 10, 790 and 800. Scrolled right by 50 they are at -40, 740 and 750.
std::array<int, 3> TNoteOverlay::guideXs() const
{
    const QTextDocument *document = m_editor->document();
    const int margin = int(document->documentMargin());
    const int textWidth = int(document->size().width()) - 2 * margin;
    const int left = margin - m_editor->horizontalScrollBar()->value();
    const int textEnd = left + textWidth;
    return { left, textEnd, textEnd + margin };
}

// Walks the anchors afresh on each call and neither reads nor fills the cache that painting uses.
std::vector<QPoint> TNoteOverlay::anchorMarks() const
{
    std::vector<QPoint> marks;
    for (const RichItemRef &item : TNoteAnchors(m_editor->richDocument()).anchorItems())
        marks.emplace_back(AnchorMarkX, int(m_editor->checkpointY(item)) - m_editor->scrollY());
    return marks;
}

bool TNoteOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor->viewport() && event->type() == QEvent::Resize) {
        setGeometry(m_editor->viewport()->rect());
        raise();
    }
    // The resize is only observed: returning false lets the viewport handle the event as usual.
    return false;
}

const QPixmap &TNoteOverlay::anchorPicture()
{
    if (m_anchorPicture.isNull())
        m_anchorPicture = QPixmap::fromImage(namedIconImage(AnchorPictureName, AnchorPictureSize));
    return m_anchorPicture;
}

void TNoteOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int scrolled = m_editor->scrollY();
    // A mark at document height 500 is painted at 20 when the view is scrolled down by 480.
    for (const QPoint &mark : documentMarks())
        painter.drawPixmap(mark - QPoint(0, scrolled), anchorPicture());
    if (!m_guidesShown)
        return;
    const auto [left, textEnd, rightEdge] = guideXs();
    painter.setPen(QPen(colorToQColor(ThemeColors.BtnShadow), 1, Qt::DotLine));
    painter.drawLine(left, 0, left, height());
    painter.drawLine(textEnd, 0, textEnd, height());
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(rightEdge, 0, rightEdge, height());
}
