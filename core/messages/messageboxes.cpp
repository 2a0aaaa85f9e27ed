// The message-box routines: every error, warning and question of the editor on the program's message box.
#include "core/messages/messageboxes.h"
#include "core/messages/helptopics.h"
#include "platform/graphics/color.h"
#include "platform/sound/systemsound.h"
#include "ui/controlsbuild.h"
#include "ui/tedynamess.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

namespace {

struct KindLook
{
    const char *title;
    TColor titleColor;
    QLabel *TteDynaMess::*picture;
    const char *sound; // the system sound's alias
};

const KindLook kindLooks[] = {
    { "Warning", 0x0000FF, &TteDynaMess::ImageExclamation, "SystemExclamation" },
    { "Error", 0x0080FF, &TteDynaMess::ImageError, "SystemHand" },
    { "Information", 0x1DAF2F, &TteDynaMess::ImageInformation, "SystemAsterisk" },
    { "Confirmation", 0xD88D49, &TteDynaMess::ImageQuestion, "SystemQuestion" },
};

// The window caption is the program's name and the title word: the reader's build names the reader.
QString captionOf(const char *title)
{
    return (isReaderBuild() ? QStringLiteral("eBook Reader 4.6 - ") : QStringLiteral("Quillbox Pro - "))
        + QString::fromLatin1(title);
}

void setTitleColor(QLabel *title, TColor color)
{
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor(colorRed(color), colorGreen(color), colorBlue(color)));
    title->setPalette(palette);
}

// Steps common to every box before its buttons are set.
void prepare(TteDynaMess &box, quint8 kind, const QString &text, const QString &helpTopic)
{
    box.HelpKey = helpTopic;
    // Help opens the topic's page of the program's help, as every other Help button does.
    QObject::disconnect(box.MMButton4, &QPushButton::clicked, &box, &TteDynaMess::MMButton4Click);
    QObject::connect(box.MMButton4, &QPushButton::clicked, &box, [&box] { ShowHelpTopic(box.HelpKey); });
    box.MessageLabel->setText(text);
    ApplyMessageKind(box, kind);
}

// The kind's sound starts as the box opens; a kind without a look has none.
int showWithSound(TteDynaMess &box, quint8 kind)
{
    if (kind < std::size(kindLooks))
        SystemSound::play(QString::fromLatin1(kindLooks[kind].sound));
    return box.exec();
}

void setCaptions(TteDynaMess &box, const QString &caption1, const QString &caption2, const QString &caption3)
{
    box.Button2->setText(caption1);
    box.MMButton1->setText(caption2);
    box.Button3->setText(caption3);
}

} // namespace

void ApplyMessageKind(TteDynaMess &box, quint8 kind)
{
    for (QLabel *picture : { box.ImageExclamation, box.ImageError, box.ImageInformation, box.ImageQuestion })
        picture->hide();
    if (kind >= std::size(kindLooks))
        return;
    const KindLook &look = kindLooks[kind];
    box.setWindowTitle(captionOf(look.title));
    box.LargeLabel->setText(QString::fromLatin1(look.title));
    setTitleColor(box.LargeLabel, look.titleColor);
    (box.*look.picture)->show();
}

int ShowMessageBox(quint8 kind, const QString &text, const QString &helpTopic)
{
    TteDynaMess box;
    prepare(box, kind, text, helpTopic);
    box.MMButton1->hide();
    box.Button3->hide();
    box.Button2->setText(QStringLiteral("&OK"));
    box.Button2->move(TteDynaMess::SingleButtonLeft, box.Button2->y());
    return showWithSound(box, kind);
}

int AskTwoChoices(
    quint8 kind, const QString &text, const QString &helpTopic, const QString &caption1, const QString &caption2)
{
    TteDynaMess box;
    prepare(box, kind, text, helpTopic);
    box.Button3->hide();
    setCaptions(box, caption1, caption2, box.Button3->text());
    box.ArrangeButtons();
    return showWithSound(box, kind);
}

int AskThreeChoices(quint8 kind, const QString &text, const QString &helpTopic, const QString &caption1,
    const QString &caption2, const QString &caption3)
{
    TteDynaMess box;
    prepare(box, kind, text, helpTopic);
    setCaptions(box, caption1, caption2, caption3);
    box.ArrangeButtons();
    return showWithSound(box, kind);
}

int AskThreeChoicesRemembered(bool &askOption, quint8 kind, const QString &text, const QString &helpTopic,
    const QString &caption1, const QString &caption2, const QString &caption3)
{
    TteDynaMess box;
    prepare(box, kind, text, helpTopic);
    setCaptions(box, caption1, caption2, caption3);
    box.ArrangeButtons();
    box.cbdaa->setVisible(askOption);
    box.cbdaa->setChecked(false);
    const int result = showWithSound(box, kind);
    // Only a box that offered the check box can change the option; one asked with the option off keeps it off.
    if (askOption)
        askOption = !box.cbdaa->isChecked();
    return result;
}
