// TPhrasesFile: the common phrases tree and its file "CommonPhrases\Default.qbxphrases", byte for byte.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One folder or phrase with its children. Folders have content too.
struct TPhraseNode
{
    static constexpr int32_t FolderKind = 0;
    static constexpr int32_t PhraseKind = 2;

    uint8_t Expanded = 0;
    int32_t UserNamed = 0;
    int32_t Kind = PhraseKind;
    QString Name;
    QByteArray Content; // RVF
    std::vector<TPhraseNode> Children;

    bool operator==(const TPhraseNode &) const = default;
};

using TPhraseTree = std::vector<TPhraseNode>;

// The file, little-endian:
//   OFFSET  SIZE  FIELD
//   0       23    signature "Zarn - CPhrases v4.0 - " (8-bit, no terminator)
//   23      4     int32, written as -1, ignored when read
//   27      ...   node records to the end of the file, in tree pre-order
// A node record (also what a dragged or copied phrase carries):
//   4 level (int32, 0 = top level) | 1 expanded flag | 4 user-named flag | 4 kind (0 folder, 2 phrase)
//   | 4 name length L in bytes | L name, UTF-16LE | 4 content length N | N content (RVF)
class TPhrasesFile
{
public:
    static inline const QByteArray Signature = QByteArrayLiteral("Zarn - CPhrases v4.0 - ");
    static constexpr qsizetype HeaderSize = 27;
    static inline const QString RelativePath = QStringLiteral("CommonPhrases\\Default.qbxphrases");
    // The private clipboard and drag format of phrase nodes.
    static inline const QString MimeType = QStringLiteral("application/x-quillbox-phrase-nodes");

    // The tree, or nothing when the bytes are not a whole phrases file: a wrong signature, fewer than 27 bytes,
    // or a record cut short or with impossible lengths. A record more than one level deeper than the one before
    // it becomes that one's child.
    static std::optional<TPhraseTree> read(QByteArrayView bytes);
    static QByteArray write(const TPhraseTree &tree);

    // Node records alone, the top nodes at level 0 (the clipboard's and drag's bytes).
    static QByteArray writeRecords(const TPhraseTree &nodes);
    static std::optional<TPhraseTree> readRecords(QByteArrayView bytes);

    enum class LoadResult { Loaded, Missing, SetAside };
    struct Load
    {
        LoadResult result = LoadResult::Missing;
        TPhraseTree tree;
        // Where an unreadable file was moved; empty when it could not be moved, and then nothing may be saved
        // over it.
        QString setAsidePath;
    };
    // Reads the file; one that cannot be read is renamed beside itself so that no save overwrites it.
    static Load load(const QString &path);
    // Writes through a temporary file and a rename; a file that already holds these bytes is left alone.
    static bool save(const QString &path, const TPhraseTree &tree);
};
