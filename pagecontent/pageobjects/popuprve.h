// TPopupRVE: the pop-up window of an annotation: a title line and an editor of the annotation's text.
#pragma once

#include <QWidget>

class RichDocument;
class RichViewEdit;
class TzarnEdit;

// A tool window above the others with a sizing frame. Closing it through its frame does not close it: it asks
// the annotation to, as a click on the icon would.
class TPopupRVE : public QWidget
{
    Q_OBJECT

public:
    static constexpr int InitialWidth = 300;
    static constexpr int InitialHeight = 350;
    static constexpr int GapHeight = 6;

    explicit TPopupRVE(RichDocument &document, QWidget *parent = nullptr);

    TzarnEdit *titleEdit() const { return m_title; }
    RichViewEdit *editor() const { return m_editor; }

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TzarnEdit *m_title;
    RichViewEdit *m_editor;
};
