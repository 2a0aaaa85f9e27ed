// OpenedUrls: takes the addresses of one scheme that the program hands to the desktop, in place of a browser or a
// file viewer, for as long as it lives.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    explicit OpenedUrls(const QString &scheme);
    ~OpenedUrls() override;

    QList<QUrl> urls;
    // The addresses as text.
    QStringList texts() const;
    // The names of the local files, without their folders.
    QStringList fileNames() const;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QString m_scheme;
};
