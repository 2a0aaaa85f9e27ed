// The page setup dialog: its controls, the refresh of labels, limits and samples, the unit switch and the fonts.
#include "dialogs/pagesetupform.h"

#include "core/messages/helptopics.h"
#include "core/printing/printtokens.h"
#include "ui/colorbutton.h"
#include "ui/modalresult.h"
#include "ui/placedwidget.h"
#include "ui/zarnbutton.h"
#include "ui/zarncombobox.h"
#include "ui/zarnedit.h"
#include "ui/zarnpanel.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMouseEvent>
#include <memory>

namespace {

// Edits the print page setup: margins, background, separation of items, and a header and footer
// line with samples. The constructor fills the controls from the request while m_refreshing blocks
// Refresh, then calls it once. Later edits lead back to Refresh, which clamps the margins and
// redraws both samples. The opener reads values() after mrOk; it collects everything from the
// controls, except the font and color of a line, which are kept in LineControls::settings.
constexpr int FormWidth = 620;
constexpr int FormHeight = 520;
constexpr int Margin = 12;

// The position in this list is the stored separatorKind, 0 to 5, so the order must not change and
// a new name also needs a wider clamp in the constructor.
const QStringList SeparatorNames = { QStringLiteral("Nothing"), QStringLiteral("Single blank line"),
    QStringLiteral("Double blank line"), QStringLiteral("Thin divider line"), QStringLiteral("Medium divider line"),
    QStringLiteral("Thick divider line") };

// The caption shown in the Insert menu, then the token put into the line's text.
const std::pair<const char *, const char *> Tokens[]
    = { { "Page number", "[PageNumber]" }, { "Page count", "[PageCount]" }, { "Current date", "[CurrentDate]" },
          { "Current time", "[CurrentTime]" }, { "Note title/name", "[NoteTitle]" } };

} // namespace

TPageSetupForm::TPageSetupForm(const TPageSetupRequest &request, QWidget *owner)
    : TWinMagnetDialog(owner)
    , m_sampleDate(request.sampleDate)
    , m_sampleTime(request.sampleTime)
    , m_sampleBackground(request.sampleBackground)
{
    // Refresh reads the unit buttons and both line groups, which are created further down. The
    // flag makes a call that comes too early return at once.
    m_refreshing = true;
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(QStringLiteral("Print Page Setup"));
    setFixedSize(FormWidth, FormHeight);
    // The font and color dialogs are called through replaceable members; an empty optional means
    // that the user cancelled and nothing changes.
    chooseFont = [this](const QFont &current) -> std::optional<QFont> {
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, current, this);
        return chosen ? std::optional(font) : std::nullopt;
    };
    chooseColor = [this](TColor current) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(colorToQColor(colorToRgb(current)), this);
        return chosen.isValid() ? std::optional(qColorToColor(chosen)) : std::nullopt;
    };
    const TPageSetupValues &values = request.values;

    auto *margins = placed(new TzarnGroupBox(QStringLiteral(" Margins "), this), Margin, Margin, 260, 140);
    const char *marginNames[] = { "Left margin", "Right margin", "Top margin", "Bottom margin" };
    for (int index = 0; index < 4; ++index) {
        const int top = 22 + index * 26;
        placed(new TzarnLabel(QString::fromLatin1(marginNames[index]), margins), 10, top, 100, 22);
        marginEdits[index] = placed(new TzarnEdit(margins), 110, top, 60, 22);
        // The request holds millimeters, which is why the Millimeters button is checked below. The
        // text is set before the connection, so it sends nothing to Refresh.
        marginEdits[index]->setText(QString::number(values.marginsMm[index]));
        unitLabels[index] = placed(new TzarnLabel(margins), 176, top, 50, 22);
        connect(marginEdits[index], &QLineEdit::textChanged, this, &TPageSetupForm::Refresh);
    }
    rbMillimeters = placed(new TzarnRadioButton(QStringLiteral("Millimeters"), margins), 10, 118, 110, 18);
    rbInches = placed(new TzarnRadioButton(QStringLiteral("Inches"), margins), 130, 118, 110, 18);
    rbMillimeters->setChecked(true);
    // clicked comes from the user and not from setChecked, so checking the button above does not
    // start a conversion.
    connect(rbMillimeters, &QRadioButton::clicked, this, &TPageSetupForm::switchToMillimeters);
    connect(rbInches, &QRadioButton::clicked, this, &TPageSetupForm::switchToInches);

    // Radio buttons exclude each other among siblings of one parent, so each choice needs a group
    // box of its own.
    auto *background
        = placed(new TzarnGroupBox(QStringLiteral(" Note Background "), this), 284, Margin, FormWidth - 296, 62);
    RzRadioButton1
        = placed(new TzarnRadioButton(QStringLiteral("Print background image/color"), background), 10, 18, 240, 18);
    RzRadioButton2
        = placed(new TzarnRadioButton(QStringLiteral("Do not print the background"), background), 10, 38, 240, 18);
    (values.transparentBackground ? RzRadioButton2 : RzRadioButton1)->setChecked(true);

    auto *pages = placed(new TzarnGroupBox(QStringLiteral(" Document Pages "), this), 284, 80, FormWidth - 296, 84);
    RzRadioButton9
        = placed(new TzarnRadioButton(QStringLiteral("Print each Item on a separate page"), pages), 10, 18, 300, 18);
    RzRadioButton10
        = placed(new TzarnRadioButton(QStringLiteral("Print each Item one after another"), pages), 10, 36, 300, 18);
    (values.separatePages ? RzRadioButton9 : RzRadioButton10)->setChecked(true);
    placed(new TzarnLabel(QStringLiteral("Separated with"), pages), 10, 58, 100, 18);
    ComboBox1 = placed(new TzarnComboBox(pages), 112, 56, 170, 20);
    ComboBox1->setStyle(TzarnComboBox::TComboStyle::csDropDownList);
    ComboBox1->setItems(SeparatorNames);
    // A stored kind outside the list is brought to its nearest end: 9 selects the thick divider
    // line.
    ComboBox1->setItemIndex(std::clamp(values.separatorKind, 0, 5));
    CheckBox1 = placed(new TzarnCheckBox(QStringLiteral("Print Note Title"), this), 290, 168, 200, 18);
    CheckBox1->setChecked(values.printTitles);

    header = makeLineGroup(
        QStringLiteral(" Header "), QStringLiteral("Print this header on the top of each page"), values.header, 192);
    // The groups are 136 high: the header ends at 192 + 136 = 328 and the footer at 470, above the
    // buttons at 484. The top of 334 is also how makeLineGroup recognizes the footer.
    footer = makeLineGroup(
        QStringLiteral(" Footer "), QStringLiteral("Print this footer on the bottom of each page"), values.footer, 334);

    auto *ok = placed(new TzarnButton(QStringLiteral("&OK"), this), FormWidth - 276, FormHeight - 36, 80, 26);
    auto *cancel = placed(new TzarnButton(QStringLiteral("&Cancel"), this), FormWidth - 188, FormHeight - 36, 80, 26);
    auto *help = placed(new TzarnButton(QStringLiteral("Help"), this), FormWidth - 100, FormHeight - 36, 80, 26);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(QString()); });
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // The controls are complete now, so the first Refresh can set the unit labels, the samples and
    // the enabled states.
    m_refreshing = false;
    Refresh();
}

// Builds the controls of one line and returns them by value. The local struct is gone when a
// signal arrives, so the connections must not capture it; they go through this to the header or
// footer member instead.
TPageSetupForm::LineControls TPageSetupForm::makeLineGroup(
    const QString &title, const QString &check, const TPrintLineSettings &line, int top)
{
    LineControls controls;
    controls.group = placed(new TzarnGroupBox(title, this), Margin, top, FormWidth - 2 * Margin, 136);
    controls.text = placed(new TzarnEdit(controls.group), 10, 20, 300, 22);
    // The limit holds for typed text, for the stored line and for inserted tokens alike.
    controls.text->setMaxLength(255);
    controls.insertButton = placed(new TzarnButton(QStringLiteral("Insert"), controls.group), 316, 20, 70, 22);
    controls.insertButton->setToolTip(QStringLiteral("Insert a special variable..."));
    auto *menu = new QMenu(controls.insertButton);
    TzarnEdit *edit = controls.text;
    // The edit puts its caret at the start when it loses the focus to the button or the menu: a token goes where
    // the caret stood while the user was typing.
    auto caret = std::make_shared<int>(0);
    connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit, caret](int, int position) {
        if (edit->hasFocus())
            *caret = position;
    });
    for (const auto &[caption, token] : Tokens) {
        const char *inserted = token; // a structured binding cannot be captured by every compiler we build with
        menu->addAction(QString::fromLatin1(caption), edit, [edit, inserted, caret] {
            // The text may have become shorter since the caret was noted: 12 in a text of 8
            // characters becomes 8. Setting the position also drops a selection, which insert()
            // would otherwise replace.
            edit->setCursorPosition(std::min(*caret, int(edit->text().size())));
            // The position is stored by hand afterwards, because the tracking above ignores moves
            // without focus. Two tokens chosen in a row then follow each other: after
            // "[PageNumber]" at 0 the next one goes to 12.
            edit->insert(QString::fromLatin1(inserted));
            *caret = edit->cursorPosition();
        });
    }
    controls.insertButton->setMenu(menu);
    controls.fontButton = placed(new TzarnButton(QStringLiteral("..."), controls.group), 392, 20, 30, 22);
    controls.fontButton->setToolTip(QStringLiteral("Change the font name, color, size and style"));
    controls.colorButton = placed(new TColorButton(QStringLiteral("Black"), 0, controls.group), 428, 20, 90, 22);
    controls.colorButton->setToolTip(QStringLiteral("Change the font name, color, size and style"));
    // chooseColor is looked up at the moment of the click, so a function assigned after
    // construction is used too.
    controls.colorButton->chooseColor
        = [this](TColor current) { return chooseColor ? chooseColor(current) : std::nullopt; };
    controls.sample = placed(new TzarnPanel(controls.group), 10, 48, FormWidth - 2 * Margin - 20, 34);
    controls.sample->setBevelOuter(TPanelBevel::bvLowered);
    controls.sample->setColor(ThemedColor(qColorToColor(m_sampleBackground)));
    // Clicks on the sample arrive in eventFilter, which opens the font choice for its line.
    controls.sample->installEventFilter(this);
    const char *alignments[] = { "Left aligned", "Centered", "Right aligned" };
    for (int index = 0; index < 3; ++index) {
        controls.alignment[index] = placed(new TzarnRadioButton(QString::fromLatin1(alignments[index]), controls.group),
            10 + index * 110, 88, 105, 20);
        connect(controls.alignment[index], &QRadioButton::clicked, this, &TPageSetupForm::Refresh);
    }
    controls.shown = placed(new TzarnCheckBox(check, controls.group), 10, 110, 400, 20);
    // Filled before the connections below are made, so the stored values do not count as edits by
    // the user.
    fillLine(controls, line);
    connect(controls.text, &QLineEdit::textChanged, this, &TPageSetupForm::Refresh);
    connect(controls.shown, &QCheckBox::clicked, this, &TPageSetupForm::Refresh);
    // The header is built at 192 and the footer at 334. Moving either group across this limit
    // would send its font and color to the wrong line.
    const bool isHeader = top < 334;
    connect(controls.fontButton, &QPushButton::clicked, this,
        [this, isHeader] { chooseLineFont(isHeader ? header : footer); });
    // No other control holds the color, so it is written into the settings, from which the sample
    // and lineValues take it.
    connect(controls.colorButton, &TColorButton::colorChanged, this, [this, isHeader](TColor color) {
        (isHeader ? header : footer).settings.fontColor = color;
        Refresh();
    });
    return controls;
}

// Keeps the whole line in settings, since the font fields have no control of their own. An
// alignment outside 0 to 2 checks no button, and lineValues then returns that number unchanged.
void TPageSetupForm::fillLine(LineControls &controls, const TPrintLineSettings &line)
{
    controls.settings = line;
    controls.colorButton->setColor(line.fontColor);
    controls.text->setText(line.text);
    if (line.alignment >= 0 && line.alignment <= 2)
        controls.alignment[line.alignment]->setChecked(true);
    controls.shown->setChecked(line.showOnPage);
}

void TPageSetupForm::refreshLine(LineControls &controls)
{
    const bool shown = controls.shown->isChecked();
    // The check box itself is left out of this list; disabled along with the rest, it could not
    // switch the line on again.
    for (QWidget *widget : std::initializer_list<QWidget *> { controls.text, controls.fontButton, controls.colorButton,
             controls.insertButton, controls.sample, controls.alignment[0], controls.alignment[1],
             controls.alignment[2] })
        widget->setEnabled(shown);
    const Qt::Alignment alignments[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    // The index of the button is the stored alignment number: 0 left, 1 centered, 2 right.
    for (int index = 0; index < 3; ++index)
        if (controls.alignment[index]->isChecked())
            controls.sample->setAlignment(alignments[index]);
    controls.sample->setFont(controls.settings.font());
    QPalette palette = controls.sample->palette();
    palette.setColor(QPalette::WindowText, colorToQColor(controls.settings.fontColor));
    controls.sample->setPalette(palette);
    // The tokens are filled with the sample date and time of the request, so the sample does not
    // change with the clock.
    controls.sample->setCaption(PrintTokens::ExpandForSample(controls.text->text(), m_sampleDate, m_sampleTime));
}

// Can be called after any change, as it derives everything from the current controls. Setting a
// clamped margin sends textChanged, which leads back here; the flag ends that inner call at once.
void TPageSetupForm::Refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    const QString unit = rbMillimeters->isChecked() ? QStringLiteral("mm") : QStringLiteral("inches");
    for (int index = 0; index < 4; ++index) {
        unitLabels[index]->setText(unit);
        const QString clamped = PageSetupRules::ClampedMarginText(marginEdits[index]->text());
        // Text that is already within the limits is not set again, because setText moves the caret
        // to the end and would disturb typing in the middle.
        if (clamped != marginEdits[index]->text())
            marginEdits[index]->setText(clamped);
    }
    refreshLine(header);
    refreshLine(footer);
    m_refreshing = false;
}

// The button is already checked when this runs, so Refresh changes the unit labels and clamps the
// old numbers first. Then each text is converted, and each changed text passes through Refresh
// once more by its textChanged signal.
void TPageSetupForm::switchToMillimeters()
{
    Refresh();
    for (TzarnEdit *edit : marginEdits)
        edit->setText(PageSetupRules::MarginTextInMillimetres(edit->text()));
}

void TPageSetupForm::switchToInches()
{
    Refresh();
    for (TzarnEdit *edit : marginEdits)
        edit->setText(PageSetupRules::MarginTextInInches(edit->text()));
}

// A left click released on the sample of a line that is switched on opens the font choice and goes
// no further. Other events, among them clicks on a disabled sample, are left to the base class.
// The type must be tested before the cast to QMouseEvent.
bool TPageSetupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (LineControls *controls : { &header, &footer })
            if (watched == controls->sample && controls->sample->isEnabled()) {
                chooseLineFont(*controls);
                return true;
            }
    }
    return TWinMagnetDialog::eventFilter(watched, event);
}

// Copies the chosen font into the line's settings field by field and leaves the color alone. A
// cancelled dialog changes nothing. Refresh is called directly, as no control sends a signal for a
// new font.
void TPageSetupForm::chooseLineFont(LineControls &controls)
{
    const std::optional<QFont> chosen = chooseFont ? chooseFont(controls.settings.font()) : std::nullopt;
    if (!chosen)
        return;
    const QFont &font = *chosen;
    controls.settings.fontName = font.family();
    controls.settings.fontSize = font.pointSize();
    controls.settings.bold = font.bold();
    controls.settings.italic = font.italic();
    controls.settings.underline = font.underline();
    controls.settings.strikeOut = font.strikeOut();
    Refresh();
}

// Starts from the stored settings to carry font and color along, then overwrites what the controls
// show: text, alignment and visibility.
TPrintLineSettings TPageSetupForm::lineValues(const LineControls &controls) const
{
    TPrintLineSettings line = controls.settings;
    line.text = controls.text->text();
    for (int index = 0; index < 3; ++index)
        if (controls.alignment[index]->isChecked())
            line.alignment = index;
    line.showOnPage = controls.shown->isChecked();
    return line;
}

// The margin texts are in the unit now selected; the flag tells MarginFromText whether to read
// them as inches, and the results go into marginsMm. Nothing is changed in the form, so this can
// be called repeatedly.
TPageSetupValues TPageSetupForm::values() const
{
    TPageSetupValues result;
    for (int index = 0; index < 4; ++index)
        result.marginsMm[index] = PageSetupRules::MarginFromText(marginEdits[index]->text(), rbInches->isChecked());
    result.transparentBackground = RzRadioButton2->isChecked();
    result.separatePages = RzRadioButton9->isChecked();
    // With no item selected the index is -1, which becomes 0, "Nothing".
    result.separatorKind = std::max(0, ComboBox1->ItemIndex());
    result.printTitles = CheckBox1->isChecked();
    result.header = lineValues(header);
    result.footer = lineValues(footer);
    return result;
}
