// TteDynaMess: the program's message box form: a title band with a picture and a title word, the message,
// and up to three answer buttons that size themselves to their captions.
#pragma once

#include "ui/winmagnetform.h"

#include <QString>

class QCheckBox;
class QLabel;
class TzarnBevel;
class TzarnButton;
class TzarnPanel;

// The form has no logic beyond its buttons and their layout: the message-box routines fill it (texts,
// title colour, the picture of the message kind, button captions, the help topic, the don't-show-again box),
// show it modally and read its modal result: mrYes from Button2 (the default button, also Enter), mrNo from
// MMButton1, mrCancel from Button3 (the cancel button, also Esc while it shows) and from the close box, and from Esc on
// a box whose only answer is OK.
// Help starts the help viewer program with the help topic and leaves the box open.
class TteDynaMess : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 393;
    static constexpr int ClientHeight = 216;
    // Space between the buttons, and between the last button and the right edge.
    static constexpr int ButtonGap = 10;
    // Added to the width of a caption padded with two blanks on either side.
    static constexpr int ButtonPadding = 6;
    // The left edge of the one button of a box with a single answer (the place of Button3).
    static constexpr int SingleButtonLeft = 305;
    // The message's height; a longer message makes the box taller, so that no line of it is cut.
    static constexpr int MessageHeight = 97;
    static constexpr int MessagePadding = 4;
    // The help viewer program in the "Help" folder beside the program.
    static constexpr const char *HelpViewerName = "qbhelpviewer";

    // The owner is the window active now unless one is given, so the box stays above the window that asked.
    explicit TteDynaMess(QWidget *owner = nullptr);

    QLabel *MessageLabel;
    TzarnBevel *BevelLine;
    TzarnButton *Button2;
    TzarnButton *Button3;
    TzarnButton *MMButton4;
    TzarnButton *MMButton1;
    TzarnPanel *Panel1;
    QLabel *ImageInformation;
    QLabel *ImageError;
    QLabel *ImageExclamation;
    QLabel *ImageQuestion;
    QLabel *LargeLabel;
    QCheckBox *cbdaa;

    // The help topic that the Help button hands to the help viewer; empty unless the routine sets it.
    QString HelpKey;

    // Sizes the visible answer buttons to their captions and right-aligns them in the order Button2,
    // MMButton1, Button3; the Help button keeps its place.
    void ArrangeButtons();
    // The width a button needs for its caption.
    int buttonWidthFor(const QString &caption) const;
    // Makes the message as tall as its wrapped lines need (never below its first height) and moves what lies
    // below it down; done again when the box shows.
    void fitMessage();

    // The help viewer program that Help starts; "Help/qbhelpviewer" beside the program unless set.
    QString helpViewerProgram() const { return m_helpViewer; }
    void setHelpViewerProgram(const QString &path) { m_helpViewer = path; }

public slots:
    void Button2Click();
    void MMButton1Click();
    void Button3Click();
    void MMButton4Click();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createTitleBand();
    void createButtons();

    QString m_helpViewer;
};
