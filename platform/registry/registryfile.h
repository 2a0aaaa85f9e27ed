// The per-user settings file behind every Registry: the key tree in memory, the changes not yet written and the
// state of the disk file they stand on.
#pragma once

#include "platform/registry/registrykey.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Changes stay in memory until save(): the editor writes some 250 values at exit and the file is written once.
// Another process may write the same file (a second editor start leaves "LastParams" for the running one), so
// the tree is read again whenever the file on disk changed, and the unwritten changes are applied again over it.
// A file that cannot be read as settings is renamed aside and the tree starts empty, so callers use their
// start values. Used from the GUI thread only.
class RegistryFile
{
public:
    using Change = std::function<bool(RegistryKey &root)>;

    explicit RegistryFile(QString fileName);
    RegistryFile(const RegistryFile &) = delete;
    RegistryFile &operator=(const RegistryFile &) = delete;

    // One object per file in the process, so every Registry sees the others' unwritten changes.
    static std::shared_ptr<RegistryFile> shared(const QString &fileName);
    // "registry.json" in the per-user settings folder $XDG_CONFIG_HOME/quillbox/.
    static QString defaultFileName();

    const QString &fileName() const { return m_fileName; }
    // The tree, with what another process wrote since it was last read or written here.
    const RegistryKey &root();
    // Applies a change that returns whether it altered the tree; one that did is kept for save().
    bool change(const Change &change);
    bool hasUnsavedChanges() const { return !m_unsaved.empty(); }
    // Writes the tree through a temporary file and a rename when there are unsaved changes. On failure the
    // changes stay for a later try and errorString() says why.
    bool save();
    QString errorString() const { return m_errorString; }
    // Where the last damaged file was moved, or empty.
    QString setAsideFileName() const { return m_setAsideFileName; }

private:
    struct DiskStamp
    {
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSeconds = 0;
        qint64 modifiedNanoseconds = 0;
        bool operator==(const DiskStamp &) const = default;
    };
    static DiskStamp stampFrom(const struct stat &status);
    static std::optional<DiskStamp> stampOf(const QString &fileName);
    static std::optional<DiskStamp> stampOfHandle(int handle);

    void refresh();
    void reload(std::optional<DiskStamp> stamp);
    std::unique_ptr<RegistryKey> readTree(std::optional<DiskStamp> *stamp);
    void setAside(const QString &reason);
    bool writeTree();

    QString m_fileName;
    std::unique_ptr<RegistryKey> m_root;
    std::vector<Change> m_unsaved;
    std::optional<DiskStamp> m_stamp;
    bool m_loaded = false;
    QString m_errorString;
    QString m_setAsideFileName;
};
