/*
 * Converts between the raw bytes of Unix paths and QString without loss, and does the path work of
 * the scheme layer on the decoded form. decode() walks the bytes with sequenceLength() and turns
 * each byte that starts no valid sequence into a lone low surrogate; encode() reverses this with
 * appendUtf8(). The remaining methods either cut the text or pass it to a system call, encoding on
 * the way in and decoding what comes back. Nothing is kept between calls.
 */
#include "scheme/nativepath.h"

#include <QDir>

#include <cstdlib>
#include <memory>

#include <unistd.h>

namespace {

// Adding a byte of 0x80 or more gives U+DC80 to U+DCFF. Valid UTF-8 never decodes to a lone
// surrogate, so an escape cannot be confused with real text.
constexpr char16_t escapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at data[0], or 0 when none starts there (overlong
// forms, encoded surrogates and code points above U+10FFFF included).
int sequenceLength(const unsigned char *data, qsizetype left, char32_t &codePoint)
{
    // Reads data[0] unchecked, so left must be at least 1. codePoint may hold a partial value when
    // 0 is returned.
    const unsigned char first = data[0];
    int length = 0;
    char32_t minimum = 0;
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        codePoint = first & 0x1F;
        minimum = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        codePoint = first & 0x0F;
        minimum = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        codePoint = first & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: for C3 A9, 0x03 becomes 0xC0 and then 0xE9, which
        // is "é".
        codePoint = (codePoint << 6) | (data[i] & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 gives 0, below the minimum of
    // 0x800, and F4 90 80 80 gives 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray &bytes, char32_t c)
{
    if (c < 0x80) {
        bytes.append(char(c));
    } else if (c < 0x800) {
        bytes.append(char(0xC0 | (c >> 6)));
        bytes.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        bytes.append(char(0xE0 | (c >> 12)));
        bytes.append(char(0x80 | ((c >> 6) & 0x3F)));
        bytes.append(char(0x80 | (c & 0x3F)));
    } else {
        bytes.append(char(0xF0 | (c >> 18)));
        bytes.append(char(0x80 | ((c >> 12) & 0x3F)));
        bytes.append(char(0x80 | ((c >> 6) & 0x3F)));
        bytes.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

QString NativePath::decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = sequenceLength(data + at, bytes.size() - at, codePoint);
        if (length == 0) {
            text.append(QChar(char16_t(escapeBase + data[at])));
            // Only one byte is skipped, so the next gets its own chance: C3 41 becomes U+DCC3
            // followed by "A".
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            text.append(QChar(QChar::highSurrogate(codePoint)));
            text.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
        at += length;
    }
    return text;
}

QByteArray NativePath::encode(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        // A proper pair must be tested before the escapes, or its low half could be taken for an
        // escaped byte.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size()
            && QChar::isLowSurrogate(path.at(i + 1).unicode())) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, path.at(i + 1).unicode()));
            ++i;
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            bytes.append(char(unit - escapeBase));
        } else if (QChar::isSurrogate(unit)) {
            bytes.append('?'); // no byte sequence stands for it
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

QString NativePath::absolute(const QString &path)
{
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    // With a null buffer getcwd() allocates the result itself, hence the release with free().
    const std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    const QString base = cwd ? decode(QByteArray(cwd.get())) : QStringLiteral("/");
    return QDir::cleanPath(base + u'/' + path);
}

QString NativePath::folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString NativePath::fileNameOf(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so the whole path is returned; a trailing slash
    // gives an empty name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString NativePath::canonical(const QString &path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(encode(path).constData(), nullptr), &std::free);
    return resolved ? decode(QByteArray(resolved.get())) : QString();
}

QString NativePath::environmentVariable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? decode(QByteArray(value)) : QString();
}
