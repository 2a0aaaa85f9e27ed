// The hyperlink scan: addresses in the text of a rich document become hyperlinks, automatic ones turn back.
#pragma once

#include <QTextCursor>
#include <functional>

class RichDocument;

// The text style an item of style styleNo must take: a hyperlink style derived from it (toHyperlink) or a plain
// one. It may add styles to the document's sheet. Giving back styleNo itself means that nothing is to change.
using HyperlinkStyleCallback = std::function<int(int styleNo, bool toHyperlink)>;

// Runs the scan's edits on the document. The editor joins them to its last undo step; without one the edits
// form an undo step of their own.
using RichEditRunner = std::function<void(const std::function<void(QTextCursor &)> &)>;

// Automatic hyperlinks are hyperlink text items without a tag (they link to their own text); items with a tag
// were linked by the user and are never touched. Table cells are scanned too, never with the domain check. Each
// function edits only what changes, as one run of edits, and is true when an item changed.

// Addresses in untagged text items become hyperlink items of their own.
bool ConvertUrlsToHyperlinks(
    RichDocument &document, bool checkDomain, const HyperlinkStyleCallback &styleOf, const RichEditRunner &edit = {});
// Automatic hyperlinks become plain text; they then join the plain text around them.
bool ClearHyperlinks(RichDocument &document, const HyperlinkStyleCallback &styleOf, const RichEditRunner &edit = {});
// Clearing and then (unless clearOnly) converting, edited as one: an address that stays an address is not
// touched, so a second scan changes nothing.
bool ScanHyperlinks(RichDocument &document, bool clearOnly, bool checkDomain, const HyperlinkStyleCallback &styleOf,
    const RichEditRunner &edit = {});
