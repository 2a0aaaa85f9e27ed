// TIconLibraryFile: the icon library's database, "Icons\IconLibrary.lum" below the program folder: folders of
// icons kept as the bytes of Windows icon files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct sqlite3;

// How a folder's name is drawn: "fldrUseCustomColor" with "fldrfontcolor" (a platform colour), and
// "fldrusecustomfont" with the font fields. The dialog only reads them.
struct TIconFolderLook
{
    bool UseCustomColor = false;
    bool UseCustomFont = false;
    QString FontName;
    int32_t FontColor = 0;
    int32_t FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TIconFolderLook &) const = default;
};

// One row of "IconFolders" as the dialog reads it.
struct TIconFolder
{
    int32_t Id = 0;
    int32_t Order = 0;
    int32_t ParentId = 0;
    int32_t FolderType = 0;
    QString Name;
    QByteArray Notes;
    int32_t ImageIndex = 0;
    int32_t NumOfItems = 0;
    TIconFolderLook Look = {};
    bool operator==(const TIconFolder &) const = default;
};

// One row of "IconProperties": an icon and its folder.
struct TIconRecord
{
    int32_t Id = 0;
    int32_t FolderId = 0;
    QByteArray DocumentBody;
    bool operator==(const TIconRecord &) const = default;
};

// Every value reaches SQLite as a bound parameter. A file that is not an SQLite database, or a database without
// the library's tables but with tables of its own, is foreign: it is never written, and open() says so.
class TIconLibraryFile
{
public:
    static constexpr int32_t RootFolderType = 1000;
    static constexpr int32_t FolderType = 1001;
    static constexpr int32_t FolderImageIndex = 185;
    static constexpr int32_t RootImageIndex = 186;
    static inline const QString RelativePath = QStringLiteral("Icons\\IconLibrary.lum");
    static inline const QString RootName = QStringLiteral("Icon Library");
    static inline const QString SeedFolderName = QStringLiteral("New Folder");

    enum class OpenResult { Opened, Foreign, Failed };

    TIconLibraryFile();
    ~TIconLibraryFile();
    TIconLibraryFile(const TIconLibraryFile &) = delete;
    TIconLibraryFile &operator=(const TIconLibraryFile &) = delete;

    // Creates the file and its tables when missing; a new "IconFolders" gets the root and "New Folder" once.
    OpenResult OpenLibrary(const QString &fileName);
    bool isOpen() const { return m_db != nullptr; }
    void close();

    // The first root folder in id order; 0 when there is none.
    int32_t rootId() const;
    std::optional<TIconFolder> folder(int32_t id) const;
    // The folders under a parent, sorted by their order (then id).
    std::vector<TIconFolder> childFolders(int32_t parentId) const;
    bool hasChildFolders(int32_t id) const;
    // The new row's id; nothing when it could not be written. CreationDate is the given date when it is at
    // least 1.0, else now.
    std::optional<int32_t> AddFolder(
        int32_t parentId, int32_t folderType, double date, int32_t imageIndex, const QString &name);
    bool renameFolder(int32_t id, const QString &name);
    bool setFolderOrder(int32_t id, int32_t order);
    bool setFolderParent(int32_t id, int32_t parentId);
    bool setNumOfItems(int32_t id, int32_t count);
    // The icons of the folder stay in "IconProperties". A folder that holds folders is not deleted.
    bool deleteFolder(int32_t id);
    // Whether the folder is the ancestor or lies below it.
    bool isInside(int32_t id, int32_t ancestorId) const;
    // A drag of one folder onto another: only ordinary folders move, never onto themselves or below themselves.
    bool canMoveFolder(int32_t draggedId, int32_t targetId) const;

    // The folder's icons in id order: cell k of the grid is icon k, whatever its bytes hold.
    std::vector<TIconRecord> icons(int32_t folderId) const;
    std::optional<TIconRecord> icon(int32_t id) const;
    std::optional<int32_t> addIcon(int32_t folderId, const QByteArray &body);
    bool replaceIcon(int32_t id, int32_t folderId, const QByteArray &body);
    bool deleteIcon(int32_t id);

private:
    bool isForeign() const;
    bool hasTable(const char *name) const;
    bool createFolderTable();
    bool createIconTable();
    bool exec(const char *sql) const;

    sqlite3 *m_db = nullptr;
};
