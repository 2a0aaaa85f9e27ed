// TteDynaMess: the program's message box form: a title band with a picture and a title word, the message,
// and up to three answer buttons that size themselves to their captions.
#include "ui/tedynamess.h"

#include "platform/io/cp1252.h"
#include "ui/controlsbuild.h"
#include "ui/modalresult.h"
#include "ui/namedicons.h"
#include "ui/themecolors.h"
#include "ui/zarnbevel.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int TitleBandHeight = 53;
constexpr int PictureSize = 48;
constexpr QSize PictureCell(74, 52);
constexpr int FormFontPixels = 11;
constexpr int MessageFontPixels = 13;
constexpr int TitleFontPixels = 24;
const char *const FormFontFamily = "MS Shell Dlg 2";

QFont pixelFont(const char *family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

QLabel *picture(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(QRect(QPoint(0, 0), PictureCell));
    label->setPixmap(QPixmap::fromImage(namedIconImage(QString::fromLatin1(name), PictureSize)));
    label->hide();
    return label;
}

// The message and the check box are written in the theme's text colour on the theme's face (black on the plain
// look), so that a dark theme does not hide them.
void themeText(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorToQColor(ThemeColors.WindowText));
    widget->setPalette(palette);
}

} // namespace

TteDynaMess::TteDynaMess(QWidget *owner)
    : TWinMagnetDialog(owner ? owner : QApplication::activeWindow(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_helpViewer(
          QCoreApplication::applicationDirPath() + QStringLiteral("/Help/") + QString::fromLatin1(HelpViewerName))
{
    setWindowTitle(QStringLiteral("Message"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(pixelFont(FormFontFamily, FormFontPixels));
    themeText(this);

    MessageLabel = new QLabel(this);
    MessageLabel->setGeometry(28, 60, 341, MessageHeight);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MessageLabel->setFont(pixelFont(FormFontFamily, MessageFontPixels));
    MessageLabel->setTextFormat(Qt::PlainText);

    BevelLine = new TzarnBevel(this);
    BevelLine->setGeometry(0, 177, ClientWidth, 2);

    createButtons();
    createTitleBand();

    cbdaa = new QCheckBox(QStringLiteral("Don't show this again."), this);
    cbdaa->setGeometry(28, 156, 165, 17);
    cbdaa->hide();
}

void TteDynaMess::createButtons()
{
    Button2 = new TzarnButton(QStringLiteral("&Yes"), this);
    Button2->setGeometry(129, 185, 80, 23);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &TteDynaMess::Button2Click);
    Button3 = new TzarnButton(QStringLiteral("&Cancel"), this);
    Button3->setGeometry(305, 185, 80, 23);
    connect(Button3, &QPushButton::clicked, this, &TteDynaMess::Button3Click);
    MMButton4 = new TzarnButton(QStringLiteral("&Help"), this);
    MMButton4->setGeometry(7, 185, 39, 24);
    MMButton4->setAutoDefault(false);
    connect(MMButton4, &QPushButton::clicked, this, &TteDynaMess::MMButton4Click);
    // The reader has no help: its box never offers Help.
    if (isReaderBuild()) {
        MMButton4->hide();
        MMButton4->setEnabled(false);
    }
    MMButton1 = new TzarnButton(QStringLiteral("&No"), this);
    MMButton1->setGeometry(217, 185, 80, 23);
    connect(MMButton1, &QPushButton::clicked, this, &TteDynaMess::MMButton1Click);
    setTabOrder(Button2, MMButton1);
    setTabOrder(MMButton1, Button3);
    setTabOrder(Button3, MMButton4);
}

void TteDynaMess::createTitleBand()
{
    Panel1 = new TzarnPanel(this);
    Panel1->setGeometry(0, 0, ClientWidth, TitleBandHeight);
    Panel1->setBevelOuter(TPanelBevel::bvNone);
    Panel1->setBorderStyle(TPanelBorder::bsSingle);
    Panel1->setColor(clWhite);
    // The band's pictures and title sit in its client area, inside the border.
    auto *client = new QWidget(Panel1);
    client->setGeometry(Panel1->clientRect());
    ImageInformation = picture(client, "MSG_INFORMATION");
    ImageError = picture(client, "MSG_ERROR");
    ImageExclamation = picture(client, "MSG_EXCLAMATION");
    ImageQuestion = picture(client, "MSG_QUESTION");
    LargeLabel = new QLabel(QStringLiteral("Confirmation"), client);
    LargeLabel->setGeometry(76, 9, 261, 33);
    LargeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LargeLabel->setFont(pixelFont("Verdana", TitleFontPixels));
    LargeLabel->setTextFormat(Qt::PlainText);
}

int TteDynaMess::buttonWidthFor(const QString &caption) const
{
    // Measured as the caption's code-page text would be, prefix character included.
    const QString measured = Cp1252::decode(Cp1252::encode(QStringLiteral("  ") + caption + QStringLiteral("  ")));
    return QFontMetrics(font()).horizontalAdvance(measured) + ButtonPadding;
}

void TteDynaMess::ArrangeButtons()
{
    int x = width();
    if (!Button3->isHidden()) {
        const int w = buttonWidthFor(Button3->text());
        x -= w + ButtonGap;
        Button3->setGeometry(x, Button3->y(), w, Button3->height());
    }
    x -= ButtonGap;
    if (!MMButton1->isHidden()) {
        const int w = buttonWidthFor(MMButton1->text());
        x -= w;
        MMButton1->setGeometry(x, MMButton1->y(), w, MMButton1->height());
        x -= ButtonGap;
    }
    if (!Button2->isHidden()) {
        const int w = buttonWidthFor(Button2->text());
        Button2->setGeometry(x - w, Button2->y(), w, Button2->height());
    }
}

void TteDynaMess::Button2Click()
{
    done(mrYes);
}

void TteDynaMess::MMButton1Click()
{
    done(mrNo);
}

void TteDynaMess::Button3Click()
{
    done(mrCancel);
}

void TteDynaMess::MMButton4Click()
{
    const QFileInfo viewer(m_helpViewer);
    if (!viewer.isFile() || !viewer.isExecutable())
        return;
    // The topic is one argument of its own: no shell ever reads it.
    const QStringList arguments = HelpKey.isEmpty() ? QStringList() : QStringList { HelpKey };
    QProcess::startDetached(viewer.absoluteFilePath(), arguments);
}

void TteDynaMess::reject()
{
    done(mrCancel);
}

void TteDynaMess::keyPressEvent(QKeyEvent *event)
{
    // Esc answers with the cancel button while it shows, and closes a box whose only answer is OK as its close box
    // does; a question without a cancel button waits for one of its answers.
    if (event->key() == Qt::Key_Escape && Button3->isHidden()) {
        event->accept();
        if (MMButton1->isHidden())
            reject();
        return;
    }
    TWinMagnetDialog::keyPressEvent(event);
}

// The box asks the window manager for no minimise and no maximise button (it sets neither hint), but some window
// managers offer them anyway. A box minimised out of sight would leave the program waiting for an answer the user
// cannot give, so it comes straight back.
void TteDynaMess::changeEvent(QEvent *event)
{
    TWinMagnetDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
                // The keys come back with it: the window manager may give them to the blocked window behind.
                raise();
                activateWindow();
            },
            Qt::QueuedConnection);
}

void TteDynaMess::fitMessage()
{
    const int needed = MessageLabel->heightForWidth(MessageLabel->width()) + MessagePadding;
    const int extra = std::max(0, needed - MessageHeight) - (MessageLabel->height() - MessageHeight);
    if (extra == 0)
        return;
    MessageLabel->resize(MessageLabel->width(), MessageLabel->height() + extra);
    for (QWidget *below : std::initializer_list<QWidget *> { BevelLine, Button2, MMButton1, Button3, MMButton4, cbdaa })
        below->move(below->x(), below->y() + extra);
    setFixedSize(width(), height() + extra);
}

void TteDynaMess::showEvent(QShowEvent *event)
{
    fitMessage();
    TWinMagnetDialog::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
