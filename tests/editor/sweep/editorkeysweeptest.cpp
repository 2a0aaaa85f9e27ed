// Every key of the window's commands and every editing key, pressed as the keyboard presses it in every place of the
// editor window where the keyboard focus can rest. Each place is swept in a child process of this test program, so
// that a crash or hang is found with its place and key while the other places go on; after each place the window
// answers at once and a save reads back what the window shows. Run together (--gtest_filter='Places/EditorKeySweep.*')
// the places print the sweep's table, also written to test-output/EditorKeySweep.md.
#include "dialogs/printprevform.h"
#include "editor/window/actionregistry.h"
#include "editorplaces.h"
#include "knownfaults.h"
#include "support/qtprinters.h"
#include "support/sweep/childruns.h"
#include "support/sweep/openedwindowcloser.h"
#include "support/sweep/sweeptable.h"
#include "sweptwindow.h"
#include "windowdriving.h"

#include <QAction>
#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const EditorPlace *placeNamed(const QList<EditorPlace> &places, const QString &name)
{
    for (const EditorPlace &place : places)
        if (place.name == name)
            return &place;
    return nullptr;
}

QList<SweepKey> windowKeys(TMainEditor &window)
{
    QList<QAction *> commands;
    for (const std::string &name : window.actions().names())
        commands.append(&window.actions().get(name));
    return joinedKeys({ keysOfCommands(commands), standardEditingKeys() });
}

// The window of the focused widget (the place's own, such as an annotation's pop-up), else the editor's.
QWindow *focusedWindow(TMainEditor &window)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && focused->window()->windowHandle() ? focused->window()->windowHandle() : window.windowHandle();
}

// The keys and effects of the place but those held back there for a known fault, which are noted instead.
void holdBackKnownFaults(const QString &place, SweepSteps &steps)
{
    QList<SweepKey> held;
    for (const auto &[key, fault] : keysHeldBackIn(place)) {
        held.append(key);
        steps.heldBack.append(key.name() + QStringLiteral(": ") + fault);
    }
    steps.keys.removeIf([&held](const SweepKey &key) { return held.contains(key); });
    steps.effects.removeIf([&held, &steps](const KeyEffect &effect) {
        const bool touches = std::any_of(
            effect.keys.begin(), effect.keys.end(), [&held](const SweepKey &key) { return held.contains(key); });
        if (touches)
            steps.heldBack.append(effect.what + QStringLiteral(": held back with its keys"));
        return touches;
    });
}

// The child's part: one place of the sweep, from the step numbered from.
void sweepOnePlace(const QString &name, int from)
{
    SweepReport report;
    reportTestFailures();
    const QList<EditorPlace> places = editorPlaces();
    const EditorPlace *place = placeNamed(places, name);
    ASSERT_NE(place, nullptr) << name.toStdString();
    SweptWindow swept;
    ASSERT_NE(swept.window(), nullptr) << "the program made no window";
    TMainEditor &window = *swept.window();
    const QPointer<TMainEditor> alive(&window);
    OpenedWindowCloser closer;
    closer.keepShownWindows();

    SweepSteps steps;
    steps.effects = place->effects(window);
    steps.keys = windowKeys(window);
    holdBackKnownFaults(name, steps);
    steps.takePlace = [&] {
        if (!alive)
            return false;
        if (place->holds(window))
            return true;
        if (place->modal)
            return false;
        closer.pause();
        const bool entered = place->enter(window);
        closer.resume();
        return entered && alive && place->holds(window);
    };
    steps.keyWindow = [&]() -> QWindow * { return alive ? focusedWindow(window) : nullptr; };
    steps.finalChecks = [&] { return swept.saveReadsBack(closer); };

    if (place->modal) {
        bool keysPressed = false;
        WindowDriving::whenModal<TPrintPrev>([&](TPrintPrev &preview) {
            closer.keepShownWindows();
            closer.resume();
            QList<QAction *> ownCommands = preview.findChildren<QAction *>();
            steps.keys = joinedKeys({ steps.keys, keysOfCommands(ownCommands) });
            holdBackKnownFaults(name, steps);
            runSweepSteps(steps, from, report, closer);
            keysPressed = true;
            if (preview.isVisible())
                preview.reject();
        });
        closer.pause();
        EXPECT_TRUE(place->enter(window)) << "the place could not be taken";
        closer.resume();
        EXPECT_TRUE(keysPressed);
    } else {
        runSweepSteps(steps, from, report, closer);
    }
    if (alive)
        runFinalChecks(steps, report, closer);
}

} // namespace

class EditorKeySweep : public ::testing::TestWithParam<QString>
{
};

TEST_P(EditorKeySweep, EveryKeyLeavesTheWindowAnsweringAndASaveReadsBack)
{
    sweepPlaceTest(GetParam(), sweepOnePlace);
}

INSTANTIATE_TEST_SUITE_P(Places, EditorKeySweep, ::testing::ValuesIn(editorPlaceNames()),
    [](const ::testing::TestParamInfo<QString> &place) { return placeTestName(place.param); });
