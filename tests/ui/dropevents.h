// Dropping files on a widget, as the window system delivers a drag from a file manager.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QUrl>
#include <QWidget>

// The files dragged over the point of the widget under the mouse and dropped there: the events go to the first
// widget from it upwards that takes drops, at the point in that widget's own coordinates. False when no widget
// takes drops or the drag was not accepted.
inline bool dropFiles(QWidget &under, QPoint at, const QStringList &files)
{
    QWidget *target = &under;
    while (target && !target->acceptDrops())
        target = target->parentWidget();
    if (!target)
        return false;
    const QPoint point = under.mapTo(target->window(), at);
    const QPoint local = target->mapFrom(target->window(), point);
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    QDragEnterEvent enter(local, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(local), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return true;
}
