// ShowMessageBox: the reader's message box.
#include "reader/readermessagebox.h"

#include "platform/graphics/color.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QLabel>

namespace {

// Shows a one-button modal message by adapting the general TteDynaMess form. The kind serves as
// index twice, into Looks for caption, title and colour and into the picture list of
// showPictureOf, so both must keep the order of MessageKind, and a new kind needs an entry in
// each. The form is completely set up before exec, which returns only after the user has closed
// it.
struct KindLook
{
    const char *caption;
    const char *title;
    TColor titleColor;
};

// By MessageKind: the window caption, the title word and its colour.
constexpr KindLook Looks[] = {
    { "eBook Reader 4.6 - Warning", "Warning", 0x0000FF },
    { "eBook Reader 4.6 - Error", "Error", 0x0080FF },
    { "eBook Reader 4.6 - Information", "Information", 0x1DAF2F },
    { "eBook Reader 4.6 - Confirmation", "Confirmation", 0xD88E49 },
};

void showPictureOf(TteDynaMess &box, MessageKind kind)
{
    // In MessageKind order: Error is 1 and picks ImageError.
    QLabel *const pictures[] = { box.ImageExclamation, box.ImageError, box.ImageInformation, box.ImageQuestion };
    // Hiding all of them first leaves exactly one picture visible, whatever the form showed
    // before.
    for (QLabel *picture : pictures)
        picture->hide();
    pictures[static_cast<int>(kind)]->show();
}

} // namespace

int ShowMessageBox(MessageKind kind, const QString &text, const QString &helpTopic, QWidget *owner)
{
    const KindLook &look = Looks[static_cast<int>(kind)];
    TteDynaMess box(owner);
    box.HelpKey = helpTopic;
    box.setWindowTitle(QString::fromLatin1(look.caption));
    box.MessageLabel->setText(text);
    box.LargeLabel->setText(QString::fromLatin1(look.title));
    QPalette palette = box.LargeLabel->palette();
    palette.setColor(QPalette::WindowText, colorToQColor(look.titleColor));
    box.LargeLabel->setPalette(palette);
    showPictureOf(box, kind);
    // Two of the form's buttons are hidden, and Button2 moves sideways to the place for a single
    // button, keeping its height on the form.
    box.MMButton1->hide();
    box.Button3->hide();
    box.Button2->setText(QStringLiteral("&OK"));
    box.Button2->move(TteDynaMess::SingleButtonLeft, box.Button2->y());
    QApplication::beep();
    return box.exec();
}
