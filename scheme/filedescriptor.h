#pragma once

#include <QByteArray>
#include <QString>

// An open file descriptor that is closed when the object goes, with the reads and writes that the
// scheme layer's files need: each retried when a signal interrupts it, and reading a whole file
// only up to a size limit, also when the file grows while it is read.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release();
    void reset(int fd = -1);
    // Closes the file; false (with errno) when that fails, which can report a failed write.
    bool close();

    // Reads up to size bytes into data; the number read (less only at the end of the file), or
    // -1 with errno.
    qsizetype readUpTo(char *data, qsizetype size) const;
    // Writes all size bytes of data; false with errno when that fails.
    bool writeAll(const char *data, qsizetype size) const;

    // Reads the rest of the file into bytes, expecting about expectedSize bytes (its size as
    // fstat() gave it) and refusing more than maximumSize.
    enum class Read { Done, TooLarge, Failed };
    Read readAll(qint64 expectedSize, qint64 maximumSize, QByteArray &bytes) const;

    // "256 MiB" or "1000 Bytes": a size limit as a message names it.
    static QString sizeText(qint64 size);

private:
    int m_fd;
};
