// The desktop's handler for one scheme, held by the test.
#include "openedurls.h"

#include <QDesktopServices>
#include <QFileInfo>

OpenedUrls::OpenedUrls(const QString &scheme)
    : m_scheme(scheme)
{
    // Qt calls the slot by its name, so "open" must match a slot that takes a QUrl.
    QDesktopServices::setUrlHandler(m_scheme, this, "open");
}

OpenedUrls::~OpenedUrls()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}

QStringList OpenedUrls::texts() const
{
    QStringList texts;
    for (const QUrl &url : urls)
        texts << url.toString();
    return texts;
}

QStringList OpenedUrls::fileNames() const
{
    QStringList names;
    // An address that is not a local file gives an empty name, so positions still match those in
    // urls.
    for (const QUrl &url : urls)
        names << QFileInfo(url.toLocalFile()).fileName();
    return names;
}
