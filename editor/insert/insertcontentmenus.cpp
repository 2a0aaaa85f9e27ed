// The context-menu entries that insert phrases and other notes' content.
#include "editor/insert/insertcontentmenus.h"

#include "core/utils/contentformats.h"
#include "core/utils/itemkinds.h"
#include "document/outlineitem.h"
#include "document/outlinenode.h"
#include "editor/insert/itemhintpicture.h"
#include "editor/note/notecontent.h"
#include "editor/phrases/phrasespanel.h"
#include "editor/window/actionregistry.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/richtext/richviewedit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QToolTip>
#include <QWidgetAction>

namespace {

// The navy of the label above the phrases.
const QString LabelStyle = QStringLiteral("color: #000080; padding: 4px;");

// Searches depth first in outline order, so with a repeated id the first one wins. The starting
// node itself is not tested; null means that nothing below it has the id.
const TOutlineNode *findFirst(const TOutlineNode &node, int32_t id)
{
    for (const auto &child : node.children()) {
        if (child->item.Id == id)
            return child.get();
        if (const TOutlineNode *found = findFirst(*child, id))
            return found;
    }
    return nullptr;
}

// The breaks are removed, not replaced by spaces: two lines "ab" and "cd" become "abcd".
QString withoutLineBreaks(QString text)
{
    return text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

// Notes, images and paintings show what they are and when they were added, as a picture.
bool hasPictureHint(const TOutlineItem &item)
{
    return item.Kind == ItemKind::Note || item.Kind == ItemKind::Image || item.Kind == ItemKind::Painting;
}

// Gives one of three forms: the bare name on one line for kinds without a picture, a drawn card
// for a note, and for an image or painting its preview with the same three facts, or those facts
// as text.
QString itemHint(const TOutlineItem &item)
{
    if (!hasPictureHint(item))
        return withoutLineBreaks(item.Name);
    const QString type = ContentFormatName(item.ImageFormat);
    const QString added = Delphi::FormatDateTime(QStringLiteral("c"), item.Created);
    if (item.Kind == ItemKind::Note) {
        return ItemHintPicture::toolTip(
            ItemHintPicture::ofNote({ QStringLiteral("Name: \t") + item.Name, QStringLiteral("Type: \t") + type,
                                        QStringLiteral("Added: \t") + added },
                QToolTip::font(), QToolTip::palette()));
    }
    // A preview that does not read leaves the plain hint.
    const std::optional<QImage> picture = ItemHintPicture::ofPreview(item.PreviewStream,
        { QStringLiteral("Name: ") + item.Name, QStringLiteral("Type: ") + type, QStringLiteral("Added: ") + added },
        QToolTip::font(), QToolTip::palette());
    if (picture)
        return ItemHintPicture::toolTip(*picture);
    return QStringLiteral("Name: \t%1\nType: \t%2\nAdded: \t%3").arg(item.Name, type, added);
}

// A picture hint is drawn when its entry is first hovered: a menu of many notes opens without drawing them all.
void setHint(QAction &entry, const TOutlineItem &item)
{
    if (!hasPictureHint(item)) {
        entry.setToolTip(itemHint(item));
        return;
    }
    // The handler keeps a copy of the item, because the outline may have changed or lost it by the
    // time of the hover. The connection ends after its first call, so the picture is drawn once
    // per entry.
    QObject::connect(
        &entry, &QAction::hovered, &entry, [&entry, item] { entry.setToolTip(itemHint(item)); },
        Qt::SingleShotConnection);
}

// Menu captions take "&" as a mnemonic mark.
QString captionOf(const QString &name)
{
    // Doubling the mark makes it show as itself: "Salt & Pepper" is passed as "Salt && Pepper" and
    // reads as typed, instead of losing the sign and gaining a shortcut letter.
    return QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The screen position of the top-left corner of the item the caret is in (of the caret without one).
QPoint caretItemCorner(const RichViewEdit &editor)
{
    // The item's rectangle is in document coordinates, so the scroll offset is taken off: an item
    // at 900 in a view scrolled by 700 is at 200. The caret's rectangle is already relative to the
    // viewport and needs no such step.
    const RichItemRef item = editor.currentItem();
    const QPoint inView = item.isValid()
        ? editor.itemRect(item).topLeft().toPoint() - QPoint(editor.horizontalScrollBar()->value(), editor.scrollY())
        : editor.cursorRect().topLeft();
    return editor.viewport()->mapToGlobal(inView);
}

} // namespace

TInsertContentMenus::TInsertContentMenus(TInsertContentContext context)
    : m_context(std::move(context))
{
}

// Replaces the editor's own context menu with the standard one plus the insert entries. The
// connection ends with the editor, not with this object, so this object has to outlive the editors
// it watches.
void TInsertContentMenus::watch(RichViewEdit &editor)
{
    editor.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&editor, &QWidget::customContextMenuRequested, &editor, [this, &editor](const QPoint &at) {
        QMenu *menu = editor.createStandardContextMenu(at);
        // The standard menu belongs to the caller, and popup returns while it is still open; it
        // therefore deletes itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        addTo(*menu, editor);
        menu->popup(editor.viewport()->mapToGlobal(at));
    });
}

// Adds three submenus that start empty and are filled as they open, so a right click does not pay
// for walking the phrases and both outlines.
void TInsertContentMenus::addTo(QMenu &contextMenu, RichViewEdit &editor)
{
    contextMenu.addSeparator();
    // A guarded pointer, because the editor can be destroyed before a submenu opens; filling is
    // then skipped.
    QPointer<RichViewEdit> target = &editor;
    const auto addMenu = [&](const QString &caption, void (TInsertContentMenus::*fill)(QMenu &, RichViewEdit &)) {
        QMenu *menu = contextMenu.addMenu(caption);
        menu->setToolTipsVisible(true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, target, fill] {
            if (target)
                (this->*fill)(*menu, *target);
        });
    };
    addMenu(PhrasesCaption, &TInsertContentMenus::fillPhrasesMenu);
    addMenu(OtherNoteCaption, &TInsertContentMenus::fillOtherNoteMenu);
    addMenu(OtherWindowCaption, &TInsertContentMenus::fillOtherWindowMenu);
}

// One menu serves both shortcuts and belongs to the editor. It is filled directly before it pops
// up, not through aboutToShow as in the context menu.
void TInsertContentMenus::addPhraseKeys(RichViewEdit &editor)
{
    auto *menu = new QMenu(PhrasesCaption, &editor);
    menu->setObjectName(QStringLiteral("smInsertPhrase"));
    menu->setToolTipsVisible(true);
    const auto popUp = [this, menu, &editor] {
        fillPhrasesMenu(*menu, editor);
        menu->popup(caretItemCorner(editor) + QPoint(0, PhraseKeyMenuDrop));
    };
    // Ctrl+J, and Ctrl with the asterisk of the numeric keypad; the keypad modifier tells that key
    // from the one in the main block.
    for (const QKeyCombination keys : { QKeyCombination(Qt::ControlModifier, Qt::Key_J),
             QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Asterisk) }) {
        auto *shortcut = new QShortcut(QKeySequence(keys), &editor);
        // The keys work just while this editor itself has the focus, so several editors in a
        // window can have the same ones without clashing.
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, menu, popUp);
    }
}

void TInsertContentMenus::fillPhrasesMenu(QMenu &menu, RichViewEdit &editor)
{
    menu.clear();
    auto *label = new QLabel(PlainTextLabel);
    label->setStyleSheet(LabelStyle);
    auto *labelEntry = new QWidgetAction(&menu);
    labelEntry->setDefaultWidget(label);
    menu.addAction(labelEntry);
    menu.addSeparator();
    // The entries refer to nodes inside this tree, so they share its ownership: it lives as long
    // as a handler that might still use one of its nodes, whatever becomes of the phrases
    // meanwhile.
    const Phrases tree = std::make_shared<const TPhraseTree>(m_context.phrases());
    addPhraseEntries(menu, tree, *tree, editor);
}

// A node with children opens them; its first entry inserts the node itself.
void TInsertContentMenus::addPhraseEntries(
    QMenu &menu, const Phrases &tree, const TPhraseTree &nodes, RichViewEdit &editor)
{
    QPointer<RichViewEdit> target = &editor;
    // Adds one level; deeper levels are added when their submenu opens. Each handler captures tree
    // next to the node reference, and dropping that capture would leave the reference without an
    // owner.
    for (const TPhraseNode &node : nodes) {
        const QIcon icon = m_context.treeIcon(
            node.Kind == TPhraseNode::FolderKind ? TPhrasesPanel::FolderPicture : TPhrasesPanel::PhrasePicture);
        QMenu *parent = &menu;
        if (!node.Children.empty()) {
            parent = menu.addMenu(icon, captionOf(node.Name));
            parent->setToolTipsVisible(true);
            QObject::connect(parent, &QMenu::aboutToShow, parent, [this, parent, tree, &node, target] {
                // The submenu can be opened repeatedly while its parent is up; without clearing,
                // its entries would be listed twice.
                parent->clear();
                if (!target)
                    return;
                // The title already has its ampersands doubled, so it is reused as it is;
                // captionOf would double them again.
                QAction *self = parent->addAction(parent->icon(), parent->title());
                QObject::connect(self, &QAction::triggered, self, [this, tree, &node, target] {
                    if (RichViewEdit *editor = insertionTarget(target))
                        insertPhrase(*editor, node);
                });
                parent->addSeparator();
                addPhraseEntries(*parent, tree, node.Children, *target);
            });
            continue;
        }
        QAction *entry = parent->addAction(icon, captionOf(node.Name));
        entry->setToolTip(withoutLineBreaks(node.Name));
        QObject::connect(entry, &QAction::triggered, entry, [this, tree, &node, target] {
            if (RichViewEdit *editor = insertionTarget(target))
                insertPhrase(*editor, node);
        });
    }
}

// The clipboard is left alone: the phrase goes straight in.
void TInsertContentMenus::insertPhrase(RichViewEdit &editor, const TPhraseNode &node) const
{
    // A folder may have no content of its own; choosing it then changes nothing.
    if (node.Content.isEmpty())
        return;
    if (m_context.plainWanted())
        editor.insertText(TPhrasesPanel::plainTextOf(node.Content));
    else
        editor.insertRvf(node.Content);
}

void TInsertContentMenus::fillOtherNoteMenu(QMenu &menu, RichViewEdit &editor)
{
    menu.clear();
    addOutlineEntries(menu, NoParent, Source {}, editor);
}

void TInsertContentMenus::fillOtherWindowMenu(QMenu &menu, RichViewEdit &editor)
{
    // Cleared before the test, so without another window the menu is left empty and shows no stale
    // entries.
    menu.clear();
    const TOtherOutline other = m_context.otherOutline();
    if (other.window && other.root)
        addOutlineEntries(menu, NoParent, Source { true, other.window }, editor);
}

// Resolves a source afresh at each use. For another window the outline is returned just while that
// same window is still the other one; if it has closed or a different window has taken its place,
// the result is null and nothing is listed or inserted.
const TOutlineNode *TInsertContentMenus::outlineOf(const Source &source) const
{
    if (!source.otherWindow)
        return &m_context.outline();
    const TOtherOutline other = m_context.otherOutline();
    return other.window && other.window == source.window ? other.root : nullptr;
}

// Only notes insert; the other kinds lead to their children.
void TInsertContentMenus::addOutlineEntries(QMenu &menu, int64_t parentId, const Source &source, RichViewEdit &editor)
{
    const TOutlineNode *root = outlineOf(source);
    // The parent is looked up by id, not kept as a pointer, because the outline can change while
    // the menu is open. If the item is gone the submenu stays empty. NoParent stands for the top
    // level.
    const TOutlineNode *parent = root && parentId != NoParent ? findFirst(*root, int32_t(parentId)) : root;
    if (!parent)
        return;
    QPointer<RichViewEdit> target = &editor;
    // The click handler remembers the id and searches again when triggered, so a note deleted in
    // the meantime is not touched and an edited one goes in as it then is.
    const auto insertOnClick = [this, source, target](QAction &entry, int32_t id) {
        QObject::connect(&entry, &QAction::triggered, &entry, [this, source, target, id] {
            const TOutlineNode *outline = outlineOf(source);
            const TOutlineNode *node = outline ? findFirst(*outline, id) : nullptr;
            RichViewEdit *editor = insertionTarget(target);
            if (editor && node)
                insertNoteContent(*editor, *node);
        });
    };
    for (const auto &child : parent->children()) {
        const TOutlineItem &item = child->item;
        const QIcon icon = m_context.treeIcon(item.ImageIndex);
        if (child->children().empty()) {
            QAction *entry = menu.addAction(icon, captionOf(item.Name));
            setHint(*entry, item);
            // Other childless kinds are listed for orientation, but clicking them does nothing.
            if (item.Kind == ItemKind::Note)
                insertOnClick(*entry, item.Id);
            continue;
        }
        QMenu *submenu = menu.addMenu(icon, captionOf(item.Name));
        submenu->setToolTipsVisible(true);
        setHint(*submenu->menuAction(), item);
        // Taken out now, like the id: the reference to the item may no longer be valid when the
        // submenu opens.
        const bool note = item.Kind == ItemKind::Note;
        QObject::connect(
            submenu, &QMenu::aboutToShow, submenu, [this, submenu, id = item.Id, note, source, target, insertOnClick] {
                submenu->clear();
                if (!target)
                    return;
                // A note with children needs an entry of its own, since clicking a submenu's
                // caption opens it and does not trigger an insertion.
                if (note) {
                    insertOnClick(*submenu->addAction(submenu->icon(), submenu->title()), id);
                    submenu->addSeparator();
                }
                // Goes one level down per opening, so a large outline costs no more than the
                // branches actually visited.
                addOutlineEntries(*submenu, id, source, *target);
            });
    }
}

// Asked at the moment of the click, not when the menu is built: null while a drawing is shown or
// when the editor has been destroyed. The drawingShown callback is optional.
RichViewEdit *TInsertContentMenus::insertionTarget(const QPointer<RichViewEdit> &editor) const
{
    if (m_context.drawingShown && m_context.drawingShown())
        return nullptr;
    return editor.data();
}

// Both commands are added with an empty handler and connected afterwards, because the handler
// needs the action itself: the id of the note to insert is in its data.
void TInsertContentMenus::registerActions(TActionRegistry &actions)
{
    QAction &thisWindow
        = actions.add({ "qbaInsertContentToRVEFromNode", "Content", {}, TEnabledWhen::Always, "RVE Insert" }, {});
    QObject::connect(
        &thisWindow, &QAction::triggered, &thisWindow, [this, &thisWindow] { insertTaggedNote(thisWindow, false); });
    QAction &otherWindow
        = actions.add({ "qbaInsert2ndContentToRVEFromNode", "Content", {}, TEnabledWhen::Always, "RVE Insert" }, {});
    QObject::connect(
        &otherWindow, &QAction::triggered, &otherWindow, [this, &otherWindow] { insertTaggedNote(otherWindow, true); });
}

// Whoever triggers the command has to put the item id into its data first. Data that is missing or
// not a number is told apart from id 0 by the flag, and nothing is inserted.
void TInsertContentMenus::insertTaggedNote(const QAction &command, bool otherWindow)
{
    bool tagged = false;
    const int32_t id = command.data().toInt(&tagged);
    RichViewEdit *editor = m_context.activeEditor();
    if (!tagged || !editor)
        return;
    // The source names whichever other window exists right now. Without one the window is null,
    // outlineOf gives null and the command does nothing.
    const Source source { otherWindow, otherWindow ? m_context.otherOutline().window : QPointer<QObject>() };
    const TOutlineNode *outline = outlineOf(source);
    if (const TOutlineNode *node = outline ? findFirst(*outline, id) : nullptr)
        insertNoteContent(*editor, *node);
}

// Returns whether content really went in: false for other kinds, for an empty note and when the
// editor refuses the data.
bool TInsertContentMenus::insertNoteContent(RichViewEdit &editor, const TOutlineNode &node)
{
    const TOutlineItem &item = node.item;
    if (item.Kind != ItemKind::Note || item.ContentStream.isEmpty())
        return false;
    bool inserted = false;
    // LoadNoteContent is given insertion in place of loading, so the note goes in at the caret.
    // Both loaders record their outcome in inserted, which stays false if neither is called; the
    // single equals sign in the second one is an assignment on purpose.
    const TNoteLoaders loaders {
        [&](const QByteArray &rvf) {
            inserted = editor.insertRvf(rvf);
            return inserted ? RichLoadResult::Loaded : RichLoadResult::KeptForeign;
        },
        [&](const QByteArray &rtf) { return inserted = editor.insertRtf(rtf); },
    };
    LoadNoteContent(loaders, item.ContentFormat, item.ContentStream);
    return inserted;
}
