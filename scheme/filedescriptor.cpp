/*
 * Owns one POSIX descriptor, with -1 for none, and repeats read() and write() until the requested
 * amount is through. readAll() builds on readUpTo(): one read of the expected size, then chunks
 * until the end of the file. A failure's reason stays in errno.
 */
#include "scheme/filedescriptor.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

int FileDescriptor::release()
{
    return std::exchange(m_fd, -1);
}

void FileDescriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool FileDescriptor::close()
{
    if (m_fd < 0)
        return true;
    const int result = ::close(m_fd);
    // Cleared even when close() failed, so the destructor cannot close a number that may have been
    // reused.
    m_fd = -1;
    return result == 0;
}

qsizetype FileDescriptor::readUpTo(char *data, qsizetype size) const
{
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_fd, data + done, size_t(size - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool FileDescriptor::writeAll(const char *data, qsizetype size) const
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

FileDescriptor::Read FileDescriptor::readAll(qint64 expectedSize, qint64 maximumSize,
                                             QByteArray &bytes) const
{
    // This first part is not checked against maximumSize; the caller must compare expectedSize
    // with it beforehand.
    QByteArray data(qsizetype(expectedSize), Qt::Uninitialized);
    const qsizetype got = readUpTo(data.data(), data.size());
    if (got < 0)
        return Read::Failed;
    data.truncate(got);
    // The file may have grown since its size was taken.
    char chunk[64 * 1024];
    for (;;) {
        const qsizetype more = readUpTo(chunk, sizeof chunk);
        if (more < 0)
            return Read::Failed;
        if (more == 0)
            break;
        // With 10 bytes expected, 12 allowed and 15 present, 10 + 5 exceeds 12, and bytes stays
        // untouched.
        if (data.size() + more > maximumSize)
            return Read::TooLarge;
        data.append(chunk, more);
    }
    bytes = std::move(data);
    return Read::Done;
}

QString FileDescriptor::sizeText(qint64 size)
{
    const qint64 mebibyte = 1024 * 1024;
    // Only whole mebibytes are shortened: 1572864 gives "1572864 Bytes", 2097152 gives "2 MiB".
    if (size % mebibyte == 0)
        return QStringLiteral("%1 MiB").arg(size / mebibyte);
    return QStringLiteral("%1 Bytes").arg(size);
}
