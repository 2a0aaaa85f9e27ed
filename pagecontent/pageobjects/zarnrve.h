// TZarnRVE: the live nested rich-text box, an editor over a NestedTextObject's document.
#pragma once

#include "pagecontent/pageobjects/nestedtextobject.h"
#include "platform/richtext/richviewedit.h"

#include <memory>

// Edits the object's own document, so the page saves what the box shows; the box's own controls get live
// widgets as the note's do. While it shows, the box lays its text out at its own width. The reader makes it
// read-only.
class TZarnRVE : public RichViewEdit
{
    Q_OBJECT

public:
    explicit TZarnRVE(std::shared_ptr<NestedTextObject> box, QWidget *parent = nullptr);
    ~TZarnRVE() override;

    NestedTextObject &box() { return *m_box; }

private:
    std::shared_ptr<NestedTextObject> m_box;
};
