// TPaintingPanel: the painting properties panel.
#include "editor/paint/paintingpanel.h"

#include "editor/paint/paintcommands.h"
#include "editor/window/actionregistry.h"
#include "pagecontent/paintcanvas/zarnpaint.h"
#include "ui/rgbpanel.h"
#include "ui/themepaletteitem.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr int SwatchSize = 16;
constexpr int ColorPanelHeight = 120;
constexpr int LargestNibSize = 2000;
constexpr int StartNibSize = 10;
constexpr int PickerBevelContrast = -25;

} // namespace

// The starting values are set before the signals are connected, so building the panel sends
// nothing to the commands. The closing refresh() then fills the fields from the current canvas.
// The commands are kept by reference and must outlive the panel.
TPaintingPanel::TPaintingPanel(TPaintCommands &commands, const TActionRegistry &actions, QWidget *parent)
    : QWidget(parent)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("PaintingPropsContent"));
    auto *header = new QLabel(QStringLiteral("Painting Properties"), this);
    spbPaintingPropsClose = new QToolButton(this);
    spbPaintingPropsClose->setObjectName(QStringLiteral("spbPaintingPropsClose"));
    spbPaintingPropsClose->setText(QStringLiteral("x"));
    spbPaintingPropsClose->setAutoRaise(true);
    connect(spbPaintingPropsClose, &QToolButton::clicked, this, &TPaintingPanel::closeRequested);

    SpTBXSubmenuItem95 = new QToolButton(this);
    SpTBXSubmenuItem95->setObjectName(QStringLiteral("SpTBXSubmenuItem95"));
    SpTBXSubmenuItem95->setText(QStringLiteral("Color"));
    SpTBXSubmenuItem95->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A click opens the menu at once; the button has no action of its own.
    SpTBXSubmenuItem95->setPopupMode(QToolButton::InstantPopup);
    auto *colorMenu = new QMenu(SpTBXSubmenuItem95);
    colorMenu->addAction(QStringLiteral("Other Color"), this, [this] { m_commands.chooseOtherColor(); });
    QWidgetAction *palette
        = CreateThemePaletteItem(*colorMenu, [this](TColor color) { m_commands.applyPaletteColor(color); });
    palette->setObjectName(QStringLiteral("TBXColorPalette12"));
    colorMenu->addAction(palette);
    SpTBXSubmenuItem95->setMenu(colorMenu);

    RGBPanelPaintingColor = new TRGBPanel(this);
    RGBPanelPaintingColor->setObjectName(QStringLiteral("RGBPanelPaintingColor"));
    RGBPanelPaintingColor->setMinimumHeight(ColorPanelHeight);
    RGBPanelPaintingColor->SetUpAsColorPicker(PickerBevelContrast);
    // The picker's mouse events arrive in eventFilter, which turns the point under the mouse into
    // a colour.
    RGBPanelPaintingColor->installEventFilter(this);

    spePaintingColorAlpha = new QDoubleSpinBox(this);
    spePaintingColorAlpha->setObjectName(QStringLiteral("spePaintingColorAlpha"));
    spePaintingColorAlpha->setRange(0, 100);
    // Whole percents let the spin box and the integer slider hold the same value, so int(value)
    // below loses nothing.
    spePaintingColorAlpha->setDecimals(0);
    spePaintingColorAlpha->setValue(100);
    tbPaintingColorAlpha = new QSlider(Qt::Horizontal, this);
    tbPaintingColorAlpha->setObjectName(QStringLiteral("tbPaintingColorAlpha"));
    tbPaintingColorAlpha->setRange(0, 100);
    tbPaintingColorAlpha->setValue(100);
    // The spin box is the one that passes opacity on. With m_updating set, moving the slider from
    // here does not come back through the slider's handler: typing 40 moves the slider to 40 and
    // calls setOpacity(40) once.
    connect(spePaintingColorAlpha, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (m_updating)
            return;
        const QScopedValueRollback updating(m_updating, true);
        tbPaintingColorAlpha->setValue(int(value));
        m_commands.setOpacity(value);
        showSwatch();
    });
    // The slider does not call the commands itself. It sets the spin box, whose handler does the
    // rest; m_updating must therefore still be false at that point, or the change would stop
    // there.
    connect(tbPaintingColorAlpha, &QSlider::valueChanged, this, [this](int value) {
        if (m_updating)
            return;
        spePaintingColorAlpha->setValue(value);
    });

    SpTBXLabelItem39 = new QLabel(QStringLiteral("Brush Size"), this);
    spePaintingNibSize = new QDoubleSpinBox(this);
    spePaintingNibSize->setObjectName(QStringLiteral("spePaintingNibSize"));
    spePaintingNibSize->setRange(1, LargestNibSize);
    spePaintingNibSize->setDecimals(0);
    spePaintingNibSize->setValue(StartNibSize);
    connect(spePaintingNibSize, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!m_updating)
            m_commands.setNibSize(value);
    });

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("SpTBXToolbar34"));
    tools->addWidget(SpTBXSubmenuItem95);
    // This is the registry's own action, so its enabled state and its handler are shared with
    // whatever else shows it.
    tools->addAction(&actions.get("qbaImgLoadStamp"));

    auto *title = new QHBoxLayout;
    title->addWidget(header, 1);
    title->addWidget(spbPaintingPropsClose);
    auto *fields = new QFormLayout;
    auto *opacity = new QHBoxLayout;
    opacity->addWidget(spePaintingColorAlpha);
    opacity->addWidget(tbPaintingColorAlpha, 1);
    fields->addRow(QStringLiteral("Opacity %"), opacity);
    fields->addRow(SpTBXLabelItem39, spePaintingNibSize);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(new QLabel(QStringLiteral("Color/Size"), this));
    layout->addWidget(tools);
    layout->addWidget(RGBPanelPaintingColor);
    layout->addLayout(fields);
    layout->addStretch(1);
    refresh();
}

// Copies the canvas's state into the controls. Without a canvas the opacity and size fields are
// disabled and the opacity reads 100.
void TPaintingPanel::refresh()
{
    // The rollback restores the former value rather than false, so a refresh that runs inside the
    // opacity handler leaves that handler's guard in place.
    const QScopedValueRollback updating(m_updating, true);
    const bool canvas = m_commands.CurrentDoodle() != nullptr;
    const TColor32 shown = m_commands.shownColor();
    // Integer division rounds down. An opacity of 50 is stored as alpha 127, and 127 * 100 / 255
    // reads back as 49.
    const int percent = canvas ? alphaComponent(shown) * 100 / 255 : 100;
    spePaintingColorAlpha->setEnabled(canvas);
    tbPaintingColorAlpha->setEnabled(canvas);
    // A field the user is typing in keeps what is typed while the tool stays: its value as stored may read back
    // differently ("5" is the alpha 12, shown as 4), and the next key would go after that.
    const bool toolChanged = m_commands.tool() != m_shownTool;
    // It must be updated after the comparison above, and before the next refresh, or a focused
    // field would be overwritten each time. The start value -1 equals tool() without a canvas.
    m_shownTool = m_commands.tool();
    // The slider is skipped along with the spin box, since the two have to show the same value.
    if (toolChanged || !spePaintingColorAlpha->hasFocus()) {
        spePaintingColorAlpha->setValue(percent);
        tbPaintingColorAlpha->setValue(percent);
    }
    const QString label = m_commands.nibLabel();
    SpTBXLabelItem39->setText(label.isEmpty() ? QStringLiteral("Size") : label);
    // A tool without a size has an empty label: the caption falls back to "Size", and the disabled
    // field keeps its last number.
    spePaintingNibSize->setEnabled(canvas && !label.isEmpty());
    if (!label.isEmpty() && (toolChanged || !spePaintingNibSize->hasFocus()))
        spePaintingNibSize->setValue(m_commands.nibSize());
    showSwatch();
}

// The colour button's swatch: white, then the shown colour blended over it.
void TPaintingPanel::showSwatch()
{
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect(), color32ToQColor(m_commands.shownColor()));
    painter.setPen(Qt::gray);
    // A one pixel pen draws the right and bottom edges just outside the rectangle's size. Taking
    // one off keeps the outline of the 16 pixel swatch on pixels 0 to 15.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    SpTBXSubmenuItem95->setIcon(QIcon(swatch));
}

// While a button is held, Qt goes on sending moves from outside the widget; those points are
// dropped here, so the last colour inside the picker stays. The alpha comes from the opacity
// field, not from the picker.
void TPaintingPanel::takePanelColor(QPoint point)
{
    if (m_updating || !RGBPanelPaintingColor->rect().contains(point))
        return;
    m_commands.pickPanelColor(RGBPanelPaintingColor->colorAt(point), spePaintingColorAlpha->value());
    showSwatch();
}

// Pressing, dragging and releasing with the left button each take the colour under the mouse, so
// the colour follows a drag.
bool TPaintingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != RGBPanelPaintingColor)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Both tests are needed: a move reports no button() but lists the held ones in buttons(),
    // while a release no longer lists the released button there and names it in button().
    const bool leftHeld = (mouse->buttons() & Qt::LeftButton) || mouse->button() == Qt::LeftButton;
    if (leftHeld)
        takePanelColor(mouse->position().toPoint());
    // Returning false lets the picker handle the event as well.
    return false;
}
