// TZarnRVE: the live nested rich-text box, an editor over a NestedTextObject's document.
#pragma once

#include "pagecontent/pageobjects/nestedtextobject.h"

#include <QTextEdit>
#include <memory>

// Edits the object's own document, so the page saves what the box shows. The reader makes it read-only.
class TZarnRVE : public QTextEdit
{
    Q_OBJECT

public:
    explicit TZarnRVE(std::shared_ptr<NestedTextObject> box, QWidget *parent = nullptr);
    ~TZarnRVE() override;

    NestedTextObject &box() { return *m_box; }

private:
    std::shared_ptr<NestedTextObject> m_box;
};
