// TInstanceCheck: keeps the editor to one process per user; a second start hands its file to the running one.
#include "core/startup/instancecheck.h"
#include "core/settings/settingsstorage.h"
#include "core/startup/commandline.h"
#include "platform/registry/abstractregistry.h"
#include "platform/singleinstance/singleinstance.h"

#include <QFileInfo>

// Lets only the first process of an instance name go on and passes a later start's first parameter
// to it. CheckSingleInstance returns true when this process should continue and false when the
// running one has taken over; a message arriving from a later start comes out as fileHandedOver.
TInstanceCheck::TInstanceCheck(AbstractRegistry &registry, const QString &instanceName, QObject *parent)
    : QObject(parent)
    , m_registry(registry)
    , m_instance(new SingleInstance(instanceName, this))
{
    // A later start without a parameter sends an empty message; value(0) then gives an empty text,
    // and the signal is still emitted.
    connect(m_instance, &SingleInstance::messageReceived, this,
        [this](const QStringList &message) { emit fileHandedOver(message.value(0)); });
}

TInstanceCheck::~TInstanceCheck() = default;

bool TInstanceCheck::CheckSingleInstance(const TCommandLine &commandLine)
{
    // Stored before the outcome is known, so the parameter is recorded for a start that is handed
    // over as well.
    if (!commandLine.firstParameter().isEmpty())
        storeLastParams(commandLine.firstParameter());
    if (!m_instance)
        return true;
    switch (m_instance->becomePrimaryOrHandOver(handOverMessage(commandLine))) {
    case SingleInstance::Outcome::HandedOver:
        return false;
    case SingleInstance::Outcome::Unavailable:
        qWarning("Could not check for another running Quillbox Pro; starting on its own.");
        return true;
    case SingleInstance::Outcome::Primary:
        return true;
    }
    return true;
}

void TInstanceCheck::ReleaseInstanceMutex()
{
    // Ends the check ahead of this object's own destruction. Deleting a child also takes it off
    // its parent, so it is not deleted twice, and the null pointer makes a later
    // CheckSingleInstance return true.
    delete m_instance;
    m_instance = nullptr;
}

QStringList TInstanceCheck::handOverMessage(const TCommandLine &commandLine)
{
    const QString first = commandLine.firstParameter();
    if (first.isEmpty())
        return {};
    // A relative path is resolved here because the running process may have another working
    // folder. Anything that is not an existing file, such as an item link, goes over unchanged.
    const QFileInfo file(first);
    return { file.exists() ? file.absoluteFilePath() : first };
}

void TInstanceCheck::storeLastParams(const QString &firstParameter)
{
    if (!m_registry.openKey(SettingsKeys::ProgramKey, true))
        return;
    m_registry.writeString(SettingsKeys::LastParams, firstParameter);
    m_registry.closeKey();
}
