// TSettingsForm: the "Settings and Preferences" dialog: thirteen pages of options chosen from a tree.
#pragma once

#include "dialogs/settingsnumbers.h"
#include "dialogs/settingsrequest.h"
#include "platform/graphics/color.h"
#include "ui/winmagnetform.h"

#include <QFont>
#include <QKeySequence>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QKeySequenceEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TzarnButton;
class TzarnEdit;

// The dialog holds no settings: it shows a request and, on "Apply" (mrYes), result() reads every control back.
// "Cancel" gives mrNo. What it asks of the rest of the program (folders, fonts, colours, help, the file types)
// goes through the replaceable functions below, so that tests answer them.
class TSettingsForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    static constexpr int PageCount = 13;
    static inline const QString HelpTopic = QStringLiteral("Settings");
    static inline const QString NamingHelpTopic = QStringLiteral("Guide to Automatic Folder Naming.html");
    static inline const QString AssociatedText
        = QStringLiteral("Quillbox files in your system are now associated with Quillbox Pro.");

    explicit TSettingsForm(const TSettingsRequest &request, QWidget *owner = nullptr);

    TSettingsRequest result() const;

    // The page the tree shows and the heading above it.
    int currentPage() const;
    QString heading() const;
    // Selects the tree node of the page; pages without a node (8) and numbers outside 0..12 are refused.
    bool showPage(int page);
    QTreeWidgetItem *pageNode(int page) const;

    // The "Sample:" panel's text for a naming pattern at a time.
    static QString namingPreview(const QString &pattern, double dateTime);
    QString samplePreviewText() const;

    std::function<bool(const QString &caption, QString &folder)> selectFolder;
    std::function<std::optional<QFont>(const QFont &font)> chooseFont;
    std::function<std::optional<TColor>(TColor color)> chooseColor;
    std::function<void(const QString &topic)> showHelp;
    // The file types are registered at once: nothing on success, else why not.
    std::function<std::optional<QString>()> registerFileTypes;
    // An information (true) or error (false) box with a help topic.
    std::function<void(bool information, const QString &text, const QString &helpTopic)> showMessage;

    // Page 0 "Startup".
    QCheckBox *cbRunAtStartup;
    QCheckBox *cbLoadLastTime;
    QCheckBox *cbStartMinimized;
    QCheckBox *cbShowSplash;
    QCheckBox *cbShowLayoutChooser;
    // Page 1 "Minimizing".
    QRadioButton *rbMinimizeToTaskbar;
    QRadioButton *rbMinimizeToTray;
    QCheckBox *cbSaveOnMinimize;
    QCheckBox *cbMinimizeInsteadOfClose;
    // Page 2 "General".
    QCheckBox *cbShowHints;
    QCheckBox *cbAlwaysOnTop;
    QCheckBox *cbAskBeforeLaunchingURL;
    QCheckBox *cbAskBeforeDialling;
    QCheckBox *cbAskBeforeNewWindow;
    QCheckBox *cbSnapToDesk;
    TzarnEdit *edThreshold;
    QRadioButton *rbKeepInsideDesktop;
    QRadioButton *rbAllowOutsideDesktop;
    QCheckBox *cbAutoShowShapeTab;
    QCheckBox *cbAutoShowPaintingTab;
    QCheckBox *cbAutoShowTableTab;
    // Page 3 "Files and Folders".
    TzarnEdit *edRecentFiles;
    QCheckBox *cbAssocLex;
    QRadioButton *rbUseLastFolder;
    QRadioButton *rbUseDefaultFolder;
    TzarnEdit *edDefaultFolder;
    TzarnButton *btnDefaultFolder;
    TzarnButton *btnAssociate;
    QRadioButton *rbOpenInSameWindow;
    QRadioButton *rbOpenInNewWindow;
    // Page 4 "Saving".
    QCheckBox *cbMakeBak;
    QCheckBox *cbAutoSave;
    TzarnEdit *edAutoSaveMinutes;
    QCheckBox *cbBakInOtherFolder;
    TzarnEdit *edBakFolder;
    TzarnButton *btnBakFolder;
    QCheckBox *cbCompressNotes;
    // Page 5 "Notes".
    QRadioButton *rbPasteOriginal;
    QRadioButton *rbPasteAsJPG;
    QSpinBox *spJPGQuality;
    QCheckBox *cbJPGProgressive;
    // Page 6 "Document Tabs".
    QRadioButton *rbTabHintExtended;
    QRadioButton *rbTabHintTitle;
    QRadioButton *rbTabHintFilename;
    QRadioButton *rbTabHintNone;
    QSpinBox *spMaxTabs;
    QCheckBox *cbCustomTabWidth;
    QSpinBox *spTabWidth;
    QCheckBox *cbKeepTabs;
    // Page 7 "Exiting".
    QRadioButton *rbExitSave;
    QRadioButton *rbExitAsk;
    QRadioButton *rbExitDiscard;
    // Page 9 "Outline".
    TzarnEdit *edNameNotebooks;
    TzarnEdit *edNameNotes;
    TzarnEdit *edNameDrawings;
    TzarnEdit *edNamePaintings;
    QLabel *lblNameSample;
    QRadioButton *rbPasteBefore;
    QRadioButton *rbPasteAfter;
    QRadioButton *rbPasteFirstChild;
    QRadioButton *rbPasteLastChild;
    // Page 10 "Hyperlinks".
    QCheckBox *cbAutoMarkURLs;
    QRadioButton *rbStrictDomains;
    QRadioButton *rbAnyAddress;
    QLabel *lblLinkSample;
    TzarnButton *btnLinkFont;
    TzarnButton *btnLinkColor;
    QRadioButton *rbClickCtrl;
    QRadioButton *rbClickSingle;
    QRadioButton *rbClickDouble;
    QCheckBox *cbAutoRefreshLinks;
    // Page 11 "Passwords".
    QRadioButton *rbAskPassOnce;
    QRadioButton *rbAskPassAlways;
    // Page 12 "HotKey".
    QCheckBox *cbUseHotkey;
    QKeySequenceEdit *edHotkey;

    QTreeWidget *tvPages;
    QStackedWidget *pages;
    QLabel *lblHeading;
    TzarnButton *btnHelp;
    TzarnButton *btnApply;
    TzarnButton *btnCancel;

public slots:
    // Enabling follows the switches; run on every click of one and once after filling.
    void updateEnabling();
    void btnAssociateClick();
    void btnLinkFontClick();
    void btnLinkColorClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameControls();
    void buildTree();
    void buildPages();
    QWidget *page(int number);
    void fill(const TSettingsRequest &request);
    void clampOnChange(TzarnEdit *edit, TSettingsNumberLimit limit);
    void folderButton(TzarnButton *button, TzarnEdit *edit, const QString &caption);
    void previewName(const TzarnEdit *edit);
    void setLinkFont(const QFont &font, TColor color);

    TSettingsRequest m_request;
    QKeySequence m_filledHotkey;
    QFont m_linkFont;
    TColor m_linkColor = clBlue;
    TColor m_noteBackColor = clWindow;
};
