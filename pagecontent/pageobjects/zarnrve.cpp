// TZarnRVE: the box's document in an editor.
#include "zarnrve.h"

TZarnRVE::TZarnRVE(std::shared_ptr<NestedTextObject> box, QWidget *parent)
    : RichViewEdit(box->document(), parent)
    , m_box(std::move(box))
{
    ++m_box->liveEditors;
}

TZarnRVE::~TZarnRVE()
{
    --m_box->liveEditors;
    // The document belongs to the box, which may go with this editor's last reference to it.
    setDocument(nullptr);
}
