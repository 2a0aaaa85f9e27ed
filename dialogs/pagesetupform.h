// TPageSetupForm: the dialog that edits margins, background, item pages, header and footer of printed notes.
#pragma once

#include "dialogs/pagesetupvalues.h"
#include "ui/winmagnetform.h"
#include "ui/zarnstandardcontrols.h"

#include <array>
#include <functional>
#include <optional>

class TColorButton;
class TzarnButton;
class TzarnComboBox;
class TzarnEdit;
class TzarnPanel;

// What the opener gives: the stored values, today's date and time in the chosen pictures for the sample lines, and
// the default note background behind the samples.
struct TPageSetupRequest
{
    TPageSetupValues values;
    QString sampleDate;
    QString sampleTime;
    QColor sampleBackground = Qt::white;
};

// After OK the opener stores values(); Cancel stores nothing.
class TPageSetupForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TPageSetupForm(const TPageSetupRequest &request, QWidget *owner = nullptr);

    // The controls' values: margins in millimetres (typed as inches when "Inches" is chosen).
    TPageSetupValues values() const;

    // The font dialog (a click on the font button or the sample): the chosen font on OK. Qt's font dialog by
    // default; its colour is chosen beside it.
    std::function<std::optional<QFont>(const QFont &current)> chooseFont;
    // The colour dialog of the colour buttons: the chosen colour on OK. Qt's colour dialog by default.
    std::function<std::optional<TColor>(TColor current)> chooseColor;

    // One header or footer group.
    struct LineControls
    {
        TzarnGroupBox *group;
        TzarnEdit *text;
        TzarnPanel *sample;
        TzarnButton *fontButton;
        TColorButton *colorButton; // the font's colour, beside the font button
        TzarnButton *insertButton;
        std::array<TzarnRadioButton *, 3> alignment;
        TzarnCheckBox *shown;
        TPrintLineSettings settings; // the font and colour the sample shows
    };

    std::array<TzarnEdit *, 4> marginEdits;
    std::array<TzarnLabel *, 4> unitLabels;
    TzarnRadioButton *rbMillimeters;
    TzarnRadioButton *rbInches;
    TzarnRadioButton *RzRadioButton1; // print the background
    TzarnRadioButton *RzRadioButton2; // do not print it
    TzarnRadioButton *RzRadioButton9; // each item on its own page
    TzarnRadioButton *RzRadioButton10; // one after another
    TzarnComboBox *ComboBox1;
    TzarnCheckBox *CheckBox1;
    LineControls header;
    LineControls footer;

public slots:
    // Unit labels, margin limits, enabling of the header and footer controls and their samples.
    void Refresh();
    void switchToMillimeters();
    void switchToInches();

private:
    LineControls makeLineGroup(const QString &title, const QString &check, const TPrintLineSettings &line, int top);
    void fillLine(LineControls &controls, const TPrintLineSettings &line);
    void refreshLine(LineControls &controls);
    TPrintLineSettings lineValues(const LineControls &controls) const;
    void chooseLineFont(LineControls &controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_sampleDate;
    QString m_sampleTime;
    QColor m_sampleBackground;
    bool m_refreshing = false;
};
