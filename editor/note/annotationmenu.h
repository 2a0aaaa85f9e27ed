// TAnnotationMenu: `pmAnnotation`, the pop-up menu of an annotation in a note, with its two icon palettes.
#pragma once

#include <QObject>
#include <QPointer>

class AnnotationPageWidget;
class QMenu;
class QPoint;
class QWidget;

// "Change Annotation Icon" holds the icons (`TBXToolPalette8`, for annotations 16 pixels high) and the small
// icons (`TBXToolPalette7`, 10 pixels high). A cell picks the annotation's icon; a cell of the other size also
// gives the annotation that height, one undo step of the note it sits in.
class TAnnotationMenu : public QObject
{
    Q_OBJECT

public:
    // The palettes' tags: the annotation height each one's icons are drawn for.
    static constexpr int IconsTag = 16;
    static constexpr int SmallIconsTag = 10;
    // Cells per palette row; only the first row's pictures are icons of closed annotations.
    static constexpr int Columns = 10;

    explicit TAnnotationMenu(QWidget *parent);
    ~TAnnotationMenu() override;

    QMenu *pmAnnotation() const { return m_menu; }
    // Opens the menu at a screen point for the annotation (nullptr: opened on anything else).
    void popupFor(AnnotationPageWidget *annotation, const QPoint &globalPos);
    // A palette's cell, by the palette's tag and the cell's index (row x 10 + column).
    void iconCellClicked(int tag, int index);

private:
    QWidget *newPalette(int tag);

    QMenu *m_menu;
    QPointer<AnnotationPageWidget> m_annotation;
};
