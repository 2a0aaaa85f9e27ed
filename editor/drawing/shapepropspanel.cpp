// TShapePropsPanel: the "Draw" side panel.
#include "editor/drawing/shapepropspanel.h"

#include "pagecontent/drawing/block.h"
#include "pagecontent/drawing/textblock.h"
#include "platform/graphics/color32.h"
#include "ui/colorpaletteitem.h"
#include "ui/rgbpanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <cmath>

using namespace drawing;

namespace {

// Both counts follow tables kept elsewhere: the rows of TShapeProperties::patternOfRow and
// capOfRow. Those functions clamp, so a count set too high would repeat the last style in extra
// cells rather than fail.
constexpr int LineStyleRows = 5;
constexpr int CapRows = 9;
constexpr TColor32 SpectrumFrom = 0xFFFFFFFF;
constexpr TColor32 SpectrumTo = 0xFF000000;
constexpr TColor32 UnavailableGrey = 0xFF7F7F7F;
constexpr int PickerBevelContrast = -50;
constexpr int TextureShownTop = 30;
constexpr int TextureHiddenTop = 300;

// The hidden fill style menu, by its items' tags.
struct FillStyleItem
{
    const char *caption;
    FillStyleType style;
};
// The position in this array is the tag stored in each menu action, and refreshWithShape uses the
// tag to look the style up again. The order is free, but both sides must use this array.
constexpr FillStyleItem FillStyleItems[] = { { "Transparent", FillNone }, { "Solid Color", FillSolid },
    { "Linear Gradient", FillLinearGradient }, { "Elliptical Gradient", FillPathGradient }, { "Image", FillTexture },
    { "Rectangular Gradient", FillPathGradientRect } };

// A line style cell: a black line 3 pixels wide across the middle of 64 x 8 pixels.
QIcon lineStyleIcon(int row)
{
    QPixmap cell(64, 8);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    StrokeStyle stroke;
    // The cell goes through the same row mapping as setLinePatternRow, so the picture and the
    // applied pattern cannot differ.
    stroke.pattern = TShapeProperties::patternOfRow(row);
    stroke.width = 3;
    QPen pen = stroke.makePen();
    pen.setColor(Qt::black);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, 4), QPointF(64, 4));
    return QIcon(cell);
}

// A cap cell: a black line 8 (start) or 9 (end) pixels wide from 5 pixels inside either edge of 64 x 16 pixels,
// the row's cap at one end and a flat cap at the other.
QIcon capIcon(int row, bool endCap)
{
    QPixmap cell(64, 16);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    StrokeStyle stroke;
    stroke.width = endCap ? 9 : 8;
    (endCap ? stroke.capEnd : stroke.cap) = TShapeProperties::capOfRow(row);
    QPainterPath line(QPointF(5, 8));
    line.lineTo(59, 8);
    stroke.strokeOpenPath(painter, line);
    return QIcon(cell);
}

// Keyboard tracking is off, so valueChanged comes when a typed number is finished and not after
// each digit: typing 125 makes one change instead of passing through 1 and 12. Setting the value
// from code still emits the signal, which is why the handlers test PanelUpdating.
QDoubleSpinBox *spinBox(const char *name, double minimum, double maximum, int decimals = 0)
{
    auto *spin = new QDoubleSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    spin->setDecimals(decimals);
    spin->setKeyboardTracking(false);
    return spin;
}

QSlider *trackBar(const char *name, int minimum, int maximum)
{
    auto *bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(minimum, maximum);
    return bar;
}

// The second widget takes the spare width. The row has no parent yet; adding it to a form gives it
// one.
QWidget *pair(QWidget *first, QWidget *second)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second, 1);
    return row;
}

// Sets the flag for its lifetime, clearing it also when an exception passes.
class FlagScope
{
public:
    explicit FlagScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = false; }
    // A copy would clear the flag when it is destroyed, while the first scope is still running.
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

// Sets a control that the user is not typing in.
void setUnlessTyping(QDoubleSpinBox *spin, double value)
{
    if (!spin->hasFocus())
        spin->setValue(value);
}

// Takes the colour under the mouse from a colour panel while its left button is down.
class PanelPicking : public QObject
{
public:
    // The panel becomes the parent and so deletes this object; the creator need not keep a
    // pointer.
    PanelPicking(TRGBPanel *panel, std::function<void(std::uint32_t)> picked)
        : QObject(panel)
        , m_panel(panel)
        , m_picked(std::move(picked))
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
        const bool move = event->type() == QEvent::MouseMove;
        if (!press && !move)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Both tests are needed: a move event names no button of its own and reports the held ones
        // in buttons(), while a release no longer lists the released button there and names it in
        // button().
        const bool leftHeld = (mouse->buttons() & Qt::LeftButton) || mouse->button() == Qt::LeftButton;
        const QPoint at = mouse->position().toPoint();
        // A drag that leaves the panel goes on sending moves with outside positions; those are
        // dropped, so the last colour taken inside stays.
        if (leftHeld && at.x() >= 0 && at.y() >= 0 && at.x() <= m_panel->width() && at.y() <= m_panel->height())
            m_picked(m_panel->colorAt(at));
        // The event is passed on, so the panel still does its own mouse handling.
        return false;
    }

private:
    TRGBPanel *m_panel;
    std::function<void(std::uint32_t)> m_picked;
};

} // namespace

// The controls pass user input through guarded to TShapeProperties, and RefreshShapePanel brings
// the focused block's values back into them. PanelUpdating separates the two directions, so values
// written by a refresh are not applied to the block as if the user had entered them. The tabs must
// be added in the order of TShapeTab, because currentTab converts the index directly.
TShapePropsPanel::TShapePropsPanel(
    TShapeProperties &properties, const std::vector<QAction *> &fillActions, QWidget *parent)
    : QWidget(parent)
    , m_properties(properties)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("ShapePropsPanel"));
    m_tabs->setObjectName(QStringLiteral("tabShapeProps"));
    m_tabs->addTab(buildLineTab(), QStringLiteral(" Line "));
    m_tabs->addTab(buildAreaTab(fillActions), QStringLiteral(" Area "));
    m_tabs->addTab(buildTextTab(), QStringLiteral(" Text "));
    m_tabs->setCurrentIndex(int(TShapeTab::Area));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Draw Properties")), 1);
    auto *closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("spbShapePropsClose"));
    closeButton->setText(QStringLiteral("x"));
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, [this] {
        // This close is a callable member that may be empty, not QWidget::close; without a handler
        // the button does nothing.
        if (close)
            close();
    });
    header->addWidget(closeButton);
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);
    // The gradient rows stay hidden until a refresh finds a block with a gradient fill.
    m_gradientRows->hide();
}

TShapeTab TShapePropsPanel::currentTab() const
{
    return TShapeTab(m_tabs->currentIndex());
}

// Runs a user's change only when a shape is focused and no update is in progress. The flag stays
// set during the step, so a control signal raised by the step itself comes back here and is
// ignored instead of making a second change.
template <typename Step> void TShapePropsPanel::guarded(Step step)
{
    if (PanelUpdating || !m_properties.CurrentShape())
        return;
    const FlagScope updating(PanelUpdating);
    step();
}

// Builds the button, spectrum, spin edit and track bar of one colour and connects them. The
// handlers capture the target and call rowOf when they run, because the local row is only returned
// by value and its address would be dead by then. The start values of 100 are set before the
// connections, so they trigger nothing.
TShapePropsPanel::ColorRow TShapePropsPanel::makeColorRow(
    const ColorRowNames &names, Target target, QFormLayout &form, const char *caption)
{
    ColorRow row;
    row.button = new QToolButton;
    row.button->setObjectName(QString::fromLatin1(names.button));
    row.button->setIconSize(QSize(24, 14));
    row.button->setPopupMode(QToolButton::MenuButtonPopup);
    row.button->setMenu(makeColorMenu(*row.button, names.palette, target));
    row.panel = new TRGBPanel;
    row.panel->setObjectName(QString::fromLatin1(names.panel));
    row.panel->setMinimumHeight(18);
    row.panel->SetUpAsColorPicker(PickerBevelContrast);
    row.opacity = spinBox(names.spin, 0, 100, 1);
    row.opacity->setValue(100);
    row.opacityBar = trackBar(names.bar, 0, 100);
    row.opacityBar->setValue(100);
    form.addRow(QString::fromLatin1(caption), pair(row.button, row.panel));
    form.addRow(QStringLiteral("Opacity %"), pair(row.opacity, row.opacityBar));
    connect(row.button, &QToolButton::clicked, this, [this, target] { askColor(target); });
    // Picking on the spectrum changes the colour and keeps the opacity the row shows at that
    // moment.
    new PanelPicking(
        row.panel, [this, target](std::uint32_t color) { applyColor(target, color, percentOf(rowOf(target))); });
    // Moving the bar writes the spin edit with its signals blocked. Otherwise the spin edit's
    // handler would apply the same opacity again, as a second change with its own undo snapshot.
    connect(row.opacityBar, &QSlider::valueChanged, this, [this, target](int position) {
        if (PanelUpdating)
            return;
        ColorRow &changed = rowOf(target);
        const QSignalBlocker block(changed.opacity);
        changed.opacity->setValue(position);
        applyOpacity(target, position);
    });
    connect(row.opacity, &QDoubleSpinBox::valueChanged, this, [this, target](double value) {
        if (PanelUpdating)
            return;
        ColorRow &changed = rowOf(target);
        const QSignalBlocker block(changed.opacityBar);
        changed.opacityBar->setValue(int(value));
        // The bar holds whole numbers, so 62.7 typed for a line or fill colour is applied as 62 %
        // (alpha 158), while the text row applies 62.7 % itself (alpha 159). This agrees with
        // percentOf, which reads the same control for the next colour chosen.
        applyOpacity(target, target == Target::Text ? value : changed.opacityBar->value());
    });
    return row;
}

// "Other Color" and the palette: a palette colour is applied like a chosen one, keeping the row's opacity.
QMenu *TShapePropsPanel::makeColorMenu(QToolButton &button, const char *paletteName, Target target)
{
    auto *menu = new QMenu(&button);
    menu->addAction(QStringLiteral("Other Color"), this, [this, target] { askColor(target); });
    QWidgetAction *palette
        = CreateColorPaletteItem(*menu, StandardPaletteColors(), StandardPaletteColumns, [this, target](TColor color) {
              // The opaque alpha added here is only a placeholder: WithOpacity replaces it with
              // the alpha of the row's percentage.
              applyColor(target, colorToColor32(color) | 0xFF000000, percentOf(rowOf(target)));
          });
    palette->setObjectName(QString::fromLatin1(paletteName));
    palette->defaultWidget()->setObjectName(QString::fromLatin1(paletteName));
    menu->addAction(palette);
    return menu;
}

// Does nothing when the target has no colour, as with no focused shape or no text block, or when
// no colour dialog is set. The dialog gets the colour without its alpha, since opacity is set on
// the row.
void TShapePropsPanel::askColor(Target target)
{
    const std::optional<std::uint32_t> current = colorOf(target);
    if (!current || !chooseColor)
        return;
    // A cancelled dialog returns no colour and leaves the block alone. The percentage is read
    // after the dialog has closed, and applyColor checks for a focused shape again.
    if (const std::optional<std::uint32_t> chosen = chooseColor(*current & 0x00FFFFFF))
        applyColor(target, *chosen | 0xFF000000, percentOf(rowOf(target)));
}

// The button is hidden explicitly and stays so when its tab is shown, but its menu exists and is
// reached through fillStyleMenu. The refresh keeps the menu's check marks in step with the block.
QToolButton *TShapePropsPanel::makeFillStyleMenu()
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("SpTBXSubmenuItemFillStyle"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    for (int tag = 0; tag < int(std::size(FillStyleItems)); ++tag) {
        QAction *item = menu->addAction(QString::fromLatin1(FillStyleItems[tag].caption));
        item->setCheckable(true);
        item->setData(tag);
        // The style is captured by value, so the handler does not depend on the loop variable.
        connect(item, &QAction::triggered, this,
            [this, style = FillStyleItems[tag].style] { guarded([&] { m_properties.setFillStyle(style); }); });
    }
    button->setMenu(menu);
    button->hide();
    return button;
}

QMenu &TShapePropsPanel::fillStyleMenu() const
{
    return *m_fillStyleButton->menu();
}

// The line, first and second colours take the track bar's position; the text colour the spin edit's value.
double TShapePropsPanel::percentOf(const ColorRow &row) const
{
    // The text row is recognised by its address, so this must be given the member itself; a copy
    // of m_text would be read from its track bar.
    return &row == &m_text ? row.opacity->value() : row.opacityBar->value();
}

TShapePropsPanel::ColorRow &TShapePropsPanel::rowOf(Target target)
{
    switch (target) {
    case Target::Line:
        return m_line;
    case Target::Fill:
        return m_fill;
    case Target::Gradient:
        return m_gradient;
    default:
        return m_text;
    }
}

// All colour changes from the dialog, palette, spectrum and opacity controls end here, so the
// guard against updates in progress and a missing shape covers each of them.
void TShapePropsPanel::applyColor(Target target, std::uint32_t rgb, double percent)
{
    guarded([&] {
        switch (target) {
        case Target::Line:
            m_properties.SetStrokeColor(rgb, percent);
            break;
        case Target::Fill:
            m_properties.SetFillColor(rgb, percent);
            break;
        case Target::Gradient:
            m_properties.SetGradientColor(rgb, percent);
            break;
        case Target::Text:
            m_properties.setTextColor(rgb, percent);
            break;
        }
    });
}

// An opacity change is the present colour applied again with another percentage. With no colour to
// read, nothing happens.
void TShapePropsPanel::applyOpacity(Target target, double percent)
{
    if (const std::optional<std::uint32_t> color = colorOf(target))
        applyColor(target, *color, percent);
}

// The empty result keeps "no colour" apart from black with alpha 0, which is a valid stored value.
// The text colour needs both a focused shape and a text block.
std::optional<std::uint32_t> TShapePropsPanel::colorOf(Target target) const
{
    const Block *shape = m_properties.CurrentShape();
    if (!shape)
        return std::nullopt;
    switch (target) {
    case Target::Line:
        return shape->stroke().color;
    case Target::Fill:
        return shape->fill().color;
    case Target::Gradient:
        return shape->fill().gradientColor;
    default: {
        const TextBlock *text = m_properties.CurrentTextBlock();
        return text ? std::optional(text->fill().color) : std::nullopt;
    }
    }
}

QWidget *TShapePropsPanel::buildLineTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    m_line = makeColorRow({ "SpTBXSubmenuItem79", "TBXColorPalette9", "RGBPanelLineColor", "speShapeLineColorAlpha",
                              "tbShapeLineColorAlpha" },
        Target::Line, *form, "Color");
    m_lineWidth = spinBox("speShapeLineWidth", 0, 2000, 2);
    form->addRow(QStringLiteral("Line Width"), m_lineWidth);
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this,
        [this](double width) { guarded([&] { m_properties.setLineWidth(width); }); });
    m_lineStyle = new QComboBox;
    m_lineStyle->setObjectName(QStringLiteral("TBXToolPalette4"));
    m_lineStyle->setIconSize(QSize(64, 8));
    for (int row = 0; row < LineStyleRows; ++row)
        m_lineStyle->addItem(lineStyleIcon(row), QString());
    form->addRow(QStringLiteral("Line Style"), m_lineStyle);
    // activated is emitted only for a choice by the user, so setCurrentIndex in the refresh does
    // not reach this handler.
    connect(m_lineStyle, &QComboBox::activated, this,
        [this](int row) { guarded([&] { m_properties.setLinePatternRow(row); }); });
    // The two cap lists differ in names, icons and the captured endCap flag, which tells setCapRow
    // the end to change.
    for (const bool endCap : { false, true }) {
        auto *caps = new QComboBox;
        caps->setObjectName(QString::fromLatin1(endCap ? "TBXToolPalette6" : "TBXToolPalette5"));
        caps->setIconSize(QSize(64, 16));
        for (int row = 0; row < CapRows; ++row)
            caps->addItem(capIcon(row, endCap), QString());
        form->addRow(QString::fromLatin1(endCap ? "End Cap" : "Start Cap"), caps);
        connect(caps, &QComboBox::activated, this,
            [this, endCap](int row) { guarded([&] { m_properties.setCapRow(endCap, row); }); });
        (endCap ? m_endCap : m_startCap) = caps;
    }
    return tab;
}

QWidget *TShapePropsPanel::buildAreaTab(const std::vector<QAction *> &fillActions)
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *tools = new QToolBar;
    tools->setObjectName(QStringLiteral("SpTBXToolbarFill"));
    // The tool bar shows the actions but does not own them; they must be kept alive by whoever
    // passed them in.
    for (QAction *action : fillActions)
        tools->addAction(action);
    layout->addWidget(tools);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_openTexture = new QToolButton;
    m_openTexture->setObjectName(QStringLiteral("SpTBXItem526"));
    m_openTexture->setText(QStringLiteral("Open..."));
    m_fillStyleButton = makeFillStyleMenu();
    form->addRow(QStringLiteral("Fill Image:"), pair(m_openTexture, m_fillStyleButton));
    connect(m_openTexture, &QToolButton::clicked, this, [this] {
        if (!m_properties.CurrentShape() || !choosePicture)
            return;
        // The dialog runs before guarded, so PanelUpdating is not held while it is open and a
        // refresh can happen in the meantime. guarded then tests again that a shape is focused.
        if (const std::optional<QImage> picture = choosePicture())
            guarded([&] { m_properties.setFillTexture(*picture); });
    });
    m_fill = makeColorRow({ "SpTBXSubmenuItem84", "TBXColorPalette10", "RGBPanelFillColor", "speShapeFillColorAlpha",
                              "tbShapeFillColorAlpha" },
        Target::Fill, *form, "First Color");
    m_gradientRows = new QWidget;
    auto *gradientForm = new QFormLayout(m_gradientRows);
    gradientForm->setContentsMargins(0, 0, 0, 0);
    m_gradientAngle = spinBox("speShapeFillGradAngle", 0, 359, 1);
    m_gradientAngleBar = trackBar("tbShapeFillGradAngle", 0, 359);
    gradientForm->addRow(QStringLiteral("Grad Angle"), pair(m_gradientAngle, m_gradientAngleBar));
    connect(m_gradientAngle, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (PanelUpdating)
            return;
        const QSignalBlocker block(m_gradientAngleBar);
        m_gradientAngleBar->setValue(int(value));
        // The angle is taken from the bar and is therefore a whole degree: 45.7 typed is applied
        // as 45. The blocked bar signal keeps this to one change.
        guarded([&] { m_properties.setGradientAngle(m_gradientAngleBar->value()); });
    });
    connect(m_gradientAngleBar, &QSlider::valueChanged, this, [this](int position) {
        if (PanelUpdating)
            return;
        const QSignalBlocker block(m_gradientAngle);
        m_gradientAngle->setValue(position);
        guarded([&] { m_properties.setGradientAngle(position); });
    });
    m_gradient = makeColorRow({ "SpTBXSubmenuItem86", "TBXColorPalette11", "RGBPanelFillColor2",
                                  "speShapeFillColorAlpha2", "tbShapeFillColorAlpha2" },
        Target::Gradient, *gradientForm, "2nd Color");
    form->addRow(m_gradientRows);
    m_textureRows = new QWidget;
    m_textureRows->setObjectName(QStringLiteral("PanelShapeTexture"));
    auto *textureForm = new QFormLayout(m_textureRows);
    textureForm->setContentsMargins(0, 0, 0, 0);
    // The range is in track bar steps and the scale is steps per unit of the stored value. A scale
    // row has 1000 steps at 100 per unit, so its spin edit runs from -10 to 10; a tilt row runs
    // from -0.5 to 0.5; the offsets use the same numbers in both controls.
    struct TextureRow
    {
        const char *caption;
        const char *spin;
        int range;
        double scale;
    };
    const TextureRow textureRows[] = { { "Horz Offset", "speShapeTextureOffsetX", 100, 1 },
        { "Vert Offset", "speShapeTextureOffsetY", 100, 1 }, { "Horz Scale", "speShapeTextureScaleX", 1000, 100 },
        { "Vert Scale", "speShapeTextureScaleY", 1000, 100 }, { "Horz Tilt", "speShapeTextureShearX", 50, 100 },
        { "Vert Tilt", "speShapeTextureShearY", 50, 100 } };
    for (int index = 0; index < 6; ++index) {
        const TextureRow &row = textureRows[index];
        const double limit = row.range / row.scale;
        m_textureSpins[index] = spinBox(row.spin, -limit, limit, 2);
        // The bar's name is the spin edit's with "spe" replaced by "tb": speShapeTextureScaleX
        // gives tbShapeTextureScaleX. The temporary bytes last until trackBar has copied them into
        // a QString.
        m_textureBars[index]
            = trackBar((QByteArrayLiteral("tb") + QByteArray(row.spin).mid(3)).constData(), -row.range, row.range);
        textureForm->addRow(QString::fromLatin1(row.caption), pair(m_textureSpins[index], m_textureBars[index]));
        // The row index becomes the TextureValue, so the rows above must stay in the order of that
        // enumeration.
        const auto which = TShapeProperties::TextureValue(index);
        connect(m_textureSpins[index], &QDoubleSpinBox::valueChanged, this,
            [this, which](double value) { guarded([&] { m_properties.setTextureValue(which, value); }); });
        // Position 150 of a scale bar is applied as 1.5. Spin edit and bar do not write each other
        // here; the refresh sets both from the block's value.
        connect(m_textureBars[index], &QSlider::valueChanged, this, [this, which, scale = row.scale](int position) {
            guarded([&] { m_properties.setTextureValue(which, position / scale); });
        });
    }
    form->addRow(m_textureRows);
    layout->addStretch(1);
    return tab;
}

QWidget *TShapePropsPanel::buildTextTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_text = makeColorRow({ "SpTBXSubmenuItem76", "TBXColorPalette1", "RGBPanelTextColor", "speShapeTextColorAlpha",
                              "tbShapeTextColorAlpha" },
        Target::Text, *form, "Text Color");
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("MemoShapeText"));
    layout->addWidget(m_memo, 1);
    // Each edit in the memo goes to the block at once. Text put in by the refresh also emits this
    // signal, but PanelUpdating is set then and guarded drops it.
    connect(m_memo, &QPlainTextEdit::textChanged, this,
        [this] { guarded([&] { m_properties.setShapeText(m_memo->toPlainText()); }); });
    return tab;
}

// A negative value stands for no colour. The 64-bit type keeps it apart from all ARGB values,
// since opaque white is 4294967295 and not -1. The last value is remembered, so a refresh without
// a colour change builds no new icon.
void TShapePropsPanel::showSwatch(ColorRow &row, qint64 argb)
{
    if (row.swatch == argb)
        return;
    row.swatch = argb;
    QPixmap swatch(row.button->iconSize());
    swatch.fill(Qt::white);
    if (argb >= 0) {
        QPainter painter(&swatch);
        // fromRgba keeps the alpha, so a half transparent colour is blended with the white below
        // and one with alpha 0 leaves the swatch white.
        painter.fillRect(swatch.rect(), QColor::fromRgba(QRgb(argb)));
    }
    row.button->setIcon(QIcon(swatch));
}

void TShapePropsPanel::setOpacityPair(ColorRow &row, std::uint32_t argb)
{
    // The control a new colour takes its percentage from (the track bar; the spin edit on the text row) keeps the
    // user's value while it gives this alpha: 50 % is stored as 127, which reads back as 49.8 %, and a bar cut to 49
    // would give the next colour chosen a lower opacity than the one set, a little lower after each refresh.
    const bool kept = TShapeProperties::AlphaOfPercent(percentOf(row)) == argb >> 24;
    const double percent = TShapeProperties::PercentOfAlpha(argb);
    // On the text row the spin edit is the control percentOf reads, so it is left alone while its
    // value still gives this alpha. On the other rows it is only a display and shows the exact
    // percentage, 49.8 for alpha 127, while the bar stays at 50.
    if (&row != &m_text || !kept)
        setUnlessTyping(row.opacity, percent);
    if (!kept && row.opacityBar->value() != int(percent))
        row.opacityBar->setValue(int(percent));
}

// Without a usable colour both ends get the same grey and the saturation is 0, so the panel
// becomes a flat grey area.
void TShapePropsPanel::setSpectrum(TRGBPanel &panel, bool available)
{
    panel.SetSaturation(available ? 1.0f : 0.0f);
    panel.SetColorFrom(available ? SpectrumFrom : UnavailableGrey);
    panel.SetColorTo(available ? SpectrumTo : UnavailableGrey);
}

// Without a current drawing the controls keep what they show. The early return also ensures an
// editor for refreshWithShape, which reads the unit from it without a test. The flag covers both
// branches, as each sets values that emit signals.
void TShapePropsPanel::RefreshShapePanel()
{
    if (!m_properties.CurrentDrawingEditor())
        return;
    const FlagScope updating(PanelUpdating);
    if (Block *shape = m_properties.CurrentShape())
        refreshWithShape(*shape);
    else
        refreshWithoutShape();
}

// Copies the block's values into the controls and then enables or hides them by fill style. The
// order counts for the fill's opacity controls: they are enabled with the general group first and
// get their final state from the fill style further down.
void TShapePropsPanel::refreshWithShape(Block &shape)
{
    const FillStyle &fill = shape.fill();
    const bool gradient = TShapeProperties::isGradient(fill.style);
    const bool solidOrGradient = fill.style == FillSolid || gradient;
    for (QWidget *control : std::initializer_list<QWidget *> { m_line.button, m_lineStyle, m_startCap, m_endCap,
             m_fillStyleButton, m_line.opacity, m_line.opacityBar, m_fill.opacity, m_fill.opacityBar, m_lineWidth })
        control->setEnabled(true);
    for (QAction *item : fillStyleMenu().actions())
        item->setChecked(FillStyleItems[item->data().toInt()].style == fill.style);
    setOpacityPair(m_line, shape.stroke().color);
    setOpacityPair(m_fill, fill.color);
    setOpacityPair(m_gradient, fill.gradientColor);
    const UnitType unit = m_properties.CurrentDrawingEditor()->unitType();
    m_lineWidth->setSuffix(QLatin1Char(' ') + QString::fromLatin1(TShapeProperties::unitPostfix(unit)));
    m_lineWidth->setSingleStep(TShapeProperties::unitIncrement(unit));
    // While the same shape is shown in the same unit, a width being typed is not overwritten.
    // After a change of shape or unit the number in the field belongs to something else, so it is
    // replaced even when the field has the focus.
    if (m_widthShape == &shape && m_widthUnit == int(unit)) {
        setUnlessTyping(m_lineWidth, shape.stroke().width);
    } else {
        m_lineWidth->setValue(shape.stroke().width);
        m_widthShape = &shape;
        m_widthUnit = int(unit);
    }
    m_lineStyle->setCurrentIndex(int(shape.stroke().pattern));
    m_startCap->setCurrentIndex(TShapeProperties::rowOfCap(shape.stroke().cap));
    m_endCap->setCurrentIndex(TShapeProperties::rowOfCap(shape.stroke().capEnd));
    // The angle is only read from a gradient fill; for other fills the rows are hidden and keep
    // their last numbers.
    if (gradient) {
        setUnlessTyping(m_gradientAngle, fill.gradientAngle);
        m_gradientAngleBar->setValue(int(fill.gradientAngle));
    }
    const bool texture = fill.style == FillTexture;
    m_textureRows->setVisible(texture);
    m_textureRows->move(m_textureRows->x(), texture ? TextureShownTop : TextureHiddenTop);
    if (texture) {
        const double values[] = { fill.textureOffsetX, fill.textureOffsetY, fill.textureScaleX, fill.textureScaleY,
            fill.textureShearX, fill.textureShearY };
        // These factors must equal the scale column in buildAreaTab, or the bar would show another
        // position than the one that set the value: a stored scale of 1.5 belongs at 150.
        const double scales[] = { 1, 1, 100, 100, 100, 100 };
        for (int index = 0; index < 6; ++index) {
            setUnlessTyping(m_textureSpins[index], values[index]);
            m_textureBars[index]->setValue(int(values[index] * scales[index]));
        }
    }
    const TextBlock *text = m_properties.CurrentTextBlock();
    // The memo is written only when its text differs and the user is not in it, because
    // setPlainText moves the cursor to the start and discards the memo's undo history. A shape
    // without a text block shows an empty memo.
    if (!m_memo->hasFocus() && m_memo->toPlainText() != (text ? text->text() : QString()))
        m_memo->setPlainText(text ? text->text() : QString());
    if (text)
        setOpacityPair(m_text, text->fill().color);
    m_openTexture->setEnabled(texture);
    // The first colour serves both a solid fill and a gradient; the second colour's opacity and
    // spectrum are available for a gradient only.
    for (QWidget *control :
        std::initializer_list<QWidget *> { m_fill.button, m_gradient.button, m_fill.opacity, m_fill.opacityBar })
        control->setEnabled(solidOrGradient);
    setSpectrum(*m_fill.panel, solidOrGradient);
    m_gradient.opacity->setEnabled(gradient);
    m_gradient.opacityBar->setEnabled(gradient);
    m_gradientRows->setVisible(gradient);
    setSpectrum(*m_gradient.panel, gradient);
    showSwatch(m_line, shape.stroke().color);
    showSwatch(m_fill, fill.color);
    showSwatch(m_gradient, fill.gradientColor);
    // The cast is needed: without it the two branches would combine to an unsigned type, and -1
    // would arrive as opaque white instead of "no colour".
    showSwatch(m_text, text ? qint64(text->fill().color) : -1);
}

// Sets the width to 0, disables the line and fill controls and clears the four swatches. The other
// controls keep their values, and guarded ignores input from them while no shape is focused.
void TShapePropsPanel::refreshWithoutShape()
{
    m_lineWidth->setValue(0);
    // Forgetting the shape makes the next one refresh the width field in any case, even if it is
    // the same block as before and the field has the focus.
    m_widthShape = nullptr;
    for (QWidget *control : std::initializer_list<QWidget *> { m_line.opacity, m_line.opacityBar, m_lineWidth,
             m_fill.opacity, m_fill.opacityBar, m_line.button, m_lineStyle, m_startCap, m_endCap, m_fillStyleButton })
        control->setEnabled(false);
    for (ColorRow *row : { &m_line, &m_fill, &m_gradient, &m_text })
        showSwatch(*row, -1);
}
