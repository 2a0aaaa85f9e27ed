// TInstanceCheck: keeps the editor to one process per user; a second start hands its file to the running one.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class AbstractRegistry;
class SingleInstance;
class TCommandLine;

class TInstanceCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *InstanceName = "QuillboxAppV4";

    explicit TInstanceCheck(AbstractRegistry &registry, const QString &instanceName = QLatin1String(InstanceName),
        QObject *parent = nullptr);
    ~TInstanceCheck() override;

    // True when this is the only instance and may go on (it then receives later starts' hand-overs); false when
    // another instance runs and has been given this start's first parameter. Every start with a first parameter
    // also leaves it, exactly as given, as "LastParams" under the program's key. When neither listening nor
    // reaching another instance works, the start goes on as the only one.
    bool CheckSingleInstance(const TCommandLine &commandLine);
    // Stops receiving hand-overs.
    void ReleaseInstanceMutex();

    // What a start hands over: its first parameter, as a full path when it names a file from this start's
    // folder (the running instance works in another folder); nothing when there is no first parameter.
    static QStringList handOverMessage(const TCommandLine &commandLine);

signals:
    // On the running instance: a later start's hand-over; the file is the first text, when there is one.
    void fileHandedOver(const QString &fileName);

private:
    void storeLastParams(const QString &firstParameter);

    AbstractRegistry &m_registry;
    SingleInstance *m_instance;
};
