// TItemExport: the export dialog's work: item content written one file per item or joined into one file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class HtmlPictureNumbers;
class RichDocument;
class TOutlineDocument;
class TOutlineNode;
struct HtmlWriteOptions;
struct RichPage;
struct TJoinRequest;
struct TOutlineItem;

// Format rows of the dialog's list.
enum TExportRow {
    ExportQbp = 0,
    ExportRtf = 1,
    ExportText = 2,
    ExportUnicodeText = 3,
    ExportHtml = 4,
    ExportCssHtml = 5
};
// "Which Items To Export".
enum class TExportWhich { OnlySelected, SameLevel, AllContent };

struct TExportRequest
{
    QString folder;
    int formatRow = -1;
    bool oneFile = false;
    QString fileName; // one-file export: the name typed, or a path
    TExportWhich which = TExportWhich::OnlySelected;
    bool overwrite = true;
    bool picturesAsJpeg = false;
    int separator = 0;
    bool showTitle = false;
};

// What the Export button finds wrong, with the control that takes the focus.
enum class TExportField { Folder, Format, FileName };
struct TExportProblem
{
    QString message;
    TExportField focus;
};

struct TExportOutcome
{
    QStringList written;
    // The file that could not be written stops the export; the message names it.
    std::optional<QString> error;
};

namespace ItemExportRules {

// The checks of the Export button, in order, on the request with its file name already cleaned.
std::optional<TExportProblem> Check(const TExportRequest &request);
// The file name typed, without the characters a file name cannot hold, trimmed; a typed path keeps its folders.
QString CleanedFileName(const QString &typed);
// The one file's name: the extension changed to the row's, or for HTML ".htm" appended unless the name holds
// ".htm" in any capitals.
QString OneFileName(int row, const QString &fileName);
// Where the one file is written: a plain name in the folder, a typed path as typed (a relative one from the
// folder).
QString OneFilePath(const QString &folder, int row, const QString &fileName);
// The extension of a note's own file in per-item export.
QString NoteExtension(int row);

} // namespace ItemExportRules

class TItemExport
{
public:
    TItemExport(const TOutlineDocument &document, TExportRequest request);

    const TOutlineNode *focused = nullptr;
    std::function<bool(const TOutlineNode &)> isSelected;
    QByteArray rememberedItemPassword;

    TExportOutcome exportOneFile() const;
    TExportOutcome exportPerItem() const;

    // The document in the row's format; HTML with the title and pictures beside the file.
    QByteArray formatted(const RichDocument &document, const QString &title, bool oneFile) const;
    // The HTML hooks: the generator line, targets of internal links and e-mail addresses, pictures as JPEG.
    HtmlWriteOptions htmlOptions(const QString &title, bool oneFile) const;
    static HtmlWriteOptions withPage(HtmlWriteOptions options, const RichPage &page);
    // The name of the first item in outline order with the id; empty for none.
    QString ItemNameOfId(int id) const;
    // inFile: the notes joined into the one file, whose links point to their anchors in it.
    QString hyperlinkTarget(const QString &target, const std::set<int32_t> *inFile = nullptr) const;

private:
    bool isHtml() const;
    bool isText() const;
    TJoinRequest joinRequest() const;
    // A note's file in the row's format; nothing when its content cannot be read.
    std::optional<QByteArray> noteFile(const TOutlineItem &item) const;

    const TOutlineDocument &m_document;
    TExportRequest m_request;
    mutable std::shared_ptr<HtmlPictureNumbers> m_pictureNumbers;
    // The notes of the one file being written.
    mutable std::set<int32_t> m_notesInFile;
};
