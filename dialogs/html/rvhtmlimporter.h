// TRvHtmlImporter: HTML into rich-text content, for imported files, pasted HTML and generated pages.
#pragma once

#include "dialogs/html/htmlimportoptions.h"
#include "platform/richtext/richcontent.h"

#include <QStringList>
#include <memory>

class THtmlConversion;

// The download step of pasted HTML's web pictures (the download dialog in the editor).
struct THtmlPictureDownloader
{
    virtual ~THtmlPictureDownloader() = default;
    // Fetches the entries ("*" and an address) into the cache folder; true when every one is done.
    virtual bool download(const QStringList &entries, const QString &cacheFolder) = 0;
};

// What pasting clipboard HTML gave.
enum class THtmlPasteResult {
    Pasted, // the content (and the fragment's range) is ready; web pictures not downloaded keep placeholders
    NotHtml, // not in the clipboard's header form, or a label is missing: nothing happens
    Damaged, // a label without a number, or offsets outside the block: nothing is pasted
};

// Each editor window has one. A conversion replaces the content it holds; the content, its picture list and
// the range of a pasted fragment stay until the next conversion.
class TRvHtmlImporter
{
public:
    TRvHtmlImporter();
    ~TRvHtmlImporter();

    THtmlImportOptions &options() { return m_options; }
    const THtmlImportOptions &options() const { return m_options; }

    // Converts the whole text; the fragment bounds (character positions, -1 for none) mark the range that
    // GetImportedRange gives afterwards.
    void ConvertHtml(const QString &html, qsizetype fragmentStart = -1, qsizetype fragmentEnd = -1);

    // Pasted HTML in the clipboard's header form: the base path is the copied page's folder, only a local page's
    // pictures are read from files, and web pictures are fetched through the cache (ImportHtml).
    THtmlPasteResult ImportClipboardHtml(const QByteArray &block);
    // Converts the text with the fragment bounds, then takes the listed web pictures from the cache when they are
    // fresh, has the downloader fetch the others, and puts them in place of their placeholders. Without a cache
    // folder or a downloader, placeholders stay.
    THtmlPasteResult ImportHtml(const QString &html, qsizetype fragmentStart, qsizetype fragmentEnd);
    void setPictureCache(const QString &folder) { m_cacheFolder = folder; }
    void setDownloader(THtmlPictureDownloader *downloader) { m_downloader = downloader; }
    // The error of the last paste that was Damaged.
    const QString &pasteError() const { return m_pasteError; }

    // The content of the last conversion.
    const RichContent &content() const;
    RichContent &content();
    // "*" and the address of every picture that waits for a download.
    QStringList pictureList() const;
    // The item list in which the fragment began and the fragment's first and last index; false when no fragment
    // was tracked.
    bool GetImportedRange(const RichContentItems **list, int *first, int *last) const;
    // The fragment's items with the content's sheet, or the whole content when no fragment was tracked.
    RichContent importedContent() const;

private:
    THtmlImportOptions m_options;
    std::unique_ptr<THtmlConversion> m_conversion;
    QString m_cacheFolder;
    THtmlPictureDownloader *m_downloader = nullptr;
    QString m_pasteError;
};
