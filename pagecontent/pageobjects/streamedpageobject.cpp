// StreamedPageObject: reading and writing the control's component stream.
#include "streamedpageobject.h"

#include "platform/streaming/classregistry.h"
#include "platform/streaming/componentreader.h"
#include "platform/streaming/componentstream.h"
#include "platform/streaming/componentwriter.h"

bool StreamedPageObject::load(const QByteArray &stream)
{
    const StreamResult<StreamComponent> record = ComponentStream::read(stream);
    if (!record || !readsStreamClass(record.value().className))
        return false;
    // A page object's record has no children of its own: an empty registry refuses any.
    static const ClassRegistry noChildren;
    return bool(ComponentReader(noChildren, ReadMode::Preserving).readInto(record.value(), *this));
}

bool StreamedPageObject::readsStreamClass(const QString &className) const
{
    return className.compare(streamClassName(), Qt::CaseInsensitive) == 0;
}

QByteArray StreamedPageObject::save() const
{
    return ComponentWriter::write(*this);
}
