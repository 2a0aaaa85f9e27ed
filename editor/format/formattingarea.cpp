// The formatting commands' table, their check marks, and the font boxes' change handlers.
#include "editor/format/formattingarea.h"

#include "editor/format/fontboxes.h"
#include "editor/window/actionregistry.h"
#include "editor/window/toolbuttoncolorbar.h"
#include "platform/richtext/richviewedit.h"
#include "ui/namedicons.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

using When = TEnabledWhen;

// Joins the formatting commands to the user interface. One static table gives a command its action
// entry, the command whose target decides if it is enabled, its effect and, for toggles, its check
// mark; registering, enabling and adding shortcuts to other windows walk that table. The font
// boxes and colour bars are attached separately, and updateActions refreshes them when present.
// registerActions must run before attachTextColorBar, which does nothing without the registry.
struct TFormattingCommand
{
    TActionEntry entry;
    TFormatCommand command;
    std::function<void(TFormattingCommands &)> run;
    // Checkable commands: the check mark from the same target the command acts on.
    std::function<bool(const TFormattingCommands &)> checked = {};
};

TFormattingCommand styleToggle(
    const char *name, const char *caption, QKeySequence key, TFontStyleToggle toggle, TFormatCommand command)
{
    return { { name, caption, key, When::Always, "format" }, command,
        [toggle](TFormattingCommands &commands) { commands.toggleStyle(toggle); },
        [toggle](const TFormattingCommands &commands) { return commands.styleChecked(toggle); } };
}

TFormattingCommand alignment(const char *name, const char *caption, RichAlignment value)
{
    return { { name, caption, {}, When::Always, "format" }, TFormatCommand::Align,
        [value](TFormattingCommands &commands) { commands.align(value); },
        [value](const TFormattingCommands &commands) { return commands.alignChecked(value); } };
}

// Text Background, Font and Paragraph Settings name CopyFormatting as their command only for its
// target order, which holds rich text alone; their effects come from run. Font Name and Font Size
// run nothing, since connectFontBoxes applies the boxes' changes.
const std::vector<TFormattingCommand> &formattingCommands()
{
    // The table is static because registerActions keeps references to its entries in the action
    // handlers; a temporary table would leave them dangling.
    static const std::vector<TFormattingCommand> table = {
        styleToggle(
            "qbaFormatBold", "Bold", QKeySequence(Qt::CTRL | Qt::Key_B), TFontStyleToggle::Bold, TFormatCommand::Bold),
        styleToggle("rvActionFontItalic1", "Italic", QKeySequence(Qt::CTRL | Qt::Key_I), TFontStyleToggle::Italic,
            TFormatCommand::Italic),
        styleToggle("rvActionFontUnderline1", "Underline", QKeySequence(Qt::CTRL | Qt::Key_U),
            TFontStyleToggle::Underline, TFormatCommand::Underline),
        styleToggle("rvActionFontStrikeout1", "Strike out", {}, TFontStyleToggle::StrikeOut, TFormatCommand::StrikeOut),
        { { "rvActionFontColor1", "Text Color...", {}, When::Always, "format" }, TFormatCommand::TextColor,
            [](TFormattingCommands &commands) { commands.chooseTextColor(false); } },
        { { "rvActionFontBackColor1", "Text Background", {}, When::Always, "format" }, TFormatCommand::CopyFormatting,
            [](TFormattingCommands &commands) { commands.chooseTextBackColor(); } },
        { { "qbaOutlineTextColor", "Outline Text Color", {}, When::Always, "format" }, TFormatCommand::OutlineTextColor,
            [](TFormattingCommands &commands) { commands.chooseTextColor(true); } },
        { { "actLstFonts", "Font Name", {}, When::Always, "format" }, TFormatCommand::FontName,
            [](TFormattingCommands &) {} },
        { { "actcmbFontSize", "Font Size", {}, When::Always, "format" }, TFormatCommand::FontSize,
            [](TFormattingCommands &) {} },
        alignment("rvActionAlignLeft1", "Align Left", RichAlignment::Left),
        alignment("rvActionAlignRight1", "Align Right", RichAlignment::Right),
        alignment("rvActionAlignCenter1", "Align Center", RichAlignment::Center),
        { { "qbaCopyFormatting", "Copy Formatting", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), When::Always,
              "format" },
            TFormatCommand::CopyFormatting, [](TFormattingCommands &commands) { commands.copyFormatting(); } },
        { { "qbaPasteFormatting", "Paste Formatting", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V), When::Always,
              "format" },
            TFormatCommand::PasteFormatting, [](TFormattingCommands &commands) { commands.pasteFormatting(); } },
        { { "rvActionFontEx1", "Font...", {}, When::Always, "format" }, TFormatCommand::CopyFormatting,
            [](TFormattingCommands &commands) { commands.editFont(); } },
        { { "rvActionParagraph1", "Paragraph Settings and Borders...", {}, When::Always, "format" },
            TFormatCommand::CopyFormatting, [](TFormattingCommands &commands) { commands.editParagraph(); } },
    };
    return table;
}

} // namespace

// Members are initialised in declaration order, so m_noteEditor must stay declared before
// m_commands, whose initialiser moves the context away.
TFormattingArea::TFormattingArea(TFormattingContext context)
    : m_noteEditor(context.noteEditor)
    , m_commands(std::move(context))
{
}

// Defined here, where TToolButtonColorBar is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the bars.
TFormattingArea::~TFormattingArea() = default;

namespace {

// A colour of the caret's text style; the window colour where it is "none" or cannot be read.
QColor caretStyleColor(const RichViewEdit *editor, TColor TFontInfo::*field)
{
    const QColor window = colorToQColor(clWindow);
    if (!editor)
        return window;
    const int style = editor->curTextStyleNo();
    const auto &styles = editor->style().TextStyles;
    if (style < 0 || style >= styles.size() || styles[style].*field == clNone)
        return window;
    return colorToQColor(styles[style].*field);
}

} // namespace

QColor TFormattingArea::caretTextColor(const RichViewEdit *editor)
{
    return caretStyleColor(editor, &TFontInfo::Color);
}

QColor TFormattingArea::caretBackColor(const RichViewEdit *editor)
{
    return caretStyleColor(editor, &TFontInfo::BackColor);
}

void TFormattingArea::attachTextColorBar(QToolBar &fontFormat)
{
    if (!m_actions)
        return;
    // The function given to the bar asks for the note editor on each call, so a later change of
    // editor is followed, and having none gives the window colour.
    m_textColorBar = std::make_unique<TToolButtonColorBar>(m_actions->get("rvActionFontColor1"),
        [this] { return caretTextColor(m_noteEditor ? m_noteEditor() : nullptr); });
    m_backColorBar = std::make_unique<TToolButtonColorBar>(m_actions->get("rvActionFontBackColor1"),
        [this] { return caretBackColor(m_noteEditor ? m_noteEditor() : nullptr); });
    for (TToolButtonColorBar *bar : { m_textColorBar.get(), m_backColorBar.get() }) {
        bar->watch(fontFormat);
        // Only the editor present now is connected; with the bar as context object, the connection
        // ends when the bar is destroyed.
        if (RichViewEdit *editor = m_noteEditor ? m_noteEditor() : nullptr)
            QObject::connect(editor, &RichView::curTextStyleChanged, bar, [bar] { bar->refresh(); });
    }
}

void TFormattingArea::registerActions(TActionRegistry &actions)
{
    m_actions = &actions;
    for (const TFormattingCommand &command : formattingCommands()) {
        QAction &action = actions.add(command.entry, [this, &command] { command.run(m_commands); });
        action.setCheckable(command.checked != nullptr);
    }
    // The catalogue has no picture of its own for the background command: it shows the item background's.
    QAction &background = actions.get("rvActionFontBackColor1");
    if (background.icon().isNull())
        background.setIcon(commandIcon(QStringLiteral("0076")));
}

void TFormattingArea::addCommandsTo(QWidget &window, const TActionRegistry &actions)
{
    // The window gets the same QAction objects, not copies, so the enabled and checked states set
    // by updateActions hold there too; registerActions must have added them first.
    for (const TFormattingCommand &command : formattingCommands())
        window.addAction(&actions.get(command.entry.name));
}

void TFormattingArea::updateActions(TActionRegistry &actions, const TEditorState &)
{
    for (const TFormattingCommand &command : formattingCommands()) {
        QAction &action = actions.get(command.entry.name);
        // Pasting needs two things: rich text as the target and a format copied before. The others
        // need a target only.
        const bool enabled = m_commands.target(command.command) != TFormatTarget::None
            && (command.command != TFormatCommand::PasteFormatting || m_commands.canPasteFormatting());
        action.setEnabled(enabled);
        // A command without a target is shown unchecked, and its check function is not asked.
        if (command.checked)
            action.setChecked(enabled && command.checked(m_commands));
    }
    // Name and size share one target order, so one lookup serves both boxes. m_boxes is null until
    // connectFontBoxes has run.
    if (m_boxes) {
        const bool boxesEnabled = m_commands.target(TFormatCommand::FontName) != TFormatTarget::None;
        m_boxes->lstFonts().setEnabled(boxesEnabled);
        m_boxes->cmbFontSize().setEnabled(boxesEnabled);
    }
    if (m_textColorBar)
        m_textColorBar->refresh();
    if (m_backColorBar)
        m_backColorBar->refresh();
}

// The commands find their target by focus, which a box takes when the user works in it. So the
// handlers remember the widget that had it, give it back on a change and only then run the
// command. They capture this, so the area must outlive the boxes' signals.
void TFormattingArea::connectFontBoxes(TFontBoxes &boxes, std::function<bool()> destroying)
{
    m_boxes = &boxes;
    const auto inBoxes = [&boxes](const QWidget *widget) {
        return widget
            && (boxes.lstFonts().isAncestorOf(widget) || boxes.cmbFontSize().isAncestorOf(widget)
                || widget == &boxes.lstFonts() || widget == &boxes.cmbFontSize());
    };
    QObject::connect(qApp, &QApplication::focusChanged, &boxes, [this, inBoxes](QWidget *old, QWidget *now) {
        // Going from one box to the other is not recorded: note, then name box, then size box
        // still remembers the note.
        if (inBoxes(now) && !inBoxes(old))
            m_focusBeforeBoxes = old;
    });
    // More than a test: when the change is the user's, it returns the focus before answering
    // false, so the command that follows looks for its target with the focus back in place.
    // destroying is called unchecked and must not be empty.
    const auto ignored = [this, &boxes, destroying] {
        if (boxes.SyncingFontBoxes || destroying())
            return true;
        returnFocusFromBoxes();
        return false;
    };
    const auto applyName = [this, ignored](const QString &name) {
        if (!ignored())
            m_commands.setFontName(name);
    };
    QObject::connect(&boxes.lstFonts(), &QComboBox::textActivated, &boxes, applyName);
    // A name typed and confirmed with RETURN: the box takes no typed entries, so it activates nothing itself.
    QLineEdit *typedName = boxes.lstFonts().lineEdit();
    QObject::connect(typedName, &QLineEdit::returnPressed, &boxes, [&boxes, typedName, applyName] {
        const QString name = typedName->text();
        // Selecting a matching entry does not emit textActivated, so applyName is called once,
        // below. A name the list lacks is passed on as typed.
        const int entry = boxes.lstFonts().findText(name);
        if (entry >= 0 && entry != boxes.lstFonts().currentIndex())
            boxes.lstFonts().setCurrentIndex(entry);
        applyName(name);
    });
    const auto applySize = [this, &boxes, ignored](const QString &size) {
        // Cleared before the test, even for an ignored change, so that show() may write the size
        // box again.
        boxes.setSizeBeingEdited(false);
        if (!ignored())
            m_commands.setFontSize(size);
    };
    // A size picked from the list, or typed and confirmed with RETURN (sizes the list lacks, and text that is no
    // number, which gives the smallest size).
    QObject::connect(&boxes.cmbFontSize(), &QComboBox::textActivated, &boxes, applySize);
    QLineEdit *typedSize = boxes.cmbFontSize().lineEdit();
    QObject::connect(
        typedSize, &QLineEdit::returnPressed, &boxes, [typedSize, applySize] { applySize(typedSize->text()); });
}

void TFormattingArea::returnFocusFromBoxes()
{
    // The QPointer turns null if the remembered widget is destroyed. If it is gone or hidden, the
    // focus stays where it is.
    if (m_focusBeforeBoxes && m_focusBeforeBoxes->isVisible())
        m_focusBeforeBoxes->setFocus(Qt::OtherFocusReason);
}
