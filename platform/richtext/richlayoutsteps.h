// RichLayoutSteps: a document's layout carried on in the background in short steps, in place of Qt's own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractTextDocumentLayout;
class QTextDocument;

// Qt lays a large document out on a timer of its layout's own, each step twice as long as the one before, up to some
// hundred thousand characters: half a second and more of a long table, during which the window answers nothing.
// Its steps are held back here and the layout carried on from the top in slices instead, each step as long as the
// window may wait, the window answering between two.
class RichLayoutSteps : public QObject
{
    Q_OBJECT

public:
    explicit RichLayoutSteps(QTextDocument &document);

    // Holds back the steps of the document's layout, made anew when the document gets another.
    void follow(QAbstractTextDocumentLayout *layout);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isLayoutStep(int timerId) const;
    void restartFrom(int position);
    void step();

    QTextDocument &m_document;
    QPointer<QAbstractTextDocumentLayout> m_layout;
    QTimer m_nextStep;
    // Where the layout is known to have come down to, from the top.
    int m_reached = 0;
    // A pass went down to the end since the last change: a step of Qt's still asked for then is let through.
    bool m_passEnded = false;
};
