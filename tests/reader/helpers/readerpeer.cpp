// The reader as the hand-over tests run it in a process of its own, with a stand-in for its user. It runs as
// the reader does and talks over its standard streams:
//   it prints "ready" once the window is up;
//   "prompt CAPTION" when a password dialog comes up, which waits for a line "ok TEXT" or "cancel";
//   "message TEXT" for a message box, which waits for a line "ok";
//   "dialog CAPTION" for any other dialog, which it closes at once;
//   "shown ITEM|PANEL|TEXT" after the window acted on a hand-over: the focused item, the page panel in front and
//   what it says;
//   "search TAB|CAPTION|ROWS" when it reads a line "search": the navigator's tab in front, the search results'
//   caption and each result row as "NAME (SCORE)", separated by ";".
#include "platform/richtext/richview.h"
#include "platform/singleinstance/singleinstance.h"
#include "reader/handover/handoverqueue.h"
#include "reader/inputpebform.h"
#include "reader/mainreaderform.h"
#include "reader/pagenotice.h"
#include "reader/readersearch.h"
#include "reader/readerstart.h"
#include "reader/searchresultdelegate.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"
#include "ui/zarnpanel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <deque>
#include <unistd.h>

namespace {

constexpr int LookIntervalMs = 20;

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QString oneLine(const QString &text)
{
    return text.simplified();
}

QString shownPage(const TMainReaderForm &window)
{
    const TOutlineNode *node = window.focusedNode();
    const QWidget *panel = window.PageArea->currentWidget();
    QString text;
    if (panel == window.PanelRVE)
        text = window.rv->richDocument().plainText();
    else if (panel == window.PanelProtected)
        text = window.ProtectedNotice->shownText();
    return QStringLiteral("shown %1|%2|%3")
        .arg(node ? node->item.Name : QString(), panel->isVisible() ? panel->objectName() : QString(), oneLine(text));
}

QString searchState(const TMainReaderForm &window)
{
    QStringList rows;
    for (int i = 0; i < window.vstSearch->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = window.vstSearch->topLevelItem(i);
        rows << row->text(TReaderSearch::NameColumn) + u' '
                + row->data(TReaderSearch::NameColumn, TSearchResultDelegate::StaticTextRole).toString();
    }
    return QStringLiteral("search %1|%2|%3")
        .arg(window.NavTabs->tabText(window.NavTabs->currentIndex()), window.Panel5->Caption(), rows.join(u';'));
}

// Answers the dialogs the window raises, in the order the test sends its answers.
class StandInUser : public QObject
{
public:
    explicit StandInUser(TMainReaderForm *window)
        : QObject(window)
        , m_window(window)
        , m_input(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
    {
        connect(m_input, &QSocketNotifier::activated, this, &StandInUser::readAnswers);
        auto *look = new QTimer(this);
        connect(look, &QTimer::timeout, this, &StandInUser::lookAtDialogs);
        look->start(LookIntervalMs);
    }

private:
    void readAnswers()
    {
        char buffer[512];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            m_input->setEnabled(false);
            return;
        }
        m_pending += QByteArray(buffer, count);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            m_pending.remove(0, end + 1);
            if (line == QLatin1String("search"))
                printLine(searchState(*m_window));
            else
                m_answers.push_back(line);
        }
    }

    void lookAtDialogs()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *password = qobject_cast<TInputPEBForm *>(dialog);
        auto *box = qobject_cast<TteDynaMess *>(dialog);
        if (!password && !box) {
            printLine(QStringLiteral("dialog ") + dialog->windowTitle());
            dialog->done(QDialog::Accepted);
            return;
        }
        if (m_asked != dialog) {
            m_asked = dialog;
            printLine(password ? QStringLiteral("prompt ") + dialog->windowTitle()
                               : QStringLiteral("message ") + oneLine(box->MessageLabel->text()));
        }
        if (m_answers.empty())
            return;
        const QString answer = m_answers.front();
        m_answers.pop_front();
        if (box) {
            box->done(QDialog::Accepted);
        } else if (answer.startsWith(QLatin1String("ok "))) {
            password->Edit1->setText(answer.mid(3));
            password->OkButton->click();
        } else {
            password->CancelButton->click();
        }
    }

    TMainReaderForm *m_window;
    QSocketNotifier *m_input;
    QByteArray m_pending;
    std::deque<QString> m_answers;
    QPointer<QDialog> m_asked;
};

} // namespace

int main(int argc, char *argv[])
{
    return RunReader(argc, argv, [](TMainReaderForm &window, SingleInstance &) {
        new StandInUser(&window);
        QObject::connect(
            window.HandOvers, &THandOverQueue::handedOver, &window, [&window] { printLine(shownPage(window)); });
        QTimer::singleShot(0, &window, [] { printLine(QStringLiteral("ready")); });
    });
}
