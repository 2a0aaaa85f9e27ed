// The reader's dialogs come up centred on their window, or on the screen while the window is not shown.
#include "reader/dialogplacement.h"
#include "reader/customsplashform.h"
#include "reader/inputpebform.h"

#include <QApplication>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Crosses two dialog factories with three owner states and measures where the centre of the
// dialog's frame lands. Each combination builds a fresh owner and dialog, so no position carries
// over from the case before. The owner's centre is expected only when the owner is shown; an
// unshown owner counts like none.
TEST(DialogPlacement, ADialogIsCentredOnItsShownWindowElseOnTheScreen)
{
    const std::pair<const char *, std::function<std::unique_ptr<QWidget>(QWidget *)>> dialogs[] = {
        { "password dialog", [](QWidget *owner) { return std::make_unique<TInputPEBForm>(owner); } },
        { "cover splash", [](QWidget *owner) { return std::make_unique<TcustomSplashForm>(owner); } },
    };
    const struct
    {
        const char *name;
        bool owned;
        bool ownerShown;
    } owners[] = {
        { "no window", false, false },
        { "a window not shown yet", true, false },
        { "a shown window", true, true },
    };
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const auto &[dialogName, makeDialog] : dialogs) {
        for (const auto &o : owners) {
            SCOPED_TRACE(std::string(dialogName) + ", " + o.name);
            QWidget owner;
            // Puts the owner's centre near (290, 210), so on a usual desktop size it is well apart
            // from the screen's centre.
            owner.setGeometry(40, 30, 500, 360);
            if (o.ownerShown) {
                owner.show();
                QApplication::processEvents();
            }
            // Declared after owner and so destroyed before it, which keeps a dialog parented to
            // owner from being deleted twice.
            std::unique_ptr<QWidget> dialog = makeDialog(o.owned ? &owner : nullptr);
            dialog->show();
            QApplication::processEvents();
            const QPoint expected = o.ownerShown ? owner.frameGeometry().center() : screenCentre;
            // QRect::center() rounds to whole pixels, so a small difference is allowed.
            EXPECT_LE((dialog->frameGeometry().center() - expected).manhattanLength(), 2)
                << dialog->frameGeometry().center().x() << "," << dialog->frameGeometry().center().y();
            dialog->hide();
        }
    }
}
