// Reading and writing the reader's window settings.
#include "reader/readersettings.h"

#include "reader/readerfolders.h"
#include "reader/zarnregistry.h"

namespace {

// Carries the window settings between optional fields and the section "Main" of a store. load()
// fills only the fields whose keys exist, while save() writes a default for an empty field, so a
// value that was missing is present after a save. The exception is the bounds of a maximised
// window, which are not written. The key names are spelled out in both methods and must stay the
// same in each.
const QString MainSection = QStringLiteral("Main");

// The value stays empty when the key is absent, so a caller can tell "never saved" from a stored
// false or 0.
template <typename T, typename Read>
void readIfPresent(TzarnRegistry &store, const char *name, std::optional<T> &value, Read read)
{
    const QString key = QString::fromLatin1(name);
    if (store.ValueExists(key))
        value = read(key);
}

} // namespace

QString TReaderSettings::fileIn(const QString &folder)
{
    // The parts are joined without a separator, so the folder must end with one.
    return folder + ProgramName() + QStringLiteral(".ini");
}

TReaderSettings TReaderSettings::load(TzarnRegistry &store)
{
    TReaderSettings settings;
    if (!store.OpenKey(MainSection, false))
        return settings;
    const auto boolean = [&store](const QString &key) { return store.ReadBool(key); };
    const auto integer = [&store](const QString &key) { return int(store.ReadInteger(key)); };
    readIfPresent(store, "Maximized", settings.maximized, boolean);
    readIfPresent(store, "VstShrunken", settings.navigatorShrunken, boolean);
    readIfPresent(store, "LastVstPositionW2", settings.navigatorWidth, integer);
    readIfPresent(store, "Top", settings.top, integer);
    readIfPresent(store, "Left", settings.left, integer);
    readIfPresent(store, "Width", settings.width, integer);
    readIfPresent(store, "Height", settings.height, integer);
    readIfPresent(store, "OpenDialog.FilterIndex", settings.openFilterIndex, integer);
    readIfPresent(
        store, "OpenFilename", settings.openFilename, [&store](const QString &key) { return store.ReadString(key); });
    readIfPresent(store, "ThemeColor", settings.themeColor,
        [&store](const QString &key) { return TColor(store.ReadInteger(key)); });
    store.CloseKey();
    return settings;
}

void TReaderSettings::save(TzarnRegistry &store) const
{
    if (!store.OpenKey(MainSection, true))
        return;
    // While maximised, bounds saved earlier stay in the store: a width of 900 is still there after
    // a maximised session. An empty field counts as not maximised.
    if (maximized.value_or(false)) {
        store.WriteBool(QStringLiteral("Maximized"), true);
    } else {
        store.WriteInteger(QStringLiteral("Top"), top.value_or(0));
        store.WriteInteger(QStringLiteral("Left"), left.value_or(0));
        store.WriteInteger(QStringLiteral("Width"), width.value_or(0));
        store.WriteInteger(QStringLiteral("Height"), height.value_or(0));
        store.WriteBool(QStringLiteral("Maximized"), false);
    }
    store.WriteInteger(QStringLiteral("OpenDialog.FilterIndex"), openFilterIndex.value_or(1));
    store.WriteString(QStringLiteral("OpenFilename"), openFilename.value_or(QString()));
    store.WriteBool(QStringLiteral("VstShrunken"), navigatorShrunken.value_or(false));
    store.WriteInteger(QStringLiteral("LastVstPositionW2"), navigatorWidth.value_or(0));
    // The colour goes out as a signed 32-bit number and load() casts it back; the default is
    // passed as 16115414.
    store.WriteInteger(QStringLiteral("ThemeColor"), int32_t(themeColor.value_or(ZarnDefaultTheme)));
    store.CloseKey();
}
