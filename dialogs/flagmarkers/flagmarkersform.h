// TFlagMarkersForm: the "Flag Markers" dialog: adds, renames, deletes, orders the document's flag markers and
// chooses their pictures; the document gets the list only on "&Save".
#pragma once

#include "core/messages/messageboxes.h"
#include "dialogs/flagmarkers/flagmarkerlist.h"
#include "ui/modalresult.h"
#include "ui/winmagnetform.h"

#include <QIcon>
#include <QStringList>

#include <functional>

class QTreeWidget;
class TIconPalette;
class TzarnButton;

struct TFlagMarkersRequest
{
    std::vector<TvFlags> markers;
    // The flag pictures by index; picture 0 is the "None" picture.
    std::function<QIcon(int index)> flagPicture;
    int pictureCount = 0;
};

class TFlagMarkersForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TFlagMarkersForm(const TFlagMarkersRequest &request, QWidget *owner = nullptr);

    // The questions the dialog asks: mrYes for the first caption, mrNo for the second, mrCancel for the third.
    std::function<ModalResult(MessageKind kind, const QString &text, const QStringList &captions)> askThreeChoices;
    // The tick count new markers take their ids from.
    std::function<qint64()> tickCount;

    const TFlagMarkerList &list() const { return m_list; }
    // The markers as saved; valid after the dialog closed with mrOk.
    const std::vector<TvFlags> &savedMarkers() const { return m_saved; }
    int focusedRow() const;
    void focusRow(int row);
    TIconPalette &iconPalette() const { return *m_palette; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    // Pops the palette up for the focused row at the list's top-left corner.
    void btnIconClick();
    void btnMoveClick(int step);
    void btnSaveClick();
    // The palette for the row whose picture was clicked, at the point given in screen coordinates.
    void popUpPaletteFor(int row, QPoint globalPos);
    void paletteCellClick(int column, int row);

    QTreeWidget *lvFlags;
    TzarnButton *btnAdd;
    TzarnButton *btnEdit;
    TzarnButton *btnDelete;
    TzarnButton *btnIcon;
    TzarnButton *btnMoveUp;
    TzarnButton *btnMoveDown;
    TzarnButton *btnSave;
    TzarnButton *btnCancel;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRows();
    void updateButtons();
    void nameEdited(int row, const QString &name);
    bool cancelChangesAllowed();

    TFlagMarkerList m_list;
    TFlagMarkersRequest m_request;
    std::vector<TvFlags> m_saved;
    TIconPalette *m_palette;
    // The row whose picture the palette changes; -1 for the focused row.
    int m_paletteTarget = -1;
    bool m_filling = false;
};
