// TItemHeader: the item header `PanelDocHeader` above the page: the item's name, id, dates, kind and its fields.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QDateTimeEdit;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TzarnEdit;
struct TOutlineItem;

// Edits here reach the record only when the item is stored; fields the user did not touch are written back
// exactly as they were read (a date or a line break is never reshaped by being shown).
class TItemHeader : public QWidget
{
    Q_OBJECT

public:
    // The heights "Toggle Header Display" switches between.
    static constexpr int SmallHeight = 26;
    static constexpr int FullHeight = 245;

    TItemHeader(QWidget *parent = nullptr);

    QLabel *imgDocTitle; // the item's outline icon before its name
    QLabel *lblDocTitle;
    QLabel *lblDocID;
    QLabel *lblDocCreatedOn;
    QLabel *lblDocModified;
    QLabel *lblDocType;
    QLabel *imgDocType;
    TzarnEdit *edAuthor;
    TzarnEdit *edKeywords;
    QPlainTextEdit *edComments;
    QCheckBox *cbAutoComments;
    QDateTimeEdit *edUserDate;
    QPushButton *btnPreviousDay;
    QPushButton *btnTodayAndNow;
    QPushButton *btnNextDay;
    QToolButton *TBXButton1; // "Open or Close this Header Display"

    // Fills the header from the record; the kind's text comes with setItemType.
    void showItem(const TOutlineItem &item, const QImage &icon);
    void setItemType(const QString &text, const QImage &icon = {});
    // Writes the fields the user changed back into the record.
    void storeItem(TOutlineItem &item) const;
    // The day buttons stand beside the date where the header is wide enough, else on a line of their own below it.
    bool dayButtonsBesideDate() const;
    // Narrow enough for a small window: the width the fields need with the day buttons below the date.
    QSize minimumSizeHint() const override;

    // The user ticked "Auto" since the item was shown.
    bool autoCommentsTurnedOn() const;
    // "Size:" follows the record's content once the item is stored.
    void showContentSize(qint64 size);
    // No item shown: the fields are empty and take no typing.
    void clear();
    // "Toggle Header Display": collapsed, the header shows its title line only.
    void toggleHeight();
    bool collapsed() const;

    // Where "Auto" takes the note's text from when the user ticks it: nothing while no note is shown, and ticking
    // then only marks the item.
    void setAutoCommentsSource(std::function<std::optional<QString>()> noteText)
    {
        m_autoCommentsSource = std::move(noteText);
    }
    // The user's click on "Auto": ticked, the comments show the start of the note and take no typing; unticked,
    // they take typing again.
    void cbAutoCommentsClick(bool checked);

    // The date in the date edit; 0 when it holds none.
    double userDate() const;
    void setUserDate(double value);

signals:
    // The user changed a field.
    void edited();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setCollapsed(bool collapsed);
    // How much wider the header has to be for the day buttons to stand beside the date.
    int besideDateExtraWidth() const;
    void placeDayButtons();
    void moveUserDate(int days);
    QWidget *labelled(const QString &caption, QWidget *field);

    QWidget *m_details; // everything below the title line
    QFormLayout *m_fields;
    QBoxLayout *m_dateRow; // the date and, beside or below it, the day buttons
    QBoxLayout *m_dayButtons;
    bool m_filling = false;
    std::function<std::optional<QString>()> m_autoCommentsSource;
    // What the fields showed when the item was shown, to tell the user's edits.
    QString m_shownComments;
    QString m_shownAuthor;
    QString m_shownKeywords;
    bool m_shownAutoComments = false;
    double m_shownUserDate = 0;
    bool m_userDateEdited = false;
};
