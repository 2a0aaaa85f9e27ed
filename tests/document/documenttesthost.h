// Test helpers of the document tests: a window stand-in for the reader, and loading bytes.
#pragma once

#include "document/datafilereader.h"

#include <QBuffer>

class TestHost : public TDataFileHost
{
public:
    std::optional<QString> password; // what the prompt answers; nothing = the user cancels
    std::vector<QString> promptsShown; // captions of the prompts asked
    std::vector<QByteArray> iconsAdded; // custom icons appended
    bool iconsDecode = true;

    std::optional<QString> askFilePassword(const QString &caption, const QString &) override
    {
        promptsShown.push_back(caption);
        return password;
    }
    TOutlineFontRecord defaultOutlineFont() const override
    {
        TOutlineFontRecord font;
        font.Name = QStringLiteral("Settings Font");
        return font;
    }
    std::optional<int32_t> appendCustomIcon(const QByteArray &iconFile) override
    {
        if (!iconsDecode)
            return std::nullopt;
        iconsAdded.push_back(iconFile);
        return 186 + static_cast<int32_t>(iconsAdded.size());
    }
};

inline TDataFileLoadResult readBytes(const QByteArray &bytes, TOutlineDocument &document, TDataFileHost &host)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadDataFile(buffer, bytes.size(), QStringLiteral("/notes/file.qbx"), host, document);
}

inline TDataFileLoadResult readBytes(const QByteArray &bytes, TOutlineDocument &document)
{
    TestHost host;
    return readBytes(bytes, document, host);
}

// The items of a document in outline order.
inline std::vector<const TOutlineNode *> nodesInOrder(const TOutlineDocument &document)
{
    std::vector<const TOutlineNode *> nodes;
    document.root().forEachDescendant([&](const TOutlineNode &node, int32_t) { nodes.push_back(&node); });
    return nodes;
}
