// The reader's registry-shaped INI store.
#include "reader/zarnregistry.h"

#include <QDebug>
#include <QFileInfo>

// Passes registry-style calls on to one INI file, with OpenKey choosing the section that later
// reads and writes use. Writes change only the IniFile object until UpdateFile, called directly or
// by the destructor, puts them on disk. When the folder is missing m_ini stays null, and each
// method that uses it checks for that first.
TzarnRegistry::TzarnRegistry(const QString &fileName)
    : m_fileName(fileName)
{
    if (QFileInfo(QFileInfo(fileName).absolutePath()).isDir())
        m_ini = std::make_unique<IniFile>(fileName);
}

TzarnRegistry::~TzarnRegistry()
{
    UpdateFile();
}

bool TzarnRegistry::UpdateFile()
{
    // Having nothing to write counts as success, also without an INI file, so false means a write
    // that was tried and failed.
    if (!m_ini || !m_ini->isModified())
        return true;
    if (m_ini->updateFile())
        return true;
    qWarning() << "The reader's settings could not be written:" << m_ini->errorString();
    return false;
}

bool TzarnRegistry::OpenKey(const QString &section, bool)
{
    if (!m_ini)
        return false;
    m_section = section;
    return true;
}

bool TzarnRegistry::ValueExists(const QString &name) const
{
    return m_ini && m_ini->valueExists(m_section, name);
}

bool TzarnRegistry::ReadBool(const QString &name) const
{
    return m_ini && m_ini->readBool(m_section, name, false);
}

int32_t TzarnRegistry::ReadInteger(const QString &name) const
{
    return m_ini ? m_ini->readInteger(m_section, name, 0) : 0;
}

QString TzarnRegistry::ReadString(const QString &name) const
{
    if (!m_ini)
        return {};
    QString text = m_ini->readString(m_section, name, QString());
    // Undoes the replacement made in WriteString, so both must use the same two marks.
    return text.replace(QuoteMark, QStringLiteral("\"")).replace(SingleQuoteMark, QStringLiteral("'"));
}

void TzarnRegistry::WriteBool(const QString &name, bool value)
{
    if (m_ini)
        m_ini->writeBool(m_section, name, value);
}

void TzarnRegistry::WriteInteger(const QString &name, int32_t value)
{
    if (m_ini)
        m_ini->writeInteger(m_section, name, value);
}

void TzarnRegistry::WriteString(const QString &name, const QString &value)
{
    if (!m_ini)
        return;
    QString text = value;
    m_ini->writeString(m_section, name, text.replace(u'"', QuoteMark).replace(u'\'', SingleQuoteMark));
}
