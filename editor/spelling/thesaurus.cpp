// TThesaurus: MyThes behind Qt strings.
#include "editor/spelling/thesaurus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio> // mythes.hxx needs FILE
#include <mythes.hxx>

// Puts a MyThes index and data pair behind Qt strings. openFirstIn tries candidate pairs through
// this constructor and returns the first that opened; the constructor settles the pair's encoding,
// which lookupExactly uses for both the word sent and the texts received. A pair that fails to
// open leaves m_thesaurus null, and lookups then return no meanings.
TThesaurus::TThesaurus(const QString &indexPath, const QString &dataPath)
{
    if (!QFileInfo(indexPath).isReadable() || !QFileInfo(dataPath).isReadable())
        return;
    auto thesaurus
        = std::make_unique<MyThes>(QFile::encodeName(indexPath).constData(), QFile::encodeName(dataPath).constData());
    const char *encoding = thesaurus->get_th_encoding();
    if (!encoding)
        return; // the index could not be read
    // Any encoding other than UTF-8, in whatever letter case it is written, is handled as Latin-1
    // by lookupExactly.
    m_utf8 = QByteArray(encoding).compare("UTF-8", Qt::CaseInsensitive) == 0;
    m_thesaurus = std::move(thesaurus);
}

TThesaurus::~TThesaurus() = default;

std::unique_ptr<TThesaurus> TThesaurus::openFirstIn(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QDir dir(folder);
        QFileInfoList indexes = dir.entryInfoList({ QStringLiteral("th_*.idx") }, QDir::Files, QDir::Name);
        // Stable, so name order survives within both groups: th_de, th_en_GB, th_en_US becomes
        // th_en_GB, th_en_US, th_de. The preference works inside one folder only; an earlier
        // folder still wins over a later one.
        std::stable_partition(indexes.begin(), indexes.end(),
            [](const QFileInfo &index) { return index.fileName().startsWith(QLatin1String("th_en")); });
        for (const QFileInfo &index : indexes) {
            auto thesaurus = std::make_unique<TThesaurus>(
                index.filePath(), dir.filePath(index.completeBaseName() + QStringLiteral(".dat")));
            if (thesaurus->isOpen())
                return thesaurus;
        }
    }
    return nullptr;
}

std::vector<TThesaurusMeaning> TThesaurus::lookup(const QString &word) const
{
    std::vector<TThesaurusMeaning> meanings = lookupExactly(word);
    if (meanings.empty() && word != word.toLower())
        meanings = lookupExactly(word.toLower());
    return meanings;
}

std::vector<TThesaurusMeaning> TThesaurus::lookupExactly(const QString &word) const
{
    std::vector<TThesaurusMeaning> meanings;
    if (!m_thesaurus || word.isEmpty())
        return meanings;
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    const auto text
        = [this](const char *chars) { return m_utf8 ? QString::fromUtf8(chars) : QString::fromLatin1(chars); };
    mentry *entries = nullptr;
    // The length counts encoded bytes, not characters: "café" is 5 in UTF-8.
    const int count = m_thesaurus->Lookup(bytes.constData(), int(bytes.size()), &entries);
    for (int index = 0; index < count; ++index) {
        TThesaurusMeaning meaning;
        meaning.definition = text(entries[index].defn ? entries[index].defn : "");
        for (int synonym = 0; synonym < entries[index].count; ++synonym)
            meaning.synonyms.append(text(entries[index].psyns[synonym]));
        meanings.push_back(std::move(meaning));
    }
    // MyThes allocated the entries and needs the same count to free them; their texts were copied
    // into QStrings above.
    if (count > 0)
        m_thesaurus->CleanUpAfterLookup(&entries, count);
    return meanings;
}
