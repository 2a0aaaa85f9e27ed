// Small RVF notes built from the RVF fixture's lines.
#include "support/notefixtures.h"

#include "support/rvffixtures.h"

namespace NoteFixture {

QByteArray paragraphs(const QStringList &texts)
{
    const QByteArray counts = "1 1 0 " + QByteArray::number(texts.size());
    QByteArray out
        = RvfFixture::header(counts.constData()) + RvfFixture::normalTextStyle() + RvfFixture::leftParaStyle();
    for (const QString &paragraph : texts)
        out += RvfFixture::line("0 0 1") + RvfFixture::text("") + RvfFixture::text(paragraph);
    return out;
}

} // namespace NoteFixture
