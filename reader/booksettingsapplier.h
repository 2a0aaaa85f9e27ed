// TBookSettingsApplier: puts a book's eBook settings on the reader's window: logo, addresses, switches, caption.
#pragma once

class QAction;
class QString;
class TMainReaderForm;
class TPublicationSettings;

// A switch is on only when its value is 1. Switches that are off hide or disable their commands until the
// settings are applied again (a later book may switch them on). The cover splash is the window's own step.
class TBookSettingsApplier
{
public:
    // The navigator is given room again when it is left narrower than this.
    static constexpr int NarrowNavigator = 5;
    // What a logo click does.
    enum ClickAction { NoAction = 0, OpenWebSite = 1, WriteEmail = 2, ShowAbout = 3 };

    explicit TBookSettingsApplier(TMainReaderForm &window);

    // Settings whose switches are all on: the reader's before any book was read.
    static TPublicationSettings allSwitchesOn();

    void apply();

private:
    void applyLogoAction();
    void applyAddresses();
    void applySwitches();
    void applyNavigator(bool shown);
    void followCommands();
    void applyLogoPicture();
    void applyCaption();
    QAction *command(const char *name) const;

    TMainReaderForm &m_window;
    const TPublicationSettings &m_settings;
};
