// TeSearchForm: the page text search window, non-modal over the reader: a text, two options and Find / Find next.
#pragma once

#include "core/messages/messageboxes.h"
#include "reader/pagetextsearch.h"
#include "ui/winmagnetform.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class RichView;
class TzarnButton;

class TeSearchForm : public TWinMagnetDialog
{
    Q_OBJECT

public:
    inline static const QString NoResults = QStringLiteral("No results were found in this current document.");
    inline static const QString NoMoreResults = QStringLiteral("No more results found.");
    inline static const QString SyntaxError
        = QStringLiteral("There is an error in the regular expression search syntax.");

    // Searches the page; the boxes go through showMessage.
    TeSearchForm(RichView &page, std::function<void(MessageKind, const QString &)> showMessage, QWidget *owner);

    QLineEdit *UserSearch;
    QCheckBox *cbCaseSensitive;
    QCheckBox *cbWholeWords;
    TzarnButton *btnFind;
    TzarnButton *btnFindNext;
    TzarnButton *btnClose;

    // "&Find" and "Find &next".
    void Find();
    // The matches of the current search so far.
    int matchCount() const { return m_search.matches(); }

private:
    void searchTextChanged();
    // A box over the window; the window takes the keys back once it is closed.
    void tell(MessageKind kind, const QString &text);

    TPageTextSearch m_search;
    std::function<void(MessageKind, const QString &)> m_showMessage;
};
