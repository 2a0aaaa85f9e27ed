// TProgramSettings: the editor's program-wide settings as plain fields, each with its start value.
#include "core/settings/programsettings.h"
#include "core/settings/settingstable.h"

#include <QDir>

namespace {

// The shared colour dialog's own custom colours: sixteen white entries, "ColorA" to "ColorP".
QStringList startCustomColors()
{
    // The loop includes both ends, so 'A' to 'P' gives the sixteen entries; each is a "name=value"
    // text rather than a bare colour.
    QStringList colors;
    for (char letter = 'A'; letter <= 'P'; ++letter)
        colors << QStringLiteral("Color%1=FFFFFF").arg(QLatin1Char(letter));
    return colors;
}

// Callable only for a row whose start value is a text, since std::get throws on any other type.
// With programFolder "/opt/qb", an InProgramFolder value "Data/" becomes "/opt/qb/Data/", and an
// empty one becomes "/opt/qb" itself.
QString startText(const SettingDefinition &definition, const QString &programFolder)
{
    const QString given = QString::fromUtf8(std::get<const char *>(definition.startValue));
    if (definition.start == SettingDefinition::Start::AsGiven)
        return given;
    if (given.isEmpty())
        return programFolder;
    const QString path = QDir(programFolder).filePath(given);
    // A folder keeps its closing separator, as the stored paths always had one.
    return given.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('/')) ? path + QLatin1Char('/') : path;
}

} // namespace

// Search terms are the one list built for texts; a list of files would turn each term into an
// absolute path.
TProgramSettings::TProgramSettings(const QString &programFolder)
    : MRUSearchTerms(TRecentList::Entries::Texts)
{
    setStartValues(programFolder);
}

void TProgramSettings::setStartValues(const QString &programFolder)
{
    // The type of the field decides which type is read from startValue, so both must agree in a
    // table row; std::get throws when they differ.
    for (const SettingDefinition &definition : ProgramSettingsTable()) {
        if (auto boolField = std::get_if<bool TProgramSettings::*>(&definition.field))
            this->*(*boolField) = std::get<bool>(definition.startValue);
        else if (auto integerField = std::get_if<qint32 TProgramSettings::*>(&definition.field))
            this->*(*integerField) = std::get<qint32>(definition.startValue);
        else
            this->*std::get<QString TProgramSettings::*>(definition.field) = startText(definition, programFolder);
    }
    CustomColors = startCustomColors();
    // Only the entries and the maximum are reset. Whether a list holds files or texts is fixed at
    // construction and survives this.
    for (const RecentListDefinition &definition : RecentListsTable()) {
        (this->*definition.list).clear();
        (this->*definition.list).setMaxItems(TRecentList::DefaultMaxItems);
    }
    Language = QStringLiteral("English");
}

QString TProgramSettings::toolBarLayoutsKey() const
{
    // Any value other than 1 gives the simple set, the same rule LoadSettings applies to a stored
    // number.
    return ToolIconMode == 1 ? QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Advanced\\")
                             : QStringLiteral("Software\\Quillbox Pro 4\\ToolBarLayouts\\Simple\\");
}
