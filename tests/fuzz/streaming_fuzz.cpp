// Feeds arbitrary bytes to the component stream readers: binary, as a page object, and as text.
#include "platform/streaming/classregistry.h"
#include "platform/streaming/componentreader.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/componenttext.h"
#include "platform/streaming/componentwriter.h"
#include "platform/streaming/propertyreader.h"
#include "platform/streaming/propertywriter.h"

#include <cstdint>
#include <cstdlib>

namespace {
// A page object that models two properties and keeps the rest.
class FuzzPageObject : public StreamObject
{
public:
    // The same string is registered for this class in readAsPageObject. The two must stay equal
    // for objects of that name to be built as this class.
    QString streamClassName() const override { return QStringLiteral("TZarnRVAnnotate"); }
    bool readProperty(PropertyReader &property) override
    {
        if (property.is(u"LastWidth"))
            m_width = property.toInt32();
        else if (property.is(u"ZarnRVAnnotate"))
            m_content = property.toCountedBinary();
        else
            return false;
        return true;
    }
    void writeProperties(PropertyWriter &writer) const override
    {
        // Both properties are written unconditionally, so an object read from a stream that had
        // neither still writes the width 200 and empty content.
        writer.writeInteger(QStringLiteral("LastWidth"), m_width);
        writer.writeCountedBinary(QStringLiteral("ZarnRVAnnotate"), m_content);
    }

private:
    int m_width = 200;
    QByteArray m_content;
};

// abort() rather than assert(), because assert() vanishes when NDEBUG is defined and a broken
// round trip would then go unnoticed by the fuzzer.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The trees are compared, not the bytes, so an input that spells a value differently from the
// writer still passes as long as the meaning survives.
void checkBinaryRoundTrip(const StreamComponent &tree)
{
    const StreamResult<StreamComponent> again = ComponentStream::read(ComponentStream::write(tree));
    require(again.ok() && again.value() == tree);
}

// Text the writer makes reads back, and reading it settles the text: writing the tree read gives it again.
void checkTextRoundTrip(const StreamComponent &tree)
{
    const StreamResult<QByteArray> text = ComponentText::write(tree);
    // The text writer may refuse a tree that the binary reader accepted. That counts as an
    // ordinary result and ends the check.
    if (!text.ok())
        return;
    const StreamResult<StreamComponent> reread = ComponentText::read(text.value());
    require(reread.ok());
    const StreamResult<QByteArray> again = ComponentText::write(reread.value());
    require(again.ok() && again.value() == text.value());
}

// Only asks that what the object writes can be read again. The second object is not compared with
// the first.
void readAsPageObject(QByteArrayView input)
{
    ClassRegistry registry;
    registry.registerClass<FuzzPageObject>(QStringLiteral("TZarnRVAnnotate"));
    auto object = ComponentReader(registry, ReadMode::Preserving).readNew(input);
    if (object.ok())
        require(ComponentReader(registry, ReadMode::Preserving).readNew(ComponentWriter::write(*object.value())).ok());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The view borrows the fuzzer's buffer without copying, so it must not be kept beyond this
    // call.
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const StreamResult<StreamComponent> tree = ComponentStream::read(input);
    if (tree.ok()) {
        checkBinaryRoundTrip(tree.value());
        checkTextRoundTrip(tree.value());
    }
    // Runs even when the plain read failed, so this reader also meets malformed input.
    readAsPageObject(input);
    const StreamResult<StreamComponent> fromText = ComponentText::read(input);
    if (fromText.ok())
        checkTextRoundTrip(fromText.value());
    return 0;
}
