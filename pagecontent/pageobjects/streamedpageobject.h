// StreamedPageObject: a page object whose stream is a component stream of its own class, read preserving.
#pragma once

#include "platform/richtext/pageobject.h"
#include "platform/streaming/streamobject.h"

// Reads the control's record in the preserving mode, so every property the class does not model (position,
// size, cursor, the control's own stored data) is written back unchanged. A stream of another class, or one that
// does not read, is refused and the factory keeps it as a placeholder.
class StreamedPageObject : public PageObject, public StreamObject
{
public:
    QString className() const override { return streamClassName(); }
    bool load(const QByteArray &stream) override;
    QByteArray save() const override;

protected:
    // The class names whose records this object reads: its own; a successor also reads its predecessor's.
    virtual bool readsStreamClass(const QString &className) const;
};
