// TInsertArea: the Insert commands of the note editor.
#include "editor/insert/insertarea.h"

#include "core/printing/dateformats.h"
#include "core/settings/programsettings.h"
#include "core/utils/itemkinds.h"
#include "document/outlinenode.h"
#include "editor/insert/bulletpalette.h"
#include "editor/insert/contentslist.h"
#include "editor/insert/noteobjects.h"
#include "editor/window/actionregistry.h"
#include "editor/window/editorprompts.h"
#include "pagecontent/pageobjects/flashmovieobject.h"
#include "platform/delphi/tdatetime.h"
#include "platform/richtext/richviewedit.h"
#include "ui/notebullets.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>
#include <QWidgetAction>

namespace {

using When = TEnabledWhen;
constexpr const char *Insert = "insert";

// One fixed-width line command. registerActions makes an action of each row, and buildMenus finds
// that action again by its name for the drop-down.
struct TLineCommand
{
    const char *name;
    const char *caption;
    Qt::Key key;
    // Handed to insertLine as it stands. It is not the digit of the shortcut: Ctrl+4 draws 5
    // pixels and Ctrl+5 draws 9.
    int width;
};

constexpr TLineCommand LineCommands[] = {
    { "qbaInsertHLine1", "Very Thin (1 pixel)", Qt::Key_1, 1 },
    { "qbaInsertHLine2", "Thin (2 pixels)", Qt::Key_2, 2 },
    { "qbaInsertHLine3", "Medium (3 pixels)", Qt::Key_3, 3 },
    { "qbaInsertHLine4", "Thick (5 pixels)", Qt::Key_4, 5 },
    { "qbaInsertHLine5", "Very Thick (9 pixels)", Qt::Key_5, 9 },
};

struct TContentsCommand
{
    const char *name;
    const char *caption;
    // The numeric value of a ContentsList::TContentsScope, which insertIndentedContents casts it
    // to: 3 is AllSubItems, 0 SubItemsNextLevel. The table and the enum have to change together.
    int tag;
    const char *hint;
};

constexpr TContentsCommand ContentsCommands[] = {
    { "qbaInsertTOCall", "All Outline Items - With Indentation", 1,
        "Inserts a Table Of Contents for all outline items" },
    { "qbaInsertTOCsamelevel", "Items on Same Level", 2,
        "Inserts a Table Of Contents for the items on the same level" },
    { "qbaInsertTOCnextlevel", "All Sub-Items", 3, "Inserts a Table Of Contents for all sub-items" },
    { "qbaInsertTOCsubitems", "Sub-Items in Next Level", 0,
        "Inserts a Table Of Contents for all sub-items in the next level" },
};

// Drawings and paintings start at this size; a Flash movie falls back to it.
const QSize ObjectSize(200, 200);
const QSize NestedNoteSize(300, 200);
const QSize AnnotationSize(10, 16);

// A click on a palette cell ends the whole menu chain it was opened from (the Insert menu, the drop-down), as a
// click on an ordinary menu entry does.
void closeOpenMenus()
{
    // Closing one popup makes the one that opened it the active popup, so the loop works outwards
    // until none is left.
    while (QWidget *open = QApplication::activePopupWidget())
        open->close();
}

Delphi::TDateTime now()
{
    return Delphi::Now();
}

} // namespace

// The context holds the prompts by reference, so they have to outlive this object.
TInsertArea::TInsertArea(TInsertContext context)
    : m_context(std::move(context))
{
}

// Defined here because the header merely forward-declares QMenu, and destroying m_menus needs the
// complete type.
TInsertArea::~TInsertArea() = default;

void TInsertArea::registerActions(TActionRegistry &actions)
{
    actions.add({ "qbaInsertAnnotation", "Annotation", {}, When::NoteFocused, Insert }, [this] { insertAnnotation(); });
    actions.add({ "qbaInsertDrawing", "Drawing", {}, When::NoteFocused, Insert }, [this] { insertDrawing(); });
    actions.add(
        { "qbaInsertEmbeddedPicture", "Painting/Doodle", {}, When::NoteFocused, Insert }, [this] { insertPainting(); });
    actions.add(
        { "qbaInsertEmbeddedNote", "Embedded Note", {}, When::NoteFocused, Insert }, [this] { insertEmbeddedNote(); });
    actions.add({ "qbaInsertFlash", "Macromedia Flash Animation...", {}, When::NoteFocused, Insert },
        [this] { insertFlash(); });
    actions.add({ "rvActionInsertHLine1", "Horizontal Line", {}, When::NoteFocused, Insert, "Insert Horizontal Line" },
        [this] { insertLine(); });
    for (const TLineCommand &line : LineCommands)
        actions.add({ line.name, line.caption, QKeySequence(Qt::CTRL | line.key), When::NoteFocused, Insert },
            [this, width = line.width] { insertLine(width); });
    actions.add({ "qbaInsertDateAndTime", "Date And Time", QKeySequence(Qt::Key_F8), When::NoteFocused, Insert },
        [this] { insertDateAndTime(); });
    actions.add({ "qbaInsertDate", "Date", QKeySequence(Qt::CTRL | Qt::Key_F8), When::NoteFocused, Insert },
        [this] { insertDate(); });
    actions.add({ "qbaInsertTime", "Time", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F8), When::NoteFocused, Insert },
        [this] { insertTime(); });
    actions.add({ "qbaInsertQuickBullet", "Quick Bullet", QKeySequence(Qt::Key_F11), When::NoteFocused, Insert },
        [this] { insertQuickBullet(); });
    actions.add(
        { "qbaInsertOutlineTOC", "Outline Table of Contents", {}, When::NoteFocused, Insert },
        [this] { insertOutlineContents(); },
        [this](QAction &action, const TEditorState &state) {
            // The same conditions that insertOutlineContents tests: without a focused item that
            // has children there is nothing to list.
            const TOutlineNode *focused = m_context.focusedNode();
            action.setEnabled(isEnabled(When::NoteFocused, state) && focused && !focused->children().empty());
        });
    for (const TContentsCommand &contents : ContentsCommands)
        actions.add({ contents.name, contents.caption, {}, When::NoteFocused, Insert, contents.hint },
            [this, tag = contents.tag] { insertIndentedContents(tag); });
    // Has to come last: the menus are attached to actions looked up by the names registered above.
    buildMenus(actions);
}

// Keeps the icon of the Quick Bullet command in step with the setting. The index shown last is
// remembered, so the picture is fetched on a change and not on each update.
void TInsertArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    const int bullet = m_context.settings().LastQuickBullet;
    if (bullet == m_shownQuickBullet)
        return;
    // Noted even when the picture turns out null: the old icon then stays, and the lookup is not
    // repeated until the setting changes again.
    m_shownQuickBullet = bullet;
    const QImage picture = NoteBullets::picture(bullet);
    if (!picture.isNull())
        actions.get("qbaInsertQuickBullet").setIcon(QPixmap::fromImage(picture));
}

// The menus have no parent widget and an action does not own the menu set on it, so m_menus keeps
// them alive. Each sits behind its own pointer, which keeps the returned reference valid as the
// vector grows.
QMenu &TInsertArea::newMenu(const QString &title)
{
    m_menus.push_back(std::make_unique<QMenu>(title));
    return *m_menus.back();
}

void TInsertArea::buildMenus(TActionRegistry &actions)
{
    QMenu &lines = newMenu(QStringLiteral("Horizontal Line"));
    for (const TLineCommand &line : LineCommands)
        lines.addAction(&actions.get(line.name));
    actions.get("rvActionInsertHLine1").setMenu(&lines);
    QMenu &dates = newMenu(QStringLiteral("Date"));
    connect(&dates, &QMenu::aboutToShow, this, [this, &dates] { fillDateMenu(dates); });
    actions.get("qbaInsertDate").setMenu(&dates);
    QMenu &times = newMenu(QStringLiteral("Time"));
    connect(&times, &QMenu::aboutToShow, this, [this, &times] { fillTimeMenu(times); });
    actions.get("qbaInsertTime").setMenu(&times);
    buildQuickBulletMenu(actions.get("qbaInsertQuickBullet"));
}

// Two palettes share one menu: the outer one inserts a bullet, the one in the submenu picks the
// default. Below them an entry switches remembering on. Both palettes report a cell index, which
// is also the picture's index in NoteBullets.
void TInsertArea::buildQuickBulletMenu(QAction &quickBullet)
{
    m_quickBulletMenu = &newMenu(QStringLiteral("Quick Bullet"));
    // The widget action puts the palette into the menu as an entry and takes ownership of it; the
    // action itself belongs to the menu.
    auto *palette = new QWidgetAction(m_quickBulletMenu);
    auto *cells = new TBulletPalette;
    cells->setObjectName(QStringLiteral("TBXToolPalette1"));
    palette->setDefaultWidget(cells);
    connect(cells, &TBulletPalette::cellClicked, this, [this](int index) {
        closeOpenMenus();
        quickBulletCellClicked(index);
    });
    m_quickBulletMenu->addAction(palette);
    m_quickBulletMenu->addSeparator();
    m_defaultBulletMenu = m_quickBulletMenu->addMenu(QStringLiteral("Set Default Graphic Bullet..."));
    // The check mark sits on the submenu's own entry, showing that a fixed default is in force.
    m_defaultBulletMenu->menuAction()->setCheckable(true);
    auto *defaults = new QWidgetAction(m_defaultBulletMenu);
    auto *defaultCells = new TBulletPalette;
    defaultCells->setObjectName(QStringLiteral("TBXToolPalette3"));
    defaults->setDefaultWidget(defaultCells);
    connect(defaultCells, &TBulletPalette::cellClicked, this, [this](int index) {
        closeOpenMenus();
        defaultBulletCellClicked(index);
    });
    m_defaultBulletMenu->addAction(defaults);
    m_rememberBullet = m_quickBulletMenu->addAction(
        QStringLiteral("Always Remember Last Used"), this, [this] { alwaysRememberLastBullet(); });
    m_rememberBullet->setCheckable(true);
    // The two marks are opposite views of one setting and are set anew at each opening. This also
    // undoes the toggle a click makes by itself: choosing "Always Remember Last Used" while it is
    // on clears its mark although the setting stays true.
    connect(m_quickBulletMenu, &QMenu::aboutToShow, this, [this] {
        const bool remember = m_context.settings().RememberLastGraphicBullet;
        m_rememberBullet->setChecked(remember);
        m_defaultBulletMenu->menuAction()->setChecked(!remember);
    });
    quickBullet.setMenu(m_quickBulletMenu);
}

void TInsertArea::insertAnnotation()
{
    RichViewEdit *editor = m_context.activeEditor();
    // The active editor may be a nested box inside the note; annotations go into the note itself,
    // so nothing happens there.
    if (!editor || editor != m_context.noteEditor())
        return;
    // The title is read while the selection still stands, as moving the caret below drops it.
    const QString title = NoteObjects::AnnotationTitle(*editor);
    // The annotation goes after the text it annotates: a selection stays as it is.
    QTextCursor caret = editor->textCursor();
    if (caret.hasSelection()) {
        // Moving without keeping the anchor collapses the selection to its end: with 4 to 9
        // selected the caret lands at 9, and the text is not replaced.
        caret.setPosition(caret.selectionEnd());
        editor->setTextCursor(caret);
    }
    NoteObjects::InsertObject(*editor, NoteObjects::NewAnnotation(title), QString(), AnnotationSize, false, false);
}

void TInsertArea::insertDrawing()
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    // The callback is optional; without it the new drawing has no grid.
    const bool grid = m_context.drawingGridShown && m_context.drawingGridShown();
    NoteObjects::InsertObject(*editor, NoteObjects::NewDrawing(grid), QString(), ObjectSize, true, true);
    if (m_context.objectInserted)
        m_context.objectInserted(ItemKind::Drawing);
}

void TInsertArea::insertPainting()
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    NoteObjects::InsertObject(*editor, NoteObjects::NewPainting(), QString(), ObjectSize, true, true);
    // Optional as well: a context that leaves it unset gets the painting without the notice.
    if (m_context.objectInserted)
        m_context.objectInserted(ItemKind::Painting);
}

void TInsertArea::insertEmbeddedNote()
{
    if (RichViewEdit *editor = m_context.activeEditor())
        NoteObjects::InsertObject(*editor, NoteObjects::NewNestedNote(), QString(), NestedNoteSize, true, true);
}

void TInsertArea::insertFlash()
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor)
        return;
    TFileDialogRequest request;
    request.title = QStringLiteral("Zarn Quillbox Pro - Insert a Macromedia Flash file");
    request.defaultExtension = QStringLiteral("swf");
    request.filter = QStringLiteral("Macromedia Flash files (*.swf)|*.swf");
    request.initialFolder = m_flashFolder;
    const std::optional<TFileChoice> chosen = m_context.prompts.chooseFile(request);
    // Cancelling leaves the remembered folder as it was.
    if (!chosen)
        return;
    // Stored before the movie is loaded, so a file that fails to load still sets where the next
    // dialog starts.
    m_flashFolder = QFileInfo(chosen->fileName).absolutePath();
    std::shared_ptr<FlashMovieObject> movie = NoteObjects::NewFlashMovie(chosen->fileName);
    if (!movie) {
        m_context.prompts.showMessage(TMessageKind::Error, QStringLiteral("Unable to load this Flash file."));
        return;
    }
    // The box takes the movie's frame size; a movie whose header does not tell it gets the usual square.
    const QSize size = movie->movieSize().value_or(ObjectSize);
    NoteObjects::InsertObject(*editor, std::move(movie), QStringLiteral("FlashMovie"), size, false, true);
}

void TInsertArea::insertLine()
{
    if (RichViewEdit *editor = m_context.activeEditor())
        editor->insertBreak(m_lineWidth, 0, m_lineColor);
}

// The width is kept even when no editor is active and no line goes in.
void TInsertArea::insertLine(int width)
{
    m_lineWidth = width;
    insertLine();
}

// Changes what the next line looks like without drawing one. A width of 0 or less becomes 1.
void TInsertArea::setLineStyle(int width, TColor color)
{
    m_lineWidth = std::max(width, 1);
    m_lineColor = color;
}

// The common way in for dates and times; without an active editor the text is dropped.
void TInsertArea::insertPlainText(const QString &text)
{
    if (RichViewEdit *editor = m_context.activeEditor())
        editor->insertText(text);
}

void TInsertArea::insertDate()
{
    insertPlainText(DateFormats::FormatDate(m_context.settings().LastDateFormatIndex, now()));
}

void TInsertArea::insertTime()
{
    insertPlainText(DateFormats::FormatTime(m_context.settings().LastTimeFormatIndex, now()));
}

void TInsertArea::insertDateAndTime()
{
    const TProgramSettings &settings = m_context.settings();
    // The clock is read once for both parts. Two readings around midnight could join 23:59 to the
    // next day's date.
    const Delphi::TDateTime at = now();
    insertPlainText(DateFormats::FormatTime(settings.LastTimeFormatIndex, at) + QLatin1Char(' ')
        + DateFormats::FormatDate(settings.LastDateFormatIndex, at));
}

// Rebuilds a menu with one checkable entry per format index. shown makes the caption and is used
// at once; choose runs later, when an entry is clicked.
void TInsertArea::fillFormatMenu(QMenu &menu, int count, int chosen, const std::function<QString(int)> &shown,
    const std::function<void(int)> &choose)
{
    // Drops the entries of the previous opening, whose captions show an older time.
    menu.clear();
    for (int index = 0; index < count; ++index) {
        // The handler takes its own copy of choose, because the caller's function object is gone
        // by the time the entry is clicked.
        QAction *entry = menu.addAction(shown(index), this, [choose, index] { choose(index); });
        entry->setData(index);
        entry->setCheckable(true);
        // A stored index outside 0 to count - 1 leaves all entries unmarked.
        entry->setChecked(index == chosen);
    }
    menu.addSeparator();
    // Has no handler: choosing it just closes the menu.
    menu.addAction(QStringLiteral("Cancel"));
}

void TInsertArea::fillDateMenu(QMenu &menu)
{
    // One reading for the whole menu, so the entries differ in format alone.
    const Delphi::TDateTime at = now();
    fillFormatMenu(
        menu, DateFormats::DateCount, m_context.settings().LastDateFormatIndex,
        [at](int index) { return DateFormats::FormatDate(index, at); },
        [this](int index) {
            // The index has to be stored before insertDate, which reads the format from the
            // settings.
            m_context.settings().LastDateFormatIndex = index;
            m_context.settingsChanged();
            insertDate();
        });
}

void TInsertArea::fillTimeMenu(QMenu &menu)
{
    // The captions show the time of opening, while insertTime reads the clock again: a menu opened
    // at 10:15:58 and clicked at 10:16:03 inserts the later time.
    const Delphi::TDateTime at = now();
    fillFormatMenu(
        menu, DateFormats::TimeCount, m_context.settings().LastTimeFormatIndex,
        [at](int index) { return DateFormats::FormatTime(index, at); },
        [this](int index) {
            // Stored first for the same reason as the date format: insertTime takes its format
            // from here.
            m_context.settings().LastTimeFormatIndex = index;
            m_context.settingsChanged();
            insertTime();
        });
}

// Both the palette and the shortcut end up here. An index outside 0 to Count - 1, such as one from
// the settings, inserts nothing.
void TInsertArea::insertBulletPicture(int index)
{
    RichViewEdit *editor = m_context.activeEditor();
    if (!editor || index < 0 || index >= NoteBullets::Count)
        return;
    // Inserting can scroll the view to the caret; the old position is put back so that the text
    // does not jump.
    const int scroll = editor->verticalScrollBar()->value();
    editor->insertBullet(NoteBullets::listName(), index);
    editor->verticalScrollBar()->setValue(scroll);
}

void TInsertArea::insertQuickBullet()
{
    insertBulletPicture(m_context.settings().LastQuickBullet);
}

void TInsertArea::quickBulletCellClicked(int index)
{
    if (!m_context.activeEditor() || index >= NoteBullets::Count)
        return;
    insertBulletPicture(index);
    TProgramSettings &settings = m_context.settings();
    // With remembering off the click inserts its bullet but F11 keeps the one it had. Choosing the
    // current bullet again skips settingsChanged, which would save and spread an unchanged value.
    if (settings.RememberLastGraphicBullet && settings.LastQuickBullet != index) {
        settings.LastQuickBullet = index;
        m_context.settingsChanged();
    }
}

// Inserts nothing, yet still needs an active editor: without one the choice is ignored.
void TInsertArea::defaultBulletCellClicked(int index)
{
    if (!m_context.activeEditor() || index >= NoteBullets::Count)
        return;
    TProgramSettings &settings = m_context.settings();
    // Has to go off together with the new index, or the next click in the quick palette would
    // replace the default just chosen.
    settings.RememberLastGraphicBullet = false;
    settings.LastQuickBullet = index;
    m_context.settingsChanged();
}

// Leaves LastQuickBullet alone; the next click in the quick palette is what changes it.
void TInsertArea::alwaysRememberLastBullet()
{
    m_context.settings().RememberLastGraphicBullet = true;
    m_context.settingsChanged();
}

void TInsertArea::insertOutlineContents()
{
    RichViewEdit *editor = m_context.activeEditor();
    const TOutlineNode *focused = m_context.focusedNode();
    // Repeats the test that enables the action, since this method is public and can be called
    // without it.
    if (!editor || !focused || focused->children().empty())
        return;
    ContentsList::InsertHtml(*editor, ContentsList::ChildrenHtml(*focused));
}

// The focused item may be null here, unlike in insertOutlineContents: Entries then works from the
// root.
void TInsertArea::insertIndentedContents(int tag)
{
    RichViewEdit *editor = m_context.activeEditor();
    // A negative tag is refused here. One above 3 passes the cast, matches no case in Entries and
    // gives an empty list, which InsertIndented ignores.
    if (!editor || tag < 0)
        return;
    const auto entries = ContentsList::Entries(
        m_context.outlineRoot(), m_context.focusedNode(), static_cast<ContentsList::TContentsScope>(tag));
    ContentsList::InsertIndented(*editor, entries, m_context.settings());
}
