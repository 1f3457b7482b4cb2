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

} // namespace

ProfileDocument::ProfileDocument()
    : m_lineBreak("\n")
{
}

ProfileDocument::ProfileDocument(const QByteArray &bytes)
{
    parse(bytes);
}

void ProfileDocument::parse(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_contentBegin = m_bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    m_encoding = isValidUtf8(QByteArrayView(m_bytes).sliced(m_contentBegin))
        ? Encoding::Utf8
        : Encoding::Windows1252;
    m_lines.clear();
    appendLines(m_contentBegin, m_bytes.size(), m_lines);
    m_sections.clear();
    m_lineBreak = "\n";
    bool breakSeen = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (!breakSeen && line.breakLength > 0) {
            breakSeen = true;
            if (line.breakLength == 2)
                m_lineBreak = "\r\n";
        }
        if (line.kind == LineKind::Header)
            m_sections.push_back(
                { i,
                  decode(lineBytes(line).sliced(line.nameBegin, line.nameEnd - line.nameBegin)) });
    }
}

void ProfileDocument::appendLines(qsizetype from, qsizetype to, std::vector<Line> &lines) const
{
    const char *data = m_bytes.constData();
    qsizetype begin = from;
    while (begin < to) {
        const void *found = std::memchr(data + begin, '\n', size_t(to - begin));
        if (!found) {
            lines.push_back(parseLine(begin, to - begin, 0));
            break;
        }
        const qsizetype newline = static_cast<const char *>(found) - data;
        const qsizetype breakLength = newline > begin && data[newline - 1] == '\r' ? 2 : 1;
        lines.push_back(parseLine(begin, newline + 1 - breakLength - begin, breakLength));
        begin = newline + 1;
    }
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

// Replaces `count` whole lines from `first` on with `replacement`, which holds whole lines (the
// last one without a line break only at the end of the file), and brings the index up to date.
void ProfileDocument::splice(size_t first, size_t count, const QByteArray &replacement)
{
    const auto lineStart = [this](size_t index) {
        return index < m_lines.size() ? m_lines[index].begin : m_bytes.size();
    };
    const qsizetype from = lineStart(first);
    const qsizetype to = lineStart(first + count);
    Q_ASSERT(to == m_bytes.size() || replacement.isEmpty() || replacement.endsWith('\n'));
    m_bytes.replace(from, to - from, replacement);

    std::vector<Line> fresh;
    appendLines(from, from + replacement.size(), fresh);
    const qsizetype byteShift = replacement.size() - (to - from);
    for (size_t i = first + count; i < m_lines.size(); ++i)
        m_lines[i].begin += byteShift;
    m_lines.erase(m_lines.begin() + qsizetype(first), m_lines.begin() + qsizetype(first + count));
    m_lines.insert(m_lines.begin() + qsizetype(first), fresh.begin(), fresh.end());

    auto at = std::lower_bound(m_sections.begin(), m_sections.end(), first,
                               [](const Section &s, size_t line) { return s.line < line; });
    auto past = std::lower_bound(at, m_sections.end(), first + count,
                                 [](const Section &s, size_t line) { return s.line < line; });
    for (auto s = past; s != m_sections.end(); ++s)
        s->line = s->line - count + fresh.size();
    at = m_sections.erase(at, past);
    std::vector<Section> added;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const Line &line = fresh[i];
        if (line.kind == LineKind::Header)
            added.push_back(
                { first + i,
                  decode(lineBytes(line).sliced(line.nameBegin, line.nameEnd - line.nameBegin)) });
    }
    m_sections.insert(at, added.begin(), added.end());
}

void ProfileDocument::insertAfter(size_t line, const QByteArray &newLines)
{
    const Line &previous = m_lines[line];
    if (previous.breakLength > 0) {
        splice(line + 1, 0, newLines);
        return;
    }
    splice(line, 1, lineBytes(previous).toByteArray() + m_lineBreak + newLines);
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

// The line of the first key of that name in the section, or sectionEnd() when there is none.
size_t ProfileDocument::findKey(int section, const QString &key) const
{
    const size_t end = sectionEnd(section);
    for (size_t i = m_sections[size_t(section)].line + 1; i < end; ++i) {
        const Line &line = m_lines[i];
        if (line.kind == LineKind::Key
            && QString::compare(keyOf(line), key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return end;
}

size_t ProfileDocument::sectionEnd(int section) const
{
    const size_t next = size_t(section) + 1;
    return next < m_sections.size() ? m_sections[next].line : m_lines.size();
}

size_t ProfileDocument::lastContentLine(int section) const
{
    const size_t header = m_sections[size_t(section)].line;
    for (size_t i = sectionEnd(section); i > header + 1; --i) {
        const LineKind kind = m_lines[i - 1].kind;
        if (kind != LineKind::Blank && kind != LineKind::Comment)
            return i - 1;
    }
    return header;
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
    const auto begin = m_lines.begin() + qsizetype(m_sections[size_t(index)].line);
    const auto end = m_lines.begin() + qsizetype(sectionEnd(index));
    return std::any_of(begin, end, [](const Line &line) { return line.kind == LineKind::Key; });
}

QStringList ProfileDocument::sectionEntries(const QString &section) const
{
    QStringList entries;
    const int index = findSection(section);
    if (index < 0)
        return entries;
    QStringList keys;
    QStringList values;
    for (size_t i = m_sections[size_t(index)].line + 1; i < sectionEnd(index); ++i) {
        const Line &line = m_lines[i];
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
        if (m_lines.empty())
            splice(0, 0, newLines);
        else
            insertAfter(m_lines.size() - 1, newLines);
        keepEncodingRecognisable();
        return;
    }

    const size_t keyLineIndex = findKey(index, key);
    if (keyLineIndex < sectionEnd(index)) {
        const Line &line = m_lines[keyLineIndex];
        const QByteArrayView bytes = lineBytes(line);
        splice(keyLineIndex, 1,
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
    const size_t header = m_sections[size_t(index)].line;
    splice(header, lastContentLine(index) - header + 1, QByteArray());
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
