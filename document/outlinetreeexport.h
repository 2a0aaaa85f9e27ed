// TOutlineTreeExport: the outline itself (names, icons, item fonts; no content) as text, HTML, frameset or help
// contents.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class TOutlineDocument;
struct TOutlineItem;

// The save dialog's filter index of each format.
enum class TTreeExportFormat { Text = 1, Html = 2, HtmlFrameSet = 3, HelpContents = 4 };

struct TTreeExportRequest
{
    TTreeExportFormat format = TTreeExportFormat::Text;
    // The name chosen in the save dialog; its extension is replaced by the format's.
    QString chosenFileName;
    // Icons written as JPEG instead of PNG (the export dialog's picture option, kept by the window).
    bool picturesAsJpeg = false;
    // The outline shows its background picture (the document's), which the HTML formats then use.
    bool showBackgroundPicture = false;
    // The outline's icon of an image index, drawn into the icon files.
    std::function<QImage(int imageIndex)> iconOf;
};

struct TTreeExportResult
{
    bool written = false;
    // Why nothing or only a part was written, naming the file; nothing when the folder does not exist, which
    // ends the export without a message.
    std::optional<QString> error;
};

// Text files are in the ANSI code page with CR LF line ends. In the HTML formats names and font names are
// escaped, characters the code page lacks are numeric references, and each item links to the file name under
// which the content export writes it.
class TOutlineTreeExport
{
public:
    TOutlineTreeExport(const TOutlineDocument &document, TTreeExportRequest request);

    // The main file's name: FOLDER/BASE.txt, .html (both HTML formats) or .hhc.
    QString targetFileName() const;
    // The frameset's outline page, FOLDER/BASE_outline.html; the frameset then takes targetFileName.
    QString framesetOutlineFileName() const;

    // The outline file's text and, for the frameset, the frameset page's.
    QString outlineText() const;
    QString framesetText() const;

    // Writes the files with the icon and background pictures.
    TTreeExportResult write() const;

private:
    QString folder() const;
    QString baseName() const;
    bool isHtml() const;
    QString headText() const;
    QString itemLine(const TOutlineItem &item, int level) const;
    QString iconTag(int imageIndex) const;
    QString helpContentsItem(const TOutlineItem &item, const QString &indent) const;
    QByteArray encoded(const QString &text) const;
    std::optional<QString> writePictures() const;

    const TOutlineDocument &m_document;
    TTreeExportRequest m_request;
};
