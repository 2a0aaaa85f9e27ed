// TExplorerThumbnails: the pictures of the files explorer's thumbnail view, decoded scaled in the background.
#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QThreadPool>

class TExplorerThumbnails : public QObject
{
    Q_OBJECT

public:
    // Pictures whose decoding would take more than this many megabytes are left undecoded.
    static constexpr int AllocationLimitMB = 64;

    explicit TExplorerThumbnails(QObject *parent = nullptr);
    ~TExplorerThumbnails() override;

    // The file's picture at most size by size when it is decoded; a null icon while it is being decoded, and for
    // a file that is no picture that can be read (within the allocation limit).
    QIcon thumbnail(const QString &fileName, int size);
    // Forgets the pictures, as after a change of size.
    void clear();
    // Waits for the decodings under way (tests).
    void waitForDone();

    static bool IsPictureFile(const QString &fileName);

signals:
    // A picture is decoded: the view repaints its file.
    void ready(const QString &fileName);

private:
    void decoded(const QString &key, const QString &fileName, const QImage &image);

    QThreadPool m_pool;
    QHash<QString, QIcon> m_pictures;
    QSet<QString> m_pending;
};
