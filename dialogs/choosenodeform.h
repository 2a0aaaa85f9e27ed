// TChooseNodeForm: lets the user pick one item of the open data file, and an anchor of a note, with a preview.
#pragma once

#include "dialogs/chooseitemtree.h"
#include "ui/winmagnetform.h"

#include <QImage>
#include <functional>
#include <optional>

class AbstractRegistry;
class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class RichView;
class TBlockViewer;
class TExSplitter;
class TOutlineIcons;
class TzarnButton;

// What the caller hands the chooser.
struct TChooseNodeRequest
{
    const TOutlineNode *outline = nullptr; // the root of the window's outline
    const TOutlineIcons *icons = nullptr; // the window's item icons; no icons without them
    QString header; // empty: the dialog's own text
    bool anyKind = true; // false: only notes may be chosen
    bool listAnchors = false; // list the anchors of the chosen note
    std::optional<qint32> startId; // the result that stands when the user picks no other item
    bool showIcons = true; // the outline's "Show Outline Icons"
    // The flag picture of a flag id, as the outline's "Show Flag Next To Name" shows it; empty: no flag pictures.
    std::function<int(qint32 flagId)> flagImageIndex = {};
    // Decodes an image's or painting's content for the preview; no picture preview without it. Given with the
    // request, it serves the item the dialog opens on as well.
    std::function<QImage(const TOutlineItem &item)> decodePicture = {};
};

// Shown modally; after mrOk the caller takes chosenId() and ChosenAnchor(). The last chosen id and the preview
// options are kept in the registry and preselected next time.
class TChooseNodeForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    TChooseNodeForm(const TChooseNodeRequest &request, AbstractRegistry &registry, QWidget *owner = nullptr);
    ~TChooseNodeForm() override;

    // -1 while no item is chosen.
    qint32 chosenId() const { return m_chosenId; }
    // The focused anchor's name; empty when none.
    QString ChosenAnchor() const;
    bool treeMode() const { return m_treeMode; }
    void setTreeMode(bool treeMode);
    // Finds the next item whose name contains the text of the "Find name" box, as "&Find" does.
    void findNext();
    void focusRow(int row);
    // The row of the focused node, -1 without one.
    int focusedRow() const;

    // Tells the user something went wrong; a message box without it.
    std::function<void(const QString &text)> tellUser;
    std::function<void(const QString &topic)> showHelp;

    QLabel *Label1;
    QLabel *Label3;
    QLineEdit *TntEdit1;
    TzarnButton *btnFind;
    QTabBar *tabs;
    QTreeWidget *vstCateg;
    QTreeWidget *vstMarkers;
    QCheckBox *cbShowPreview;
    QRadioButton *rbActualContent;
    QRadioButton *rbSummaryComments;
    QWidget *PanelDocHeader;
    QLabel *lblDocTitleIcon; // the chosen item's kind
    QLabel *lblDocTitle;
    QLabel *lblDocCreatedOn;
    QLabel *lblDocModified;
    QLabel *lblDocType;
    QLineEdit *edAuthor;
    QLineEdit *edKeywords;
    QLineEdit *edComments;
    RichView *rv;
    TExSplitter *ExSplitter2; // between the list side and the preview
    TExSplitter *ExSplitter1; // above the anchors
    QLabel *picture;
    TBlockViewer *BlockDraw; // a drawing's preview
    QLabel *lblNoPreview;
    TzarnButton *MMButton8;
    TzarnButton *MMButton9;
    TzarnButton *MMButton4;

private:
    QWidget *createListSide();
    QWidget *createPreviewSide();
    QWidget *createSummary();
    QLayout *createButtons();
    void connectControls();
    void loadSettings();
    void saveSettings() const;
    void fill();
    void sortRows();
    void chooseFocused();
    void showSummary(const TChooserNode &node);
    void showContent(const TChooserNode &node);
    void updatePreview();
    // The row's picture: the flag picture, when shown, before the item's icon, whose selected form may differ.
    QIcon rowIcon(const TChooserNode &node, bool openedNotebook) const;

    const TChooseNodeRequest m_request;
    AbstractRegistry &m_registry;
    TChooseItemTree m_tree;
    std::vector<QTreeWidgetItem *> m_rows;
    bool m_treeMode = true;
    qint32 m_chosenId = -1;
    qint32 m_storedId = -1;
    bool m_sortAscending = false;
    int m_sortColumn = -1; // none until the user clicks the header
};
