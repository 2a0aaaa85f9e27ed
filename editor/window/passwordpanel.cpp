// The unlock panel: the notice, the masked password box and its OK button.
#include "editor/window/passwordpanel.h"

#include "ui/zarnedit.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the unlock panel and turns the user's input into signals; it checks no password itself.
// The OK button and Enter in the box both emit unlockRequested with the typed text. The
// constructor installs the panel as the box's event filter, so eventFilter sees its keys before
// the box does. The typed text stays in the box after a request until reset empties it.
TPasswordPanel::TPasswordPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelPasswd"));
    // Hidden in the page stack most of the time, the panel does not hold the window at its size; in a small window
    // its lower part is cut off.
    setMinimumSize(1, 1);
    auto *title = new QLabel(QStringLiteral("Protected Document"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    title->setFont(titleFont);
    auto *notice = new QLabel(QStringLiteral("This item is protected with a password. The content of this item "
                                             "cannot be accessed until a valid password is given."),
        this);
    notice->setWordWrap(true);
    auto *group = new QGroupBox(QStringLiteral(" Enter Required Password "), this);
    eItemPasswd = new TzarnEdit(group);
    eItemPasswd->setObjectName(QStringLiteral("eItemPasswd"));
    eItemPasswd->setEchoMode(QLineEdit::Password);
    eItemPasswd->installEventFilter(this);
    SpTBXButton5 = new QPushButton(QStringLiteral("OK"), group);
    auto *row = new QHBoxLayout(group);
    row->addWidget(eItemPasswd, 1);
    row->addWidget(SpTBXButton5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(notice);
    layout->addWidget(group);
    // Takes the spare height, so that the rows above stay together at the top.
    layout->addStretch(1);
    connect(SpTBXButton5, &QPushButton::clicked, this, [this] { emit unlockRequested(eItemPasswd->text()); });
}

void TPasswordPanel::reset()
{
    eItemPasswd->clear();
}

bool TPasswordPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eItemPasswd && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit unlockRequested(eItemPasswd->text());
            // True ends the key press here, so the box does not handle Enter a second time.
            return true;
        }
        // Tab without Ctrl is not taken and moves the focus as usual.
        if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier)) {
            emit outlineFocusRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
