// "Save as an EXE..." worked through the reader's real Save dialog and message boxes: a name typed over one of
// the files the eBook is made from is refused, and a program file that cannot be copied leaves the chosen file as
// it was.
#include "modalanswer.h"
#include "platform/richtext/richview.h"
#include "readerwindowfixture.h"
#include "searchbook.h"
#include "support/samplebook.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

namespace fx = DataFileFixture;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReaderSaveExeDialog : public ReaderWindowFixture
{
protected:
    QString bookFile()
    {
        fx::Document book = SearchBook::document({ { 1, QStringLiteral("Only"), { QStringLiteral("A note") } } });
        book.settings = SampleBook::settings("Only");
        return writeFile(QStringLiteral("book.qbe"), fx::dataFile("4.0", book));
    }

    // "Save as an EXE..." chosen from the page's pop-up menu; the name typed into the Save dialog and the question
    // whether to replace the file there answered Yes; the message box that follows read and closed.
    static QString saveAsExeTyping(TMainReaderForm &window, const QString &name)
    {
        QString message;
        ModalAnswer<TteDynaMess> box([&](TteDynaMess &shown) {
            message = shown.MessageLabel->text();
            for (TzarnButton *button : { shown.Button2, shown.MMButton1, shown.Button3 })
                if (button->isVisible()) {
                    UserInput::leftClick(button, button->rect().center());
                    return;
                }
        });
        ModalAnswer<QFileDialog> save([&](QFileDialog &dialog) {
            auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            UserInput::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            UserInput::keyClicks(edit, name);
            ModalAnswer<QMessageBox> replace([](QMessageBox &question) {
                QAbstractButton *yes = question.button(QMessageBox::Yes);
                UserInput::leftClick(yes, yes->rect().center());
            });
            UserInput::keyClick(edit, Qt::Key_Return);
        });
        QWidget *page = window.rv->viewport();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20), page->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(page, &rightClick);
        QMenu *menu = window.PagePopupMenu;
        EXPECT_TRUE(processEventsUntil([&] { return menu->isVisible(); }, 3000));
        for (QAction *each : menu->actions())
            if (each->text() == QStringLiteral("Save as an EXE..."))
                UserInput::leftClick(menu, menu->actionGeometry(each).center());
        QApplication::processEvents();
        return message;
    }
};

} // namespace

TEST_F(ReaderSaveExeDialog, ANameTypedOverTheBookOrTheProgramIsRefusedAndLeavesThemWhole)
{
    const QString book = bookFile();
    const QString program = plainProgram();
    for (const QString &source : { book, program }) {
        SCOPED_TRACE(source.toStdString());
        auto window = std::make_unique<TMainReaderForm>(QStringList { book, QStringLiteral("-canexe") }, program);
        window->resize(700, 500);
        showStarted(*window);
        const QByteArray before = contents(source);
        const QString message = saveAsExeTyping(*window, QFileInfo(source).fileName());
        EXPECT_TRUE(message.contains(QFileInfo(source).fileName())) << message.toStdString();
        EXPECT_EQ(contents(source), before);
    }
}

TEST_F(ReaderSaveExeDialog, AProgramThatCannotBeCopiedLeavesTheChosenFileAsItWas)
{
    const QString book = bookFile();
    const QString target = writeFile(QStringLiteral("Earlier eBook"), QByteArray("an earlier eBook"));
    // The running program's file went away after the start.
    auto window = std::make_unique<TMainReaderForm>(
        QStringList { book, QStringLiteral("-canexe") }, folder.filePath(QStringLiteral("gone")));
    window->resize(700, 500);
    showStarted(*window);
    const QString message = saveAsExeTyping(*window, QStringLiteral("Earlier eBook"));
    EXPECT_TRUE(message.contains(QStringLiteral("gone"))) << message.toStdString();
    EXPECT_EQ(contents(target), QByteArray("an earlier eBook"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}
