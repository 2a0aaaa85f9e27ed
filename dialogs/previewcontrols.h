// TPreviewControls: keeps the live widgets of a previewed note from taking changes.
#pragma once

#include <QObject>

class RichView;

// Watches a view (and every text box nested in it) for the widgets made over its embedded objects: an
// annotation's title and text and a nested box's text are made read-only, so that nothing typed into a preview
// looks as if it were kept.
class TPreviewControls : public QObject
{
    Q_OBJECT

public:
    explicit TPreviewControls(RichView &view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(RichView &view);
    void makeReadOnly(QObject *child);
};
