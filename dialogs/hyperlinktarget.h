// The hyperlink target dialog's rules: the type a target shows as, the state of its controls, what OK and Go give
// back, the internal link of a chosen item and the list of recent targets.
#pragma once

#include "platform/graphics/color.h"

#include <QString>
#include <QStringList>

class AbstractRegistry;

// The large icons of " Hyperlink &Type "; None when no type is chosen.
namespace HyperlinkType {
constexpr int None = -1;
constexpr int Item = 0;
constexpr int Web = 1;
constexpr int Email = 2;
constexpr int Dialer = 3;
constexpr int LocalFile = 4;
constexpr int Advanced = 5;
constexpr int Count = 6;
} // namespace HyperlinkType

struct HyperlinkTypeEntry
{
    const char *caption;
    const char *hint;
    // The type's large icon, a picture of the program's resources by name.
    const char *picture;
};
extern const HyperlinkTypeEntry HyperlinkTypes[HyperlinkType::Count];

// The type a target shows as when the dialog opens (None for an empty target).
int DetectHyperlinkType(const QString &target);
// The target as the target box shows it for a type: a telephone number without its "dialer://".
QString ShownHyperlinkTarget(const QString &target, int type);
// What OK and Go hand back: a telephone number gets "dialer://" in front once, whatever prefix was typed; the
// other types keep their target as typed.
QString FinalHyperlinkTarget(const QString &target, int type);
// "Quillbox://id." and the item id, with "#" and the anchor when one was chosen.
QString InternalLinkTarget(qint32 itemId, const QString &anchor);

// Which controls are enabled and what the target group and its label say.
struct HyperlinkTargetControls
{
    bool targetEnabled = false;
    bool clearEnabled = false;
    bool copyEnabled = false;
    bool goEnabled = false;
    bool pasteEnabled = false;
    bool chooseFileEnabled = false;
    bool chooseItemEnabled = false;
    QString groupCaption;
    QString explanation;
};
HyperlinkTargetControls HyperlinkTargetControlsFor(int type, const QString &target, bool clipboardHasText);

// The recent targets of the target box, most recent first, kept under "Software\Quillbox Pro 4\HyperlinkForm".
class THyperlinkRecentTargets
{
public:
    static THyperlinkRecentTargets load(AbstractRegistry &registry);
    void save(AbstractRegistry &registry) const;
    // A target not in the list yet goes to its top.
    void add(const QString &target);
    const QStringList &targets() const { return m_targets; }

private:
    QStringList m_targets;
};

// What the caller hands the dialog: the target and, for text links, the four link colours.
struct TShapeHyperlinkRequest
{
    QString target;
    bool showLinkAppearance = false;
    TColor textColor = clWindowText;
    TColor textBackColor = clNone;
    TColor hoverTextColor = clWindowText;
    TColor hoverTextBackColor = clNone;
};

// What the dialog gives back after OK or Go.
struct TShapeHyperlinkResult
{
    bool follow = false; // "&Go": follow the target now
    QString target;
    TColor textColor = clWindowText;
    TColor textBackColor = clNone;
    TColor hoverTextColor = clWindowText;
    TColor hoverTextBackColor = clNone;
};
