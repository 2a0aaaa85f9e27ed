// TCommandLine: what the editor's command line asks for.
#include "core/startup/commandline.h"

// Answers questions about the start parameters by position, with the program name already dropped;
// nothing is checked or reported, and unknown parameters are simply ignored.
TCommandLine::TCommandLine(QStringList parameters)
    : m_parameters(std::move(parameters))
{
}

TCommandLine TCommandLine::fromArguments(const QStringList &arguments)
{
    return TCommandLine(arguments.mid(1));
}

QString TCommandLine::firstParameter() const
{
    return m_parameters.value(0);
}

bool TCommandLine::noSplash() const
{
    return m_parameters.contains(QLatin1String(NoSplashSwitch), Qt::CaseSensitive);
}

bool TCommandLine::noLoadSettings() const
{
    return firstParameter() == QLatin1String(NoLoadSettingsSwitch);
}

QString TCommandLine::itemLink() const
{
    if (m_parameters.value(1) != QLatin1String(ItemIdSwitch) || m_parameters.value(2).isEmpty())
        return QString();
    return QStringLiteral("quillbox://id.") + m_parameters.value(2);
}
