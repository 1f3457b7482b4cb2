#include "scheme/profiledocument.h"

#include "scheme/windows1252codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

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

bool isValidUtf8(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// Decodes UTF-16 after its byte order mark; false when it is no valid UTF-16 (an odd number of
// bytes, or a surrogate without its partner), which could not be written back unchanged.
bool decodeUtf16(QByteArrayView bytes, bool bigEndian, QString &text)
{
    if (bytes.size() % 2 != 0)
        return false;
    text.resize(bytes.size() / 2);
    QChar *out = text.data();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    bool expectLow = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char first = in[2 * i];
        const unsigned char second = in[2 * i + 1];
        const auto unit = char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
        if (QChar::isLowSurrogate(unit) != expectLow)
            return false;
        expectLow = QChar::isHighSurrogate(unit);
        out[i] = QChar(unit);
    }
    return !expectLow;
}

QByteArray encodeUtf16(QStringView text, bool bigEndian)
{
    QByteArray bytes(2 + 2 * text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const auto put = [&out, bigEndian](char16_t unit) {
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    };
    put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return bytes;
}

// True when bytes start with a UTF-16 byte order mark; bigEndian tells which.
bool hasUtf16Mark(QByteArrayView bytes, bool &bigEndian)
{
    if (bytes.size() < 2)
        return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    bigEndian = first == 0xFE && second == 0xFF;
    return bigEndian || (first == 0xFF && second == 0xFE);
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

bool ProfileDocument::canRead(QByteArrayView bytes)
{
    bool bigEndian = false;
    QString text;
    return !hasUtf16Mark(bytes, bigEndian) || decodeUtf16(bytes.sliced(2), bigEndian, text);
}

const QByteArray &ProfileDocument::bytes() const
{
    if (!isUtf16())
        return m_bytes;
    if (!m_fileBytesValid) {
        m_fileBytes
            = encodeUtf16(QString::fromUtf8(m_bytes), m_encoding == Encoding::Utf16BigEndian);
        m_fileBytesValid = true;
    }
    return m_fileBytes;
}

void ProfileDocument::parse(const QByteArray &bytes)
{
    m_sections.clear();
    m_fileBytes.clear();
    m_fileBytesValid = false;
    bool bigEndian = false;
    QString wideText;
    if (hasUtf16Mark(bytes, bigEndian)
        && decodeUtf16(QByteArrayView(bytes).sliced(2), bigEndian, wideText)) {
        m_encoding = bigEndian ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
        m_bytes = wideText.toUtf8();
        m_contentBegin = 0;
        m_fileBytes = bytes;
        m_fileBytesValid = true;
    } else {
        m_bytes = bytes;
        m_contentBegin = m_bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
        m_encoding = isValidUtf8(QByteArrayView(m_bytes).sliced(m_contentBegin))
            ? Encoding::Utf8
            : Encoding::Windows1252;
    }
    m_lineBreak = "\n";
    bool breakSeen = false;
    for (qsizetype at = m_contentBegin; at < m_bytes.size();) {
        const Line line = lineAt(at);
        if (!breakSeen && line.breakLength > 0) {
            breakSeen = true;
            if (line.breakLength == 2)
                m_lineBreak = "\r\n";
        }
        if (line.kind == LineKind::Header)
            m_sections.push_back({ at, nameOf(line) });
        at = line.end();
    }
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
void ProfileDocument::splice(qsizetype from, qsizetype to, const QByteArray &replacement)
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

    int index = findSection(section);
    if (makeEncodable(index < 0 ? section + key + value : key + value))
        index = findSection(section);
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
        keepEncodingRecognisable();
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
    keepEncodingRecognisable();
}

bool ProfileDocument::eraseSection(const QString &section)
{
    const int index = findSection(section);
    if (index < 0)
        return false;
    splice(m_sections[size_t(index)].begin, lastContentLine(index).end(), QByteArray());
    keepEncodingRecognisable();
    return true;
}

// A Windows-1252 file takes new text as long as the code page has its characters. True when the
// file had to turn into UTF-8 (which parses it anew).
bool ProfileDocument::makeEncodable(const QString &text)
{
    if (m_encoding != Encoding::Windows1252 || Windows1252Codec::canEncode(text))
        return false;
    convertToUtf8();
    return true;
}

// A Windows-1252 file whose bytes have become valid UTF-8 with other than ASCII characters would
// be read back as UTF-8 with a different text; it is turned into UTF-8 instead.
void ProfileDocument::keepEncodingRecognisable()
{
    if (m_encoding != Encoding::Windows1252)
        return;
    const QByteArrayView content = QByteArrayView(m_bytes).sliced(m_contentBegin);
    if (!isAscii(content) && isValidUtf8(content))
        convertToUtf8();
}

void ProfileDocument::convertToUtf8()
{
    const QByteArrayView content = QByteArrayView(m_bytes).sliced(m_contentBegin);
    parse(m_bytes.first(m_contentBegin) + Windows1252Codec::decode(content).toUtf8());
}
