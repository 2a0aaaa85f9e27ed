// TPublishEBookForm: the "Publish an eBook" dialog: the eBook's details, cover, reader options and logo, and
// the publish step with its result page.
#pragma once

#include "dialogs/publishjob.h"
#include "dialogs/publishvalues.h"
#include "ui/winmagnetform.h"
#include "ui/zarnstandardcontrols.h"

#include <array>
#include <functional>

class AbstractRegistry;
class QStackedWidget;
class TCoverPictureView;
class QTreeWidget;
class TzarnButton;
class TzarnEdit;

// What the opener gives: the values filled from the document, and the publish step (the values stored into the
// document, the document saved, the product written) with the start of a published eBook.
struct TPublishRequest
{
    TPublishValues values;
    std::function<TPublishOutcome(const TPublishValues &values)> publish;
    std::function<void(const QString &target)> preview;
    // Where the dialog keeps its place ("PublishEBookForm"); nullptr when settings are neither read nor saved.
    AbstractRegistry *registry = nullptr;
    // The interface language: any but "English" and "Default" takes the tree's texts from the numbered texts.
    QString language;
};

// "&OK" closes with mrOk and the opener stores values(); "&Cancel" stores nothing; "&Publish" stores, publishes
// and shows the result page, and the dialog stays open.
class TPublishEBookForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    enum Page { DetailsPage = 0, SplashPage = 1, VisualsPage = 2, LogoPage = 3, ResultPage = 5 };

    explicit TPublishEBookForm(const TPublishRequest &request, QWidget *owner = nullptr);

    TPublishValues values() const;
    // Whether the user changed a value since the dialog opened.
    bool changed() const { return m_changed; }

    void showPage(Page page);
    Page currentPage() const;
    // "&Publish".
    void MFButton1Click();
    // Every way of closing writes the place where the dialog stood.
    void done(int result) override;
    // The cover or logo from a file; false with the message shown when it is not a picture or too large.
    bool loadCover(const QString &fileName);
    bool loadLogo(const QString &fileName);
    void clearCover();
    void clearLogo();

    // How the message boxes are shown (the program's message box; tests record them).
    std::function<void(int kind, const QString &message)> showMessage;

    QTreeWidget *tree;
    TzarnEdit *RzMultiEdit4; // title
    TzarnEdit *RzMultiEdit2; // author
    TzarnEdit *RzMultiEdit3; // copyright
    TzarnEdit *RzMultiEdit1; // folder
    TzarnRadioButton *RadioButton7; // stand-alone program
    TzarnRadioButton *RadioButton8; // publication file
    TzarnRadioButton *RadioButton1; // reader splash only
    TzarnRadioButton *RadioButton2; // custom cover
    TCoverPictureView *iv; // the cover view
    TzarnButton *MFButton7; // loads the cover
    TzarnCheckBox *CheckBox7; // fade in
    std::array<TzarnCheckBox *, 8> switches;
    TzarnLabel *ivy; // the logo view
    TzarnEdit *RzMultiEdit5; // web site
    TzarnEdit *RzMultiEdit6; // e-mail
    std::array<TzarnRadioButton *, 4> clickActions; // "Do nothing", browser, e-mail, about
    TzarnLabel *Label20; // status
    TzarnLabel *Label21; // "Your publication has been created."
    TzarnButton *MFButton3; // "&Preview"
    TzarnGroupBox *informationGroup;
    TzarnLabel *Label23; // file name
    TzarnLabel *Label25; // file size
    TzarnLabel *Label27; // kind

private:
    QWidget *createDetailsPage();
    QWidget *createSplashPage();
    QWidget *createVisualsPage();
    QWidget *createLogoPage();
    QWidget *createResultPage();
    void createTree();
    void localizeTree();
    void createButtons();
    void fill(const TPublishValues &values);
    void showCover();
    void showLogo();
    void valueChanged();
    void watchChanges();
    void chooseFolder();
    void chooseCover();
    void chooseLogo();
    void showOutcome(const TPublishOutcome &outcome);
    void loadPlacement();
    void savePlacement() const;

    TPublishRequest m_request;
    QStackedWidget *m_pages;
    QByteArray m_cover;
    QByteArray m_logo;
    QString m_lastTarget;
    bool m_loading = true;
    bool m_changed = false;
};
