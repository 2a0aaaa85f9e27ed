// The margin guides of the note editor, painted over its viewport.
#include "editor/notemarginguides.h"

#include "platform/graphics/color.h"
#include "ui/themecolors.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <array>

TNoteMarginGuides::TNoteMarginGuides(QTextEdit *editor)
    : QWidget(editor->viewport())
    , m_editor(editor)
{
    setObjectName(QStringLiteral("noteMarginGuides"));
    // Clicks and drags have to fall through to the text under the layer.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    editor->viewport()->installEventFilter(this);
    // The lines move sideways with the text. They run the full height of the viewport, so vertical
    // scrolling does not shift them.
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    hide();
}

void TNoteMarginGuides::setShown(bool shown)
{
    setVisible(shown);
    // The event filter skips resizes while the layer is hidden, so showing it has to take the
    // viewport's current size.
    if (shown) {
        setGeometry(m_editor->viewport()->rect());
        raise();
    }
}

// With a document 800 wide, a margin of 20 and a horizontal scroll of 50, the text width is 760
// and the lines fall at -30, 730 and 750. A negative x just means that line is scrolled out of
// view.
std::array<int, 3> TNoteMarginGuides::guideXs() const
{
    const QTextDocument *document = m_editor->document();
    const int margin = int(document->documentMargin());
    const int textWidth = int(document->size().width()) - 2 * margin;
    const int left = margin - m_editor->horizontalScrollBar()->value();
    const int textEnd = left + textWidth;
    return { left, textEnd, textEnd + margin };
}

bool TNoteMarginGuides::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor->viewport() && event->type() == QEvent::Resize && isVisible())
        setGeometry(m_editor->viewport()->rect());
    return false;
}

void TNoteMarginGuides::paintEvent(QPaintEvent *)
{
    const auto [left, textEnd, rightEdge] = guideXs();
    QPainter painter(this);
    painter.setPen(QPen(colorToQColor(ThemeColors.BtnShadow), 1, Qt::DotLine));
    painter.drawLine(left, 0, left, height());
    painter.drawLine(textEnd, 0, textEnd, height());
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(rightEdge, 0, rightEdge, height());
}
