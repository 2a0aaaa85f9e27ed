// TZarnRVE: the box's document in an editor.
#include "zarnrve.h"

TZarnRVE::TZarnRVE(std::shared_ptr<NestedTextObject> box, QWidget *parent)
    : QTextEdit(parent)
    , m_box(std::move(box))
{
    setDocument(&m_box->document());
}

TZarnRVE::~TZarnRVE()
{
    // The document belongs to the box, which may go before the editor's own teardown.
    setDocument(nullptr);
}
