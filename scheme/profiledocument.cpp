#include "scheme/profiledocument.h"

#include "scheme/windows1252codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the UTF-8 sequence starting at data[0] when it is valid (no overlong forms, no
// surrogates, nothing above U+10FFFF), else 0.
int utf8SequenceLength(const unsigned char *data, qsizetype left)
{
    const unsigned char first = data[0];
    if (first < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0)
            low = 0xA0;
        else if (first == 0xED)
            high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0)
            low = 0x90;
        else if (first == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || data[1] < low || data[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// Checks the bytes where they are: a large file is not decoded for it.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype at = 0; at < bytes.size();) {
        // ASCII, eight bytes at a time.
        std::uint64_t eight = 0;
        if (bytes.size() - at >= 8) {
            std::memcpy(&eight, data + at, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                at += 8;
                continue;
            }
        }
        const int length = utf8SequenceLength(data + at, bytes.size() - at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

int utf8Length(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char *putUtf8(char *out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Calls put with every code point of UTF-16 bytes (after the byte order mark); false when they
// are no valid UTF-16 (an odd number of bytes, or a surrogate without its partner), which could
// not be written back unchanged.
template<typename Put> bool forEachUtf16CodePoint(QByteArrayView bytes, bool bigEndian, Put put)
{
    if (bytes.size() % 2 != 0)
        return false;
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
    const auto unitAt = [in, bigEndian](qsizetype i) {
        const unsigned char first = in[2 * i];
        const unsigned char second = in[2 * i + 1];
        return char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (QChar::isLowSurrogate(unit))
            return false;
        if (!QChar::isHighSurrogate(unit)) {
            put(char32_t(unit));
            continue;
        }
        if (i + 1 == units || !QChar::isLowSurrogate(unitAt(i + 1)))
            return false;
        put(QChar::surrogateToUcs4(unit, unitAt(i + 1)));
        ++i;
    }
    return true;
}

bool isValidUtf16(QByteArrayView bytes, bool bigEndian)
{
    return forEachUtf16CodePoint(bytes, bigEndian, [](char32_t) {});
}

// The text of valid UTF-16 bytes in UTF-8, made in one buffer of the right size.
QByteArray utf16ToUtf8(QByteArrayView bytes, bool bigEndian)
{
    qsizetype size = 0;
    forEachUtf16CodePoint(bytes, bigEndian, [&size](char32_t c) { size += utf8Length(c); });
    QByteArray text(size, Qt::Uninitialized);
    char *out = text.data();
    forEachUtf16CodePoint(bytes, bigEndian, [&out](char32_t c) { out = putUtf8(out, c); });
    return text;
}

// Calls put with every code point of UTF-8 text; an invalid byte counts as U+FFFD.
template<typename Put> void forEachUtf8CodePoint(QByteArrayView text, Put put)
{
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    for (qsizetype at = 0; at < text.size();) {
        const int length = utf8SequenceLength(data + at, text.size() - at);
        if (length == 0) {
            put(char32_t(0xFFFD));
            ++at;
            continue;
        }
        char32_t c = length == 1 ? data[at] : data[at] & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            c = (c << 6) | (data[at + i] & 0x3F);
        put(c);
        at += length;
    }
}

// UTF-8 text as UTF-16 bytes with a byte order mark, made in one buffer of the right size.
QByteArray utf8ToUtf16(QByteArrayView text, bool bigEndian)
{
    qsizetype units = 1;
    forEachUtf8CodePoint(text, [&units](char32_t c) { units += c >= 0x10000 ? 2 : 1; });
    QByteArray bytes(2 * units, Qt::Uninitialized);
    char *out = bytes.data();
    const auto putUnit = [&out, bigEndian](char16_t unit) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    };
    putUnit(0xFEFF);
    forEachUtf8CodePoint(text, [&putUnit](char32_t c) {
        if (QChar::requiresSurrogates(c)) {
            putUnit(QChar::highSurrogate(c));
            putUnit(QChar::lowSurrogate(c));
        } else {
            putUnit(char16_t(c));
        }
    });
    return bytes;
}

// The characters (code points) of text for which rejects is true, each once, in the order in
// which they first appear. A lone surrogate counts as a character of its own.
template<typename Rejects> QString charactersWhere(QStringView text, Rejects rejects)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
        const QStringView character = text.sliced(i, length);
        if (rejects(character) && !found.contains(character))
            found += character;
        i += length - 1;
    }
    return found;
}

bool isLoneSurrogate(QStringView character)
{
    return character.size() == 1 && character.front().isSurrogate();
}

// True when bytes start with a UTF-16 byte order mark; bigEndian tells which.
bool hasUtf32Mark(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4))
        || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
}

} // namespace

// The length in UTF-16 code units of text in the document's encoding, counted without decoding
// it: a Windows-1252 byte is one; in UTF-8 (valid, as the text of a UTF-8 or UTF-16 document is)
// each sequence is one, and one of four bytes two.
qsizetype ProfileDocument::utf16Length(QByteArrayView text) const
{
    if (m_encoding == Encoding::Windows1252)
        return text.size();
    qsizetype length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        length += byte < 0x80 || byte >= 0xC0 ? (byte >= 0xF0 ? 2 : 1) : 0;
    }
    return length;
}

namespace {

// A count as German writes it: 50.000.
QString germanNumber(int n)
{
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return digits;
}

bool hasUtf16Mark(QByteArrayView bytes, bool &bigEndian)
{
    if (bytes.size() < 2)
        return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    bigEndian = first == 0xFE && second == 0xFF;
    return bigEndian || (first == 0xFF && second == 0xFE);
}

// A UTF-8 byte order mark with a UTF-16 one after it, or the other way round: the file says
// it is in two encodings.
QString twoMarks()
{
    return QStringLiteral("sie beginnt mit den Byte-Order-Marks zweier Kodierungen (UTF-8 und "
                          "UTF-16)");
}

} // namespace

ProfileDocument::ProfileDocument()
    : m_lineBreak("\n")
{
}

ProfileDocument::ProfileDocument(const QByteArray &bytes)
{
    parse(bytes);
}

bool ProfileDocument::canRead(const QByteArray &bytes)
{
    return ProfileDocument(bytes).readFailure().isEmpty();
}

const QByteArray &ProfileDocument::bytes() const
{
    if (!isUtf16())
        return m_bytes;
    if (!m_fileBytesValid) {
        m_fileBytes = utf8ToUtf16(m_bytes, m_encoding == Encoding::Utf16BigEndian);
        m_fileBytesValid = true;
    }
    return m_fileBytes;
}

void ProfileDocument::parse(const QByteArray &bytes)
{
    m_sections.clear();
    m_fileBytes.clear();
    m_fileBytesValid = false;
    m_readFailure.clear();
    bool bigEndian = false;
    if (hasUtf32Mark(bytes)) {
        m_bytes = bytes;
        m_contentBegin = 0;
        m_encoding = Encoding::Windows1252;
        m_lineBreak = "\n";
        m_readFailure
            = QStringLiteral("sie ist in UTF-32 geschrieben, das das Programm nicht liest");
        return;
    }
    if (hasUtf16Mark(bytes, bigEndian)
        && isValidUtf16(QByteArrayView(bytes).sliced(2), bigEndian)) {
        m_encoding = bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
        m_bytes = QByteArray();
        m_bytes = utf16ToUtf8(QByteArrayView(bytes).sliced(2), bigEndian);
        m_contentBegin = 0;
        m_fileBytes = bytes;
        m_fileBytesValid = true;
        if (QByteArrayView(bytes).sliced(2).startsWith(byteOrderMark))
            m_readFailure = twoMarks();
    } else {
        m_bytes = bytes;
        m_contentBegin = m_bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
        m_encoding = isValidUtf8(QByteArrayView(m_bytes).sliced(m_contentBegin))
            ? Encoding::Utf8
            : Encoding::Windows1252;
        // Read as Windows-1252, the UTF-16 mark would start the first line and hide its header.
        if (m_contentBegin > 0
            && hasUtf16Mark(QByteArrayView(m_bytes).sliced(m_contentBegin), bigEndian))
            m_readFailure = twoMarks();
        else if (hasUtf16Mark(bytes, bigEndian))
            m_readFailure = QStringLiteral("sie beginnt wie eine UTF-16-Datei, enthält danach "
                                           "aber kein gültiges UTF-16");
    }
    m_lineBreak = "\n";
    for (qsizetype at = m_contentBegin; at < m_bytes.size();) {
        const Line line = lineAt(at);
        if (line.breakLength > 0) {
            if (line.breakLength == 2)
                m_lineBreak = "\r\n";
            break;
        }
        at = line.end();
    }
    if (m_readFailure.isEmpty())
        m_readFailure = scan(&m_sections);
    if (!m_readFailure.isEmpty())
        m_sections = std::vector<Section>();
}

QString ProfileDocument::rereadFailure() const
{
    return scan(nullptr);
}

// Goes through the text once and says why it would be refused; fills index with the sections
// meanwhile, when one is given. Stops at the first fault found, so a file of a hundred million
// headers costs no more than the limit.
//
// A "\r" without "\n" after it is refused rather than read. The reference files that show how
// the Windows profile functions read hand-edited files all end their lines with "\n" or "\r\n",
// so they do not say what a lone "\r" does. As far as can be told the Windows functions cut lines
// only at "\n" (a lone "\r" is then a blank inside the line, so "[A]\rH1=#111111\r[B]" is one
// header named "A]H1=#111111\r[B"), while a compatibility implementation of them cuts at "\r" when
// no "\n" follows. Either way a file with classic Mac line ends would be misread, or read
// otherwise than on Windows, and a save into it would add lines that the Windows functions read
// as part of another line; so the file is named with the reason and left alone.
QString ProfileDocument::scan(std::vector<Section> *index) const
{
    const char *data = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    const qsizetype contentSize = size - m_contentBegin;
    if (std::memchr(data + m_contentBegin, '\0', size_t(contentSize)))
        return QStringLiteral("sie enthält Nullzeichen, ist also keine Textdatei, die das "
                              "Programm liest (etwa UTF-32 oder UTF-16 ohne Byte-Order-Mark)");
    for (const char *cr = data + m_contentBegin;
         (cr = static_cast<const char *>(std::memchr(cr, '\r', size_t(data + size - cr))));) {
        if (cr + 1 == data + size || cr[1] != '\n')
            return QStringLiteral("sie enthält ein Zeilenende aus einem Wagenrücklauf (CR) ohne "
                                  "Zeilenvorschub, das das Programm nicht liest");
        cr += 2;
    }
    const QString tooManyKeys = QStringLiteral("ein Abschnitt enthält mehr als %1 Schlüssel")
                                    .arg(germanNumber(maximumKeys));
    const QString tooManySections
        = QStringLiteral("sie enthält mehr als %1 Abschnitte").arg(germanNumber(maximumSections));
    qsizetype sections = 0;
    qsizetype nameLength = 0;
    int keys = 0;
    for (qsizetype at = m_contentBegin; at < size;) {
        const Line line = lineAt(at);
        // The UTF-8 byte order mark; in Windows-1252 it reads "ï»¿", which is the same mark
        // seen through the wrong code page.
        const char *const text = data + line.begin;
        qsizetype first = 0;
        while (first < line.length && isBlank(text[first]))
            ++first;
        if (line.length - first >= byteOrderMark.size()
            && std::memcmp(text + first, byteOrderMark.constData(), size_t(byteOrderMark.size()))
                == 0)
            return QStringLiteral("eine Zeile beginnt mit einer Byte-Order-Mark (etwa einer "
                                  "doppelten am Anfang der Datei)");
        if (line.kind == LineKind::Header) {
            if (++sections > maximumSections)
                return tooManySections;
            keys = 0;
            // Each UTF-16 code unit takes at most three bytes: a name that long in bytes is not
            // counted.
            const qsizetype nameBytes = line.nameEnd - line.nameBegin;
            const qsizetype length = nameBytes > 3 * qsizetype(maximumNameLength)
                ? nameBytes
                : utf16Length(QByteArrayView(text + line.nameBegin, nameBytes));
            if (length > maximumNameLength)
                return QStringLiteral("ein Abschnittsname ist länger als %1 Zeichen")
                    .arg(germanNumber(maximumNameLength));
            nameLength += length;
            if (nameLength > maximumNamesLength)
                return QStringLiteral("die Namen der Abschnitte sind zusammen länger als %1 "
                                      "Zeichen")
                    .arg(germanNumber(maximumNamesLength));
            if (index)
                index->push_back({ at, nameOf(line) });
        } else if (line.kind == LineKind::Key && sections > 0) {
            if (++keys > maximumKeys)
                return tooManyKeys;
            // A UTF-16 code unit takes at least one byte: only a long text is counted.
            const auto tooLong = [this, text](qsizetype begin, qsizetype end) {
                return end - begin > maximumValueLength
                    && utf16Length(QByteArrayView(text + begin, end - begin)) > maximumValueLength;
            };
            if (tooLong(line.nameBegin, line.nameEnd) || tooLong(line.valueBegin, line.valueEnd))
                return QStringLiteral("ein Schlüssel oder Wert ist länger als %1 Zeichen")
                    .arg(germanNumber(maximumValueLength));
        }
        at = line.end();
    }
    return QString();
}

// The line that starts at begin, which must lie before the end of the text.
ProfileDocument::Line ProfileDocument::lineAt(qsizetype begin) const
{
    const char *data = m_bytes.constData();
    const void *found = std::memchr(data + begin, '\n', size_t(m_bytes.size() - begin));
    if (!found)
        return parseLine(begin, m_bytes.size() - begin, 0);
    const qsizetype newline = static_cast<const char *>(found) - data;
    const qsizetype breakLength = newline > begin && data[newline - 1] == '\r' ? 2 : 1;
    return parseLine(begin, newline + 1 - breakLength - begin, breakLength);
}

// The last line of a text that is not empty.
ProfileDocument::Line ProfileDocument::lastLine() const
{
    qsizetype begin = m_bytes.size() - 1;
    while (begin > m_contentBegin && m_bytes.at(begin - 1) != '\n')
        --begin;
    return lineAt(begin);
}

ProfileDocument::Line ProfileDocument::parseLine(qsizetype begin, qsizetype length,
                                                 qsizetype breakLength) const
{
    Line line { begin, length, breakLength, LineKind::Blank, 0, 0, 0, 0 };
    const char *text = m_bytes.constData() + begin;
    qsizetype first = 0;
    qsizetype end = length;
    while (first < end && isBlank(text[first]))
        ++first;
    while (end > first && isBlank(text[end - 1]))
        --end;
    if (first == end)
        return line;
    if (text[first] == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    if (text[first] == '[') {
        for (qsizetype close = end - 1; close > first; --close) {
            if (text[close] == ']') {
                line.kind = LineKind::Header;
                line.nameBegin = first + 1;
                line.nameEnd = close;
                return line;
            }
        }
    }
    const void *found = std::memchr(text + first, '=', size_t(end - first));
    if (!found) {
        line.kind = LineKind::Text;
        return line;
    }
    const qsizetype equals = static_cast<const char *>(found) - text;
    line.kind = LineKind::Key;
    line.nameBegin = first;
    line.nameEnd = equals;
    while (line.nameEnd > first && isBlank(text[line.nameEnd - 1]))
        --line.nameEnd;
    line.valueBegin = equals + 1;
    while (line.valueBegin < end && isBlank(text[line.valueBegin]))
        ++line.valueBegin;
    line.valueEnd = end;
    return line;
}

// Replaces the bytes from `from` to `to`, both at the start of a line or at the end of the text,
// with `replacement`, which holds whole lines (the last one without a line break only at the end
// of the text), and brings the section index up to date.
//
// A Windows-1252 text from which the splice removes bytes other than ASCII may become one that
// reads otherwise. All ASCII, it is UTF-8 as well (and reads as such when read afresh). Valid
// UTF-8 with other characters, it would read back as UTF-8 with a different text: the text turns
// into UTF-8 with the same characters first, and the splice is made on that. Adding text cannot
// do this: what the edits add or keep stands between ASCII bytes, so bytes that are no UTF-8 stay
// so. UTF-8 is valid exactly when the parts before, in and after the splice are, as they begin
// and end at line breaks.
void ProfileDocument::splice(qsizetype from, qsizetype to, const QByteArray &replacement)
{
    const QByteArrayView text(m_bytes);
    if (m_encoding == Encoding::Windows1252 && !isAscii(text.sliced(from, to - from))) {
        const QByteArrayView before = text.sliced(m_contentBegin, from - m_contentBegin);
        const QByteArrayView after = text.sliced(to);
        if (isValidUtf8(before) && isValidUtf8(replacement) && isValidUtf8(after)) {
            if (isAscii(before) && isAscii(replacement) && isAscii(after)) {
                m_encoding = Encoding::Utf8;
            } else {
                convertToUtf8(from, to);
                spliceBytes(from, to, Windows1252Codec::decode(replacement).toUtf8());
                return;
            }
        }
    }
    spliceBytes(from, to, replacement);
}

void ProfileDocument::spliceBytes(qsizetype from, qsizetype to, const QByteArray &replacement)
{
    Q_ASSERT(to == m_bytes.size() || replacement.isEmpty() || replacement.endsWith('\n'));
    m_bytes.replace(from, to - from, replacement);
    m_fileBytesValid = false;

    const auto before = [](const Section &s, qsizetype offset) {
        return s.begin < offset;
    };
    auto at = std::lower_bound(m_sections.begin(), m_sections.end(), from, before);
    auto past = std::lower_bound(at, m_sections.end(), to, before);
    const qsizetype shift = replacement.size() - (to - from);
    for (auto s = past; s != m_sections.end(); ++s)
        s->begin += shift;
    at = m_sections.erase(at, past);
    std::vector<Section> added;
    for (qsizetype begin = from; begin < from + replacement.size();) {
        const Line line = lineAt(begin);
        if (line.kind == LineKind::Header)
            added.push_back({ begin, nameOf(line) });
        begin = line.end();
    }
    m_sections.insert(at, added.begin(), added.end());
}

void ProfileDocument::insertAfter(const Line &line, const QByteArray &newLines)
{
    if (line.breakLength > 0) {
        splice(line.end(), line.end(), newLines);
        return;
    }
    splice(line.begin, line.end(), lineBytes(line).toByteArray() + m_lineBreak + newLines);
}

QString ProfileDocument::decode(QByteArrayView bytes) const
{
    // ASCII reads the same in either encoding, and most names, keys and values are ASCII.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (m_encoding == Encoding::Windows1252)
        return Windows1252Codec::decode(bytes);
    // A byte order mark inside the text is a character like any other.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                               | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray ProfileDocument::encode(QStringView text) const
{
    return m_encoding == Encoding::Windows1252 ? Windows1252Codec::encode(text) : text.toUtf8();
}

QByteArrayView ProfileDocument::lineBytes(const Line &line) const
{
    return QByteArrayView(m_bytes).sliced(line.begin, line.length + line.breakLength);
}

QString ProfileDocument::nameOf(const Line &line) const
{
    return decode(lineBytes(line).sliced(line.nameBegin, line.nameEnd - line.nameBegin));
}

QString ProfileDocument::keyOf(const Line &line) const
{
    return decode(lineBytes(line).sliced(line.nameBegin, line.nameEnd - line.nameBegin));
}

QString ProfileDocument::valueOf(const Line &line) const
{
    return unquoted(
        decode(lineBytes(line).sliced(line.valueBegin, line.valueEnd - line.valueBegin)));
}

int ProfileDocument::findSection(const QString &name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i) {
        if (QString::compare(m_sections[i].name, name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The line of the first key of that name in the section; false when there is none.
bool ProfileDocument::findKey(int section, const QString &key, Line &found) const
{
    const qsizetype end = sectionEnd(section);
    for (qsizetype at = lineAt(m_sections[size_t(section)].begin).end(); at < end;) {
        const Line line = lineAt(at);
        if (line.kind == LineKind::Key
            && QString::compare(keyOf(line), key, Qt::CaseInsensitive) == 0) {
            found = line;
            return true;
        }
        at = line.end();
    }
    return false;
}

// Where the section's last line ends: at the next header or at the end of the text.
qsizetype ProfileDocument::sectionEnd(int section) const
{
    const size_t next = size_t(section) + 1;
    return next < m_sections.size() ? m_sections[next].begin : m_bytes.size();
}

// The section's last line that is neither blank nor a comment; its header when it has none.
ProfileDocument::Line ProfileDocument::lastContentLine(int section) const
{
    const qsizetype end = sectionEnd(section);
    Line last = lineAt(m_sections[size_t(section)].begin);
    for (qsizetype at = last.end(); at < end;) {
        const Line line = lineAt(at);
        if (line.kind != LineKind::Blank && line.kind != LineKind::Comment)
            last = line;
        at = line.end();
    }
    return last;
}

QStringList ProfileDocument::sectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Section &section : m_sections)
        names.append(section.name);
    return names;
}

bool ProfileDocument::sectionHasKeys(const QString &section) const
{
    const int index = findSection(section);
    if (index < 0)
        return false;
    const qsizetype end = sectionEnd(index);
    for (qsizetype at = lineAt(m_sections[size_t(index)].begin).end(); at < end;) {
        const Line line = lineAt(at);
        if (line.kind == LineKind::Key)
            return true;
        at = line.end();
    }
    return false;
}

QStringList ProfileDocument::sectionEntries(const QString &section) const
{
    QStringList entries;
    const int index = findSection(section);
    if (index < 0)
        return entries;
    QStringList keys;
    QStringList values;
    const qsizetype end = sectionEnd(index);
    for (qsizetype at = lineAt(m_sections[size_t(index)].begin).end(); at < end;) {
        const Line line = lineAt(at);
        at = line.end();
        if (line.kind != LineKind::Key)
            continue;
        const QString key = keyOf(line);
        QString value;
        const auto seen = std::find_if(keys.cbegin(), keys.cend(), [&key](const QString &k) {
            return QString::compare(k, key, Qt::CaseInsensitive) == 0;
        });
        if (seen != keys.cend()) {
            value = values.at(seen - keys.cbegin());
        } else {
            value = valueOf(line);
            keys.append(key);
            values.append(value);
        }
        entries.append(key + u'=' + value);
    }
    return entries;
}

QStringList ProfileDocument::sectionValuesAt(int index, const QStringList &keys) const
{
    QStringList values(keys.size());
    std::vector<bool> found(size_t(keys.size()), false);
    qsizetype missing = keys.size();
    // A key is one of those only when its length is: most lines are passed over on that alone.
    qsizetype shortest = std::numeric_limits<qsizetype>::max();
    qsizetype longest = 0;
    for (const QString &key : keys) {
        shortest = std::min(shortest, key.size());
        longest = std::max(longest, key.size());
    }
    const qsizetype end = sectionEnd(index);
    for (qsizetype at = lineAt(m_sections[size_t(index)].begin).end(); at < end && missing > 0;) {
        const Line line = lineAt(at);
        at = line.end();
        if (line.kind != LineKind::Key)
            continue;
        // An ASCII key is compared as its bytes are; any other is decoded first, as a character
        // such as "ſ" may fold to an ASCII one.
        const QByteArrayView keyBytes
            = lineBytes(line).sliced(line.nameBegin, line.nameEnd - line.nameBegin);
        // Every UTF-16 code unit takes at least one byte and at most three.
        if (keyBytes.size() < shortest || keyBytes.size() > 3 * longest)
            continue;
        const bool ascii = isAscii(keyBytes);
        if (ascii && keyBytes.size() > longest)
            continue;
        const QString decoded = ascii ? QString() : decode(keyBytes);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            // Folding keeps the number of UTF-16 code units of an ASCII key.
            if (found[size_t(k)] || (ascii && keyBytes.size() != keys.at(k).size()))
                continue;
            const int order = ascii
                ? QString::compare(QLatin1String(keyBytes.data(), keyBytes.size()), keys.at(k),
                                   Qt::CaseInsensitive)
                : QString::compare(decoded, keys.at(k), Qt::CaseInsensitive);
            if (order == 0) {
                values[k] = valueOf(line);
                found[size_t(k)] = true;
                --missing;
            }
        }
    }
    return values;
}

bool ProfileDocument::isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool ProfileDocument::containsLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

void ProfileDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    Q_ASSERT_X(!containsLineBreak(key) && !containsLineBreak(value), "ProfileDocument::setValue",
               "keys and values must not contain line breaks");
    Q_ASSERT_X(!key.isEmpty() && !key.contains(u'=') && !key.startsWith(u'[')
                   && !key.startsWith(u';') && key.trimmed() == key,
               "ProfileDocument::setValue", "not a key that reads back");

    const int index = findSection(section);
    Q_ASSERT_X(unstorableCharacters(index < 0 ? section + key + value : key + value).isEmpty(),
               "ProfileDocument::setValue", "text the file's encoding cannot hold");
    const QByteArray keyLine = encode(QString(key + u'=' + value)) + m_lineBreak;
    if (index < 0) {
        // The name of a section already in the file may hold anything but "\n"; a new one must
        // fit on its header line.
        Q_ASSERT_X(!containsLineBreak(section), "ProfileDocument::setValue",
                   "new section names must not contain line breaks");
        const QByteArray newLines = encode(QString(u'[' + section + u']')) + m_lineBreak + keyLine;
        if (m_bytes.size() == m_contentBegin)
            splice(m_contentBegin, m_contentBegin, newLines);
        else
            insertAfter(lastLine(), newLines);
        return;
    }

    Line line {};
    if (findKey(index, key, line)) {
        const QByteArrayView bytes = lineBytes(line);
        splice(line.begin, line.end(),
               bytes.first(line.valueBegin).toByteArray() + encode(value)
                   + bytes.sliced(line.valueEnd).toByteArray());
    } else {
        insertAfter(lastContentLine(index), keyLine);
    }
}

bool ProfileDocument::eraseSection(const QString &section)
{
    const int index = findSection(section);
    if (index < 0)
        return false;
    splice(m_sections[size_t(index)].begin, lastContentLine(index).end(), QByteArray());
    return true;
}

bool ProfileDocument::eraseKey(const QString &section, const QString &key)
{
    const int index = findSection(section);
    Line line {};
    if (index < 0 || !findKey(index, key, line))
        return false;
    splice(line.begin, line.end(), QByteArray());
    return true;
}

QString ProfileDocument::unstorableCharacters(QStringView text) const
{
    if (m_encoding == Encoding::Windows1252)
        return charactersWhere(text, [](QStringView c) { return !Windows1252Codec::canEncode(c); });
    return charactersWhere(text, isLoneSurrogate);
}

// The text stays the same, so the section names do too: only where each section starts moves,
// and so do from and to, offsets at the start of a line or at the end. The UTF-8 bytes are made
// in one buffer of the right size, and nothing is parsed again.
void ProfileDocument::convertToUtf8(qsizetype &from, qsizetype &to)
{
    qsizetype size = m_contentBegin;
    for (qsizetype at = m_contentBegin; at < m_bytes.size(); ++at)
        size += utf8Length(Windows1252Codec::characterOf(m_bytes.at(at)));
    QByteArray converted(size, Qt::Uninitialized);
    char *const begin = converted.data();
    std::memcpy(begin, m_bytes.constData(), size_t(m_contentBegin));
    char *out = begin + m_contentBegin;
    auto section = m_sections.begin();
    qsizetype newFrom = size;
    qsizetype newTo = size;
    for (qsizetype at = m_contentBegin; at < m_bytes.size(); ++at) {
        for (; section != m_sections.end() && section->begin == at; ++section)
            section->begin = out - begin;
        if (at == from)
            newFrom = out - begin;
        if (at == to)
            newTo = out - begin;
        out = putUtf8(out, Windows1252Codec::characterOf(m_bytes.at(at)));
    }
    from = newFrom;
    to = newTo;
    m_bytes = QByteArray();
    m_bytes = std::move(converted);
    m_encoding = Encoding::Utf8;
    m_fileBytesValid = false;
}
