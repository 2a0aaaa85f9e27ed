// TNoteViewports: the viewports of a note and of the boxes nested in it, watched for the widgets made there.
#pragma once

#include <QPointer>
#include <vector>

class QObject;
class RichView;

// An area that wires the live widgets of a note watches the note's viewport; a nested box made there is an
// editor of its own, whose viewport it then watches as well.
class TNoteViewports
{
public:
    void watch(RichView &editor, QObject *filter);
    bool contains(const QObject *watched) const;
    // Called with each child polished on a watched viewport: a nested box's viewport joins the watched ones.
    void childPolished(QObject *child, QObject *filter);

private:
    std::vector<QPointer<QObject>> m_viewports;
};
