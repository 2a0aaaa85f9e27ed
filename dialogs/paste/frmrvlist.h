// TfrmRVList: the "Paste Content As..." dialog: the clipboard's forms, a preview of the chosen one, its options.
#pragma once

#include "dialogs/paste/pasteassettings.h"
#include "dialogs/paste/pastekinds.h"
#include "ui/winmagnetform.h"

#include <functional>
#include <vector>

class AbstractRegistry;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMimeData;
class QSpinBox;
class QTreeWidget;
class RichViewEdit;
class TzarnButton;

struct TPasteAsRequest
{
    const QMimeData *clipboard = nullptr;
    // Settings are kept here; none: neither read nor written.
    AbstractRegistry *registry = nullptr;
    // Started with "-noloadsettings": built-in defaults, but still saved at the end.
    bool noLoadSettings = false;
    // Pastes the clipboard's HTML into the preview; none: HTML is not offered.
    std::function<bool(RichViewEdit &preview)> pasteHtml;
};

// Ends with mrOk (also on a double click on a row) or mrCancel; ChosenKind() is the focused row's kind.
class TfrmRVList : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TfrmRVList(TPasteAsRequest request, QWidget *owner = nullptr);
    ~TfrmRVList() override;

    // Lists the kinds the clipboard holds and selects the one chosen last time.
    void FillFormats();
    int ChosenKind() const;
    const std::vector<TPasteKindRow> &rows() const { return m_rows; }
    // The picture of an image kind as previewed (encoded with the options); empty before.
    QByteArray encodedPicture() const { return m_encoded; }
    int quality() const;
    bool progressive() const;

    QTreeWidget *vst;
    QGroupBox *previewGroup;
    RichViewEdit *prve;
    QLabel *ivPreview;
    QCheckBox *cbShowPreview;
    QCheckBox *cbProgressiveEncoding;
    QSpinBox *speQuality;
    TzarnButton *btnOk;
    TzarnButton *btnCancel;

protected:
    void done(int result) override;

private:
    QWidget *createOptions();
    void showPreview();
    void previewPicture(int kind);
    void previewText(int kind);
    void refreshSizes();
    void saveSettings();

    TPasteAsRequest m_request;
    TPasteAsSettings m_settings;
    std::vector<TPasteKindRow> m_rows;
    QByteArray m_encoded;
    bool m_settingsSaved = false;
};
