// TViewDrops: drops on the board (card pictures and comments, the background, new notes), on the drawing view
// (drawing files and pictures) and on the paint canvas (stamps).
#include "editor/board/viewdrops.h"

#include "document/outlineitem.h"
#include "editor/board/boardcommands.h"
#include "editor/drawing/drawingcommands.h"
#include "editor/paint/paintcommands.h"
#include "editor/window/editorprompts.h"
#include "pagecontent/board/mindscape.h"
#include "pagecontent/drawingview/blockeditor.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "platform/graphics/picturedecoder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr int NoteIcon = 16;
constexpr int NoteCardFontSize = 8;

QImage readPicture(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened and one that does not decode both end as a null image, so
    // callers need one isNull test.
    return file.open(QIODevice::ReadOnly) ? PictureDecoder::decodeAny(file.readAll()).image : QImage();
}

std::optional<QString> singleExistingFile(const QStringList &files)
{
    // A drop of two files is refused as a whole rather than using the first, and a folder does not
    // count as a file.
    if (files.size() != 1 || !QFileInfo(files.front()).isFile())
        return std::nullopt;
    return files.front();
}

} // namespace

TDroppedData TDroppedData::of(const QMimeData &mime)
{
    TDroppedData data;
    for (const QUrl &url : mime.urls())
        if (url.isLocalFile())
            data.files << url.toLocalFile();
    // Text counts only when no local file came along, because a drag of files may also carry their
    // paths as text. A dragged web link with text still yields its text, since its URL is not
    // local.
    if (mime.hasText() && data.files.isEmpty())
        data.text = mime.text();
    return data;
}

TViewDrops::TViewDrops(TViewDropContext context, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    // The canvas is watched through its viewport, while the board and the drawing view are watched
    // themselves. The eventFilter tells the three apart by these same objects and takes the
    // remaining one for the canvas.
    for (QWidget *view : { static_cast<QWidget *>(&m_context.board), static_cast<QWidget *>(&m_context.drawingView),
             static_cast<QWidget *>(m_context.canvas.viewport()) }) {
        view->setAcceptDrops(true);
        view->installEventFilter(this);
    }
    m_context.canvas.setAcceptDrops(true);
}

std::optional<QString> TViewDrops::pictureFile(const QStringList &files)
{
    if (files.size() != 1)
        return std::nullopt;
    // Goes by the name alone, so "Photo.JPG" passes as "jpg"; whether the content is a picture
    // shows when it is decoded.
    const QString extension = QFileInfo(files.front()).suffix().toLower();
    for (const char *picture : { "jpg", "jpeg", "png", "bmp" })
        if (extension == QLatin1String(picture))
            return files.front();
    return std::nullopt;
}

bool TViewDrops::dropOnBoard(QPoint point, const TDroppedData &data)
{
    if (!m_context.notebookShown())
        return false;
    // From here on the point is in board coordinates, which CellAt expects and which a new note
    // stores as its card position.
    const QPoint at = m_context.board.boardPoint(point);
    // A card under the mouse takes the drop for good: when it can use nothing of the data, the
    // drop does not fall through to the background or to a new note.
    if (TmmObjectBase *card = m_context.board.board().CellAt(at.x(), at.y()))
        return dropOnCard(*card, data);
    if (const std::optional<QString> picture = pictureFile(data.files))
        return m_context.boardCommands.loadBackgroundPicture(*picture);
    return data.text && addNoteAt(at, *data.text);
}

bool TViewDrops::dropOnCard(TmmObjectBase &card, const TDroppedData &data)
{
    if (const std::optional<QString> file = pictureFile(data.files)) {
        const QImage picture = readPicture(*file);
        // Checked before the card is touched, so a failed read leaves the card's old picture in
        // place.
        if (picture.isNull()) {
            m_context.prompts.showMessage(
                TMessageKind::Error, QStringLiteral("The picture \"%1\" could not be read.").arg(*file));
            return false;
        }
        card.Picture = picture;
        card.ShowPicture = true;
        card.PictureChanged = true;
    } else if (data.text) {
        // The text goes into both the item record and the card that is showing it. Without a
        // record neither is changed, so the two cannot drift apart here.
        TOutlineItem *item = m_context.findItem(card.Id);
        if (!item)
            return false;
        item->Comments = *data.text;
        card.Text = *data.text;
        card.ContentShown = true;
    } else {
        // Leaving here skips the repaint and keeps the document from being marked modified for a
        // drop that did nothing.
        return false;
    }
    m_context.board.update();
    m_context.markModified();
    return true;
}

bool TViewDrops::addNoteAt(QPoint boardPoint, const QString &text)
{
    TOutlineItem *item = m_context.addNoteToShownNotebook();
    if (!item)
        return false;
    // The record is filled in before addCard, which makes the card from it; values set later would
    // miss the card.
    item->ImageIndex = NoteIcon;
    item->CardFontSize = NoteCardFontSize;
    item->CardLeft = boardPoint.x();
    item->CardTop = boardPoint.y();
    item->Comments = text;
    // The size is read before the card is added: with three cards on the board, 3 is passed.
    BoardFiller::addCard(m_context.board, *item, m_context.fillOptions(), int(m_context.board.board().Cells().size()));
    // A new card can lie outside the present extent, so the whole view is updated, where a drop on
    // an existing card needs a repaint only.
    m_context.board.UpdateView();
    m_context.markModified();
    return true;
}

bool TViewDrops::dropOnDrawing(QPoint point, const TDroppedData &data)
{
    const std::optional<QString> file = singleExistingFile(data.files);
    if (!m_context.drawingShown() || !file)
        return false;
    const QString extension = QFileInfo(*file).suffix().toLower();
    TBlockEditor &view = m_context.drawingView;
    // A drawing file is inserted without the drop point; pictures below are placed at the mouse,
    // converted to document coordinates.
    if (extension == QLatin1String("qbd"))
        return m_context.drawingCommands.insertDrawingFile(view, *file);
    for (const char *picture : { "jpg", "jpeg", "gif", "png", "wmf", "bmp" })
        if (extension == QLatin1String(picture))
            return m_context.drawingCommands.insertPicture(view, *file, view.ScreenToDocument(point));
    return false;
}

bool TViewDrops::dropOnCanvas(const TDroppedData &data)
{
    const std::optional<QString> file = singleExistingFile(data.files);
    // The stamp is loaded last, once a painting is shown and a single file exists. The tool
    // changes only after a successful load, so a failed drop leaves the current tool.
    if (!m_context.paintingShown() || !file || !m_context.paintCommands.LoadStampFile(*file))
        return false;
    m_context.paintCommands.setTool(PaintCanvas::ToolStamp);
    return true;
}

bool TViewDrops::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. The data is
        // not examined until the drop.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const TDroppedData data = TDroppedData::of(*drop->mimeData());
        const QPoint point = drop->position().toPoint();
        if (watched == &m_context.board)
            dropOnBoard(point, data);
        else if (watched == &m_context.drawingView)
            dropOnDrawing(point, data);
        else
            dropOnCanvas(data);
        // The drop's effect is none: the source keeps what it dragged.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        // Consumed whether or not the drop changed anything, so the view's own drop handling does
        // not run as well.
        return true;
    }
    default:
        return false;
    }
}
