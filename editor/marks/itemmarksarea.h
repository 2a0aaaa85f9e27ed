// TItemMarksArea: flag markers and item icons: "Edit Flag Markers", the outline's flag menus, the built-in icon
// palette, "Choose Icon from Library..." and "Create Icon from File...".
#pragma once

#include "dialogs/iconlib/iconlibrequest.h"
#include "document/flagmarker.h"
#include "editor/window/editorarea.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class AbstractRegistry;
class ProgramFolder;
class QMenu;
class QToolBar;
class TEditorPrompts;
class TFlagMenu;
class TIconPalette;
class TOutlineIcons;
class TOutlineNode;
class TToolButtonDropDown;
struct TItemMarksPrompts;

struct TItemMarksContext
{
    TEditorPrompts &prompts;
    TItemMarksPrompts &dialogs;
    TOutlineIcons &icons;
    const ProgramFolder &programFolder;
    // "LastOpenPicturePath": where the picture dialog starts and what it remembers.
    QString &lastOpenPicturePath;
    // The open document's flag markers.
    std::function<std::vector<TvFlags> &()> flagMarkers;
    std::function<TOutlineNode *()> focusedNode;
    std::function<std::vector<TOutlineNode *>()> selectedNodes;
    std::function<TOutlineNode *(int32_t id)> nodeById;
    std::function<void(TOutlineNode *node)> nodeChanged;
    // Every row shows its flag anew (the markers changed).
    std::function<void()> outlineChanged;
    std::function<void()> markModified;
    // A new library folder's proposed name from its number.
    std::function<QString(int number)> libraryFolderName;
    // The program's settings, where the icon library keeps its window and last folder; null when none are kept.
    std::function<AbstractRegistry *()> settingsRegistry;
};

class TItemMarksArea : public QObject, public TEditorArea
{
    Q_OBJECT

public:
    // The built-in icon palette: pictures 0 to 179 of the item icons in 20 columns and 9 rows.
    static constexpr int IconPaletteColumns = 20;
    static constexpr int IconPaletteRows = 9;

    explicit TItemMarksArea(TItemMarksContext context, QObject *parent = nullptr);
    ~TItemMarksArea() override;

    void registerActions(TActionRegistry &actions) override;
    // "Use Built-In Icon", "Choose Icon from Library..." and "Create Icon from File...".
    void fillChangeIconMenu(QMenu &menu, const TActionRegistry &actions) const;
    // "Set Flag Marker" opens its flag menu at a click on its button wherever it sits on these toolbars.
    void attachDropDowns(const std::vector<QToolBar *> &toolBars);

    TFlagMenu &flagMenu() const { return *m_flagMenu; }
    // SpTBXSubmenuItem29 ("Set Flag Marker"): the flag menu of the Navigator menu and the outline toolbar.
    QMenu &setFlagMenu() const { return *m_setFlagMenu; }
    // pmFlags: the flag menu a click on a flag picture pops up.
    QMenu &pmFlags() const { return *m_pmFlags; }
    // "Use Built-In Icon".
    TIconPalette &iconPalette() const { return *m_iconPalette; }
    const TIconLibPlace &iconLibPlace() const { return m_iconLibPlace; }

    // A mouse button released over the outline: a left click on a flag picture pops pmFlags up for that item.
    void vstMouseUp(TOutlineNode *flagNode, QPoint globalPos);
    // The outline's focus moved: a flag chosen next applies to that item.
    void focusChanged(TOutlineNode *node);

    void qbaEditFlagMarkersExecute();
    void TBXToolPalette2CellClick(int column, int row);
    void qbaNavIconChangeUIExecute();
    void qbaNavIconFromFileExecute();

private:
    // The icon file's bytes become the focused item's icon, appended to the item icons.
    bool useCustomIcon(TOutlineNode *node, const QByteArray &iconFile);
    QByteArray iconFromPictureFile(const QString &fileName) const;

    TItemMarksContext m_context;
    TFlagMenu *m_flagMenu;
    QMenu *m_pmFlags;
    QMenu *m_setFlagMenu;
    std::unique_ptr<TToolButtonDropDown> m_setFlagDropDown;
    TIconPalette *m_iconPalette;
    TIconLibPlace m_iconLibPlace;
};
