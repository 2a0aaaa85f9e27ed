// Pictures of the download dialog at work and of the Paste-As dialog with a JPEG preview in test-output/ for
// review; under Xvfb the X11 run draws them with the real window system.
#include "dialogs/html/downloaddataform.h"
#include "dialogs/paste/frmrvlist.h"
#include "support/cannedhttpserver.h"
#include "support/eventwaiting.h"
#include "support/testoutput.h"
#include "ui/zarnbutton.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Grabs the widget and saves it under the name with the platform added, such as
// download-dialog-x11.png, so the two runs do not overwrite each other's pictures. Pending events
// go first, so that layout and repaints are done before the grab. The function must return void
// because ASSERT_FALSE leaves it with a plain return.
void saveShot(QWidget &widget, const QString &name)
{
    QApplication::processEvents();
    const QString platform
        = QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("x11") : QStringLiteral("offscreen");
    const QImage shot = widget.grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(testOutputPath(name + QLatin1Char('-') + platform + QStringLiteral(".png"))));
}

QImage sunset()
{
    // The image starts with undefined pixels, so the sky is filled over its whole area first. The
    // order of the rest matters too: the sun reaches from y 110 to 190, and the ground painted
    // last hides it from 160 down.
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(20, 30, 120));
    sky.setColorAt(1, QColor(250, 150, 60));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 220, 80));
    painter.drawEllipse(QPoint(160, 150), 40, 40);
    painter.fillRect(0, 160, 320, 40, QColor(30, 60, 30));
    return image;
}

} // namespace

TEST(DialogScreenshotsX11, DownloadDialogAtWork)
{
    QTemporaryDir folder;
    CannedHttpServer server;
    server.respond("/pictures/done.png", CannedHttpServer::response("200 OK", QByteArray(5120, 'x')));
    server.respond("/pictures/missing.png", CannedHttpServer::response("404 Not Found", "gone"));
    // The third one streams half of its body and waits.
    TDownloadDataForm form(folder.filePath(QStringLiteral("downloadcache")), nullptr);
    form.AddUrls({ server.address(QStringLiteral("/pictures/done.png")),
        server.address(QStringLiteral("/pictures/missing.png")), server.address(QStringLiteral("/pictures/slow.png")),
        server.address(QStringLiteral("/pictures/later.gif")) });
    form.show();
    // The rows are selected before the click on Start, so the button finds the whole list chosen.
    form.vstDownloads->selectAll();
    form.btnStart->click();
    // The finished file and the missing one make two, so the 404 counts as done too. Waiting for
    // them, and not for the whole queue, catches the dialog while the slow download is still
    // running.
    ASSERT_TRUE(processEventsUntil([&form] { return form.queue().done() == 2; }));
    saveShot(form, QStringLiteral("download-dialog"));
}

TEST(DialogScreenshotsX11, PasteAsWithAJpegPreview)
{
    QMimeData clipboard;
    clipboard.setImageData(sunset());
    clipboard.setText(QStringLiteral("Sunset"));
    TPasteAsRequest request;
    // The request holds a pointer to the clipboard data, so that object must outlive the form.
    // Declared first, it is destroyed last.
    request.clipboard = &clipboard;
    TfrmRVList form(request);
    form.FillFormats();
    form.show();
    // The row is found by its shown text because its place depends on the formats filled in.
    for (int index = 0; index < form.vst->topLevelItemCount(); ++index) {
        if (form.vst->topLevelItem(index)->text(0) == QLatin1String("JPG Image"))
            form.vst->setCurrentItem(form.vst->topLevelItem(index));
    }
    // The quality is set after the JPEG row has become the current one, so the picture shows that
    // row at quality 10.
    form.speQuality->setValue(10);
    saveShot(form, QStringLiteral("paste-as-jpeg"));
}
