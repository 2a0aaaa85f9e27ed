// TMappedFileCopy: a private copy of a file on disk, mapped into memory, read as a device; byte arrays can point
// into it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <memory>

// The copy is an unnamed file in the program's cache folder: no other program can change or cut it while the bytes
// are in use, whatever happens to the original (replaced by a save, written over, on a disk that goes away). Its
// pages are read from the disk when they are first used, so the arrays taken from it cost no memory until then.
// Reading it as a device gives its pages back behind the reading position, so that reading the whole copy does not
// hold it whole either.
class TMappedFileCopy : public QIODevice
{
public:
    // A copy of the open file's length bytes from its start, open for reading at its start; nullptr when none can be
    // made (no cache folder, a cache folder held in memory, a full disk): the caller then reads the file itself.
    static std::unique_ptr<TMappedFileCopy> make(QFile &source, qint64 length);
    // Unmaps the copy unless keepMapped() was called.
    ~TMappedFileCopy() override;

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    // length bytes at offset (within the size), not copied.
    QByteArray bytes(qint64 offset, qint64 length) const;
    // Leaves the mapping in place for the life of the process, once arrays taken from it are in use: they may be
    // copied anywhere (an undo step, the clipboard, another document) and must stay valid. The disk gives the
    // copy's room back when the program ends.
    void keepMapped();
    // Bytes taken from a kept copy and read give back the memory of the copy's pages read before them, in steps: they
    // stay valid and are read from the disk's cache again when used. Other bytes are left alone.
    static void givePagesBack(QByteArrayView bytes);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    TMappedFileCopy(const char *mapped, qint64 size);
    void givePagesBackBefore(qint64 position);

    const char *m_mapped;
    qint64 m_size;
    qint64 m_givenBackUpTo = 0;
    bool m_kept = false;
};
