// TFileImport: what a file becomes as a new outline item, by the import filter the user chose.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class TRvHtmlImporter;

// The import filters, numbered as the open dialog lists them.
enum TImportFilter : int {
    ifRtf = 1,
    ifNoteTemplate = 2,
    ifDrawing = 3,
    ifTextAutodetect = 4,
    ifAnsiText = 5,
    ifUnicodeText = 6,
    ifOemText = 7,
    ifHtml = 8,
    ifTreePad = 9,
    ifKeyNote = 10,
};

// A new item's kind, name and content as its record stores them.
struct TImportedItem
{
    int32_t kind = 2;
    int32_t imageIndex = 16;
    QString name;
    int32_t contentFormat = 0;
    QByteArray content;
};

class TFileImport
{
public:
    static constexpr int FilterCount = 10;
    static QString filter();
    // The filter a file is read by: the chosen one when it lists the file's extension, else the filter its
    // extension belongs to (text files: autodetect), else the chosen one; 0 without a choice and a known extension.
    static int filterOfFile(const QString &fileName, int chosenFilter);
    static QString dialogTitle() { return QStringLiteral("Zarn Quillbox Pro - Import a file into Outline"); }

    // The item a file makes; none, with the reason, when it cannot be read as that kind.
    static std::optional<TImportedItem> itemOf(
        const QString &fileName, int filterIndex, TRvHtmlImporter &htmlImporter, QString *error);

    // Text by its filter: UTF-16 when the autodetection finds it (big-endian after FE FF), else UTF-8 when
    // valid, else CP-1252; OEM text is CP-437.
    static QString decodedText(const QByteArray &bytes, int filterIndex);
    // A note whose content is the text in the sheet's first styles.
    static QByteArray plainTextNote(const QString &text);
    static bool looksLikeUtf16(const QByteArray &bytes);
};
