// TCommandLine: what the editor's command line asks for.
#pragma once

#include <QString>
#include <QStringList>

// The parameters follow the program name: a file to open, optionally followed by "-id" and an item id to go to;
// "-nosplash" anywhere; "-noloadsettings" as the first parameter. Switches are compared with capitals as given.
class TCommandLine
{
public:
    // parameters exclude the program itself.
    explicit TCommandLine(QStringList parameters = {});
    // From QCoreApplication::arguments(), dropping the program.
    static TCommandLine fromArguments(const QStringList &arguments);

    const QStringList &parameters() const { return m_parameters; }
    // The first parameter, or empty: what a second start hands over and the file the first window opens.
    QString firstParameter() const;

    // "-nosplash" in any position, with exactly these capitals.
    bool noSplash() const;
    // "-noloadsettings" as the first parameter: the program runs on start values and saves no settings.
    bool noLoadSettings() const;
    // "quillbox://id." and the third parameter when the second is exactly "-id" and the third is not empty;
    // else empty.
    QString itemLink() const;

    static constexpr const char *NoSplashSwitch = "-nosplash";
    static constexpr const char *NoLoadSettingsSwitch = "-noloadsettings";
    static constexpr const char *ItemIdSwitch = "-id";

private:
    QStringList m_parameters;
};
