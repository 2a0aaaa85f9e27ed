// The item header: labels for the item's fixed values, edits for author, keywords, comments and the custom date.
#include "editor/pages/itemheader.h"

#include "core/utils/numbertext.h"
#include "document/outlineitem.h"
#include "editor/note/notepage.h"
#include "platform/delphi/formatdatetime.h"
#include "platform/delphi/tdatetime.h"
#include "ui/zarnedit.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// A custom date of 1.0 (31 Dec 1899 00:00) or less is no date.
constexpr double LatestNoDate = 1.0;
// Day zero of Delphi dates stands for "no date" in the date edit, which cannot itself be empty.
const QDateTime NoDate(QDate(1899, 12, 30), QTime(0, 0));
// The header button fits the collapsed header's title line.
constexpr int ButtonSize = 20;
constexpr int UserDateMinimumWidth = 130;
// The comments box's height; below the date the day buttons take a line, and the comments and the space between
// the rows give it up.
constexpr int CommentsHeight = 60;
constexpr int CommentsHeightWithButtonsBelow = 44;
constexpr int RowSpacingWithButtonsBelow = 2;

QString dateTimeText(double value)
{
    return value > 0 ? Delphi::FormatDateTime(QStringLiteral("c"), value) : QString();
}

} // namespace

// Builds the widgets first, then sets the starting state, and connects the signals last.
// Afterwards showItem fills the fields and remembers what they show, and storeItem compares
// against that to write back just the changes.
TItemHeader::TItemHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelDocHeader"));
    imgDocTitle = new QLabel(this);
    lblDocTitle = new QLabel(this);
    QFont titleFont = lblDocTitle->font();
    titleFont.setBold(true);
    lblDocTitle->setFont(titleFont);
    // A long name is cut at the header's edge (the tool tip holds it whole) rather than widening the window.
    lblDocTitle->setMinimumWidth(1);
    lblDocID = new QLabel(this);
    lblDocCreatedOn = new QLabel(this);
    lblDocModified = new QLabel(this);
    lblDocType = new QLabel(this);
    imgDocType = new QLabel(this);
    edAuthor = new TzarnEdit(this);
    edKeywords = new TzarnEdit(this);
    edComments = new QPlainTextEdit(this);
    edComments->setMaximumHeight(CommentsHeight);
    // Tab moves on from the comments, as from every other field of the header; it types no tab character.
    edComments->setTabChangesFocus(true);
    cbAutoComments = new QCheckBox(QStringLiteral("Auto"), this);
    cbAutoComments->setToolTip(QStringLiteral("Automatically inserts the first 300 characters in the comments"));
    edUserDate = new QDateTimeEdit(this);
    edUserDate->setMinimumDateTime(NoDate);
    // Qt shows this text in place of the minimum value, so NoDate looks blank. It is a space
    // because an empty string would turn the feature off.
    edUserDate->setSpecialValueText(QStringLiteral(" "));
    edUserDate->setCalendarPopup(true);
    // The date box gives up width before the day buttons do, so a narrow window still fits the header.
    edUserDate->setMinimumWidth(UserDateMinimumWidth);
    btnPreviousDay = new QPushButton(QStringLiteral("Previous Day"), this);
    btnTodayAndNow = new QPushButton(QStringLiteral("Today and Now"), this);
    btnNextDay = new QPushButton(QStringLiteral("Next Day"), this);

    TBXButton1 = new QToolButton(this);
    TBXButton1->setObjectName(QStringLiteral("TBXButton1"));
    TBXButton1->setToolTip(QStringLiteral("Open or Close this Header Display"));
    TBXButton1->setAutoRaise(true);
    TBXButton1->setFixedSize(ButtonSize, ButtonSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    auto *title = new QHBoxLayout;
    title->addWidget(imgDocTitle);
    title->addWidget(lblDocTitle, 1);
    title->addWidget(TBXButton1);
    layout->addLayout(title);
    m_details = new QWidget(this);
    auto *form = m_fields = new QFormLayout(m_details);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("ID Num:"), lblDocID);
    form->addRow(QStringLiteral("Created on:"), lblDocCreatedOn);
    form->addRow(QStringLiteral("Size:"), lblDocModified);
    auto *type = new QHBoxLayout;
    type->addWidget(imgDocType);
    type->addWidget(lblDocType, 1);
    form->addRow(QStringLiteral("Item Type:"), type);
    form->addRow(QStringLiteral("Author:"), edAuthor);
    form->addRow(QStringLiteral("Keywords:"), edKeywords);
    auto *comments = new QHBoxLayout;
    comments->addWidget(edComments);
    comments->addWidget(cbAutoComments, 0, Qt::AlignTop);
    form->addRow(QStringLiteral("Comments:"), comments);
    // A plain QBoxLayout is used because placeDayButtons changes its direction later.
    m_dateRow = new QBoxLayout(QBoxLayout::LeftToRight);
    m_dateRow->addWidget(edUserDate, 1);
    m_dayButtons = new QHBoxLayout;
    m_dayButtons->addWidget(btnPreviousDay);
    m_dayButtons->addWidget(btnTodayAndNow);
    m_dayButtons->addWidget(btnNextDay);
    m_dayButtons->addStretch(1);
    m_dateRow->addLayout(m_dayButtons);
    form->addRow(QStringLiteral("Custom Date:"), m_dateRow);
    layout->addWidget(m_details);
    layout->addStretch(1);
    // Both calls use the details widget, the arrow button and the fields, so they must come after
    // all of these exist.
    setCollapsed(false);
    clear();

    // The comments, the check box and the date edit also signal changes made by code, so m_filling
    // keeps filling the header from counting as an edit.
    const auto userEdit = [this] {
        if (!m_filling)
            emit edited();
    };
    connect(edAuthor, &QLineEdit::textEdited, this, userEdit);
    connect(edKeywords, &QLineEdit::textEdited, this, userEdit);
    connect(edComments, &QPlainTextEdit::textChanged, this, userEdit);
    connect(cbAutoComments, &QCheckBox::toggled, this, userEdit);
    // clicked comes from the user only, never from filling the header.
    connect(cbAutoComments, &QCheckBox::clicked, this, &TItemHeader::cbAutoCommentsClick);
    // The day buttons change the date through setUserDate and so arrive here too, which marks the
    // date as edited.
    connect(edUserDate, &QDateTimeEdit::dateTimeChanged, this, [this, userEdit] {
        if (!m_filling) {
            m_userDateEdited = true;
            userEdit();
        }
    });
    connect(btnPreviousDay, &QPushButton::clicked, this, [this] { moveUserDate(-1); });
    connect(btnNextDay, &QPushButton::clicked, this, [this] { moveUserDate(1); });
    connect(btnTodayAndNow, &QPushButton::clicked, this, [this] { setUserDate(Delphi::Now()); });
    connect(TBXButton1, &QToolButton::clicked, this, &TItemHeader::toggleHeight);
}

void TItemHeader::showItem(const TOutlineItem &item, const QImage &icon)
{
    m_filling = true;
    imgDocTitle->setPixmap(QPixmap::fromImage(icon));
    lblDocTitle->setText(item.Name);
    lblDocTitle->setToolTip(item.Name);
    lblDocID->setText(QString::number(item.Id));
    lblDocCreatedOn->setText(dateTimeText(item.Created));
    showContentSize(item.ContentStream.size());
    setItemType(QStringLiteral("Unknown"));
    m_details->setEnabled(true);
    edAuthor->setText(item.Author);
    edKeywords->setText(item.Keywords);
    // The text is read back from the field because a widget may alter it, for example its line
    // breaks. Comparing with the record instead could report an edit nobody made.
    m_shownAuthor = edAuthor->text();
    m_shownKeywords = edKeywords->text();
    edComments->setPlainText(item.Comments);
    m_shownComments = edComments->toPlainText();
    m_shownUserDate = item.CustomDate > LatestNoDate ? item.CustomDate : 0;
    edUserDate->setDateTime(m_shownUserDate > 0 ? Delphi::toQDateTime(m_shownUserDate) : NoDate);
    m_userDateEdited = false;
    cbAutoComments->setEnabled(true);
    cbAutoComments->setVisible(true);
    cbAutoComments->setChecked(item.SummaryLength > 0);
    m_shownAutoComments = cbAutoComments->isChecked();
    // Just notes with a summary length lock their comments; an item of another kind keeps them
    // editable even with the box ticked.
    edComments->setReadOnly(item.Kind == ItemKind::Note && item.SummaryLength > 0);
    m_filling = false;
}

void TItemHeader::cbAutoCommentsClick(bool checked)
{
    // An unset source counts as no note, since calling an empty std::function would throw.
    const std::optional<QString> noteText = m_autoCommentsSource ? m_autoCommentsSource() : std::nullopt;
    if (!noteText)
        return;
    // The text is cut first and trimmed afterwards, so it can end up shorter than the limit.
    // Unticking leaves the inserted text in place.
    if (checked)
        edComments->setPlainText(noteText->left(TNotePage::AutoCommentsLength).trimmed());
    edComments->setReadOnly(checked);
}

void TItemHeader::setItemType(const QString &text, const QImage &icon)
{
    lblDocType->setText(text);
    imgDocType->setPixmap(QPixmap::fromImage(icon));
}

void TItemHeader::showContentSize(qint64 size)
{
    lblDocModified->setText(ByteSizeText(size));
}

bool TItemHeader::autoCommentsTurnedOn() const
{
    // Only the shown and the present state are compared: a box shown ticked, then unticked and
    // ticked again, gives false.
    return cbAutoComments->isChecked() && !m_shownAutoComments;
}

// The remembered values are not updated here, so a second call writes the same changes again until
// showItem or clear resets them. After clear, nothing differs and the record is left alone.
void TItemHeader::storeItem(TOutlineItem &item) const
{
    if (edAuthor->text() != m_shownAuthor)
        item.Author = edAuthor->text();
    if (edKeywords->text() != m_shownKeywords)
        item.Keywords = edKeywords->text();
    if (edComments->toPlainText() != m_shownComments)
        item.Comments = edComments->toPlainText();
    // A flag is used rather than a comparison, so an untouched date never goes through the
    // conversion to QDateTime and back.
    if (m_userDateEdited) {
        const double date = userDate();
        item.CustomDate = date > LatestNoDate ? date : 0;
    }
    // A stored summary length other than ours stays as read until the user changes the box.
    const bool autoComments = cbAutoComments->isEnabled() && cbAutoComments->isChecked();
    // A stored length of 120 stays 120 while the box remains ticked; unticking it stores 0.
    if (autoComments != m_shownAutoComments)
        item.SummaryLength = autoComments ? TNotePage::AutoCommentsLength : 0;
}

void TItemHeader::clear()
{
    m_filling = true;
    for (QLabel *label :
        { imgDocTitle, lblDocTitle, lblDocID, lblDocCreatedOn, lblDocModified, lblDocType, imgDocType })
        label->clear();
    edAuthor->clear();
    edKeywords->clear();
    edComments->clear();
    edUserDate->setDateTime(NoDate);
    m_shownAuthor.clear();
    m_shownKeywords.clear();
    m_shownComments.clear();
    m_shownAutoComments = false;
    cbAutoComments->setChecked(false);
    m_userDateEdited = false;
    // The fields were moved into this widget by its layout, so disabling it disables them too, and
    // storeItem then reads the check box as off.
    m_details->setEnabled(false);
    m_filling = false;
}

void TItemHeader::toggleHeight()
{
    setCollapsed(!collapsed());
}

bool TItemHeader::collapsed() const
{
    // The comparison is reliable because setCollapsed fixes the height at one of two values.
    return height() == SmallHeight;
}

// The fields are hidden, not squeezed, so that the title line keeps its full height in a collapsed header.
void TItemHeader::setCollapsed(bool collapsed)
{
    // The details change visibility before the height does, so that the resize event finds them
    // shown and placeDayButtons can arrange them.
    m_details->setVisible(!collapsed);
    setFixedHeight(collapsed ? SmallHeight : FullHeight);
    TBXButton1->setArrowType(collapsed ? Qt::DownArrow : Qt::UpArrow);
}

bool TItemHeader::dayButtonsBesideDate() const
{
    return m_dateRow->direction() == QBoxLayout::LeftToRight;
}

int TItemHeader::besideDateExtraWidth() const
{
    const int date = qMax(edUserDate->minimumWidth(), edUserDate->minimumSizeHint().width());
    const int buttons = m_dayButtons->minimumSize().width();
    const int beside = date + m_dayButtons->spacing() + buttons;
    // The wider of the two parts sets the width when they are stacked. With a date of 130, buttons
    // of 250 and spacing 6, beside needs 386 and below needs 250, so the difference is 136.
    return beside - qMax(date, buttons);
}

QSize TItemHeader::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    // Taking off the extra width lets the header shrink far enough for the buttons to move below.
    // isHidden is used since isVisible would also be false before the window is shown.
    if (!m_details->isHidden() && dayButtonsBesideDate())
        hint.rwidth() -= besideDateExtraWidth();
    return hint;
}

void TItemHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDayButtons();
}

void TItemHeader::placeDayButtons()
{
    if (m_details->isHidden())
        return;
    // The hint leaves out the extra width in either arrangement, so the threshold does not depend
    // on the present one. With a hint of 300 and an extra of 136, the buttons stand beside the
    // date from 436 up.
    const bool beside = width() >= minimumSizeHint().width() + besideDateExtraWidth();
    if (beside == dayButtonsBesideDate())
        return;
    m_dateRow->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    edComments->setMaximumHeight(beside ? CommentsHeight : CommentsHeightWithButtonsBelow);
    // A spacing of -1 gives the row distance back to the widget style.
    m_fields->setVerticalSpacing(beside ? -1 : RowSpacingWithButtonsBelow);
}

double TItemHeader::userDate() const
{
    // Zero is returned by an exact match with NoDate, the value that setUserDate puts in for zero
    // or less.
    return edUserDate->dateTime() == NoDate ? 0 : Delphi::fromQDateTime(edUserDate->dateTime());
}

void TItemHeader::setUserDate(double value)
{
    edUserDate->setDateTime(value > 0 ? Delphi::toQDateTime(value) : NoDate);
}

void TItemHeader::moveUserDate(int days)
{
    const double shown = userDate();
    // Delphi dates count days, so adding one keeps the time: 45000.25 becomes 45001.25. Without a
    // date the step starts from now, so "Previous Day" gives yesterday at the present time.
    setUserDate((shown > LatestNoDate ? shown : Delphi::Now()) + days);
}
