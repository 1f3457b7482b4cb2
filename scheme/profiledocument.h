#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The text of a profile (INI) file, read the way the Windows profile functions read it, and edited
// the way they write it, except that every line an edit does not touch keeps its bytes.
//
// Reading rules: a line is cut at "\n" (a "\r" before it belongs to the line break); blanks around
// the whole line are ignored; a line starting with ";" is a comment; a line starting with "[" that
// holds a "]" is a section header whose name is everything between the first "[" and the last "]",
// blanks included; any other line holding "=" is a key, the key being the text before the first "="
// and the value the text after it, both without surrounding blanks; a value in matching single or
// double quotes is read without them. Keys before the first header belong to no section. Sections
// and keys are found without regard to case; for duplicates the first one counts.
//
// Encoding: UTF-8; a file that is not valid UTF-8 is Windows-1252 and stays so: it takes only text
// that the code page can hold (unstorableCharacters()), and the bytes of the text already there
// never change. Only when an edit removes the last bytes that are no UTF-8 would the file read as
// another text; then the whole file turns into UTF-8 with the same text. A UTF-8 byte order mark
// is kept. A file that starts with a UTF-16 byte order mark (little or big
// endian) is UTF-16 and stays so, mark included; when what follows the mark is no valid UTF-16,
// readFailure() says so, and the bytes are taken as 8-bit text (so that they survive unchanged).
// New lines end with the file's first line break, "\n" when it has none.
//
// Refused (readFailure()): text the rules above would misread, and text too large to list in
// reasonable time and memory. That is: a UTF-32 byte order mark, a NUL character (UTF-32 or
// UTF-16 without a mark, or no text at all), a line that begins with a byte order mark (a
// doubled one at the start hides the first header), a UTF-8 byte order mark with a UTF-16 one
// after it or the other way round, a "\r" that no "\n" follows, more than
// maximumSections section headers, a section name longer than maximumNameLength UTF-16 code units,
// more than maximumKeys keys in one section, and a key or a value of a section longer than
// maximumValueLength UTF-16 code units. A refused document keeps its bytes but lists no
// sections.
//
// Writing rules: a new section goes after the last line of the file; a new key goes right after the
// last line of its section that is neither blank nor a comment, so comment and blank lines in front
// of the next header stay in front of it; a changed value replaces only the value's own bytes.
// Erasing a section removes its header and its lines up to that same last line.
//
// Section names, keys and values must not contain line breaks (isLineBreak()); keys must not
// contain "=", start with "[" or ";" or carry surrounding blanks; values with surrounding blanks or
// quotes read back without them.
//
// Memory: besides the text itself the document keeps only where each section starts and its name;
// the lines of a section are found again in the text when they are needed. Conversions between
// encodings go straight from bytes to bytes, into a buffer of the right size, with no text of the
// whole file in between.
class ProfileDocument
{
public:
    enum class Encoding { Utf8, Windows1252, Utf16LittleEndian, Utf16BigEndian };

    // An empty, new file.
    ProfileDocument();
    explicit ProfileDocument(const QByteArray &bytes);

    static constexpr int maximumSections = 200000;
    static constexpr int maximumNameLength = 32767;
    static constexpr int maximumKeys = 1000;
    // The longest key and the longest value of a section, in UTF-16 code units: a scheme's text is
    // read whole for its preview, and a value costs twice its bytes once read.
    static constexpr int maximumValueLength = 32767;
    // All section names together, in UTF-16 code units: the scheme list stays quick to fill.
    static constexpr int maximumNamesLength = 4000000;

    // False when the bytes are refused (readFailure()). Such bytes are only kept: written into,
    // they would read otherwise.
    static bool canRead(const QByteArray &bytes);
    // Why the text read is refused, as a German phrase to follow a colon ("sie enthält mehr als
    // 200.000 Abschnitte"); empty when it was understood. Set when the bytes are read.
    const QString &readFailure() const { return m_readFailure; }
    // Why the text as it is now, edits included, would be refused when read again; empty when it
    // would not. Looks at the whole text.
    QString rereadFailure() const;

    // The bytes of the file.
    const QByteArray &bytes() const;
    Encoding encoding() const { return m_encoding; }
    bool hasByteOrderMark() const { return m_contentBegin > 0 || isUtf16(); }
    QByteArray lineBreak() const { return m_lineBreak; }

    // Every section header's name, in file order, duplicates included.
    QStringList sectionNames() const;
    int sectionCount() const { return int(m_sections.size()); }
    // The name of the section at that place in file order (an index into sectionNames()).
    const QString &sectionNameAt(int index) const { return m_sections[size_t(index)].name; }
    // True when there is a section of that name.
    bool hasSection(const QString &section) const { return findSection(section) >= 0; }
    // True when the first section of that name holds at least one key.
    bool sectionHasKeys(const QString &section) const;
    // "key=value" for every key line of the first section of that name, in file order; a duplicate
    // key gives the value of its first line.
    QStringList sectionEntries(const QString &section) const;
    // The value of each of the keys in the section at that place in file order (an index into
    // sectionNames(), not looked for by name), as the section's first line of that key (without
    // regard to case) gives it; empty for a key the section lacks.
    QStringList sectionValuesAt(int index, const QStringList &keys) const;

    // What counts as a line break in a name, key or value: "\n" and "\r", which end a line here,
    // and VT, FF, NEL, U+2028 and U+2029, which other editors of the file show as one. A text
    // holding any of them cannot stand on one line of the file.
    static bool isLineBreak(QChar c);
    static bool containsLineBreak(QStringView text);

    // The characters of text that this file cannot hold, each once, in the order in which they
    // first appear: for a Windows-1252 file those the code page lacks; in any encoding a lone
    // surrogate (no UTF-8 or UTF-16 stands for it). Empty when all of text can be written.
    QString unstorableCharacters(QStringView text) const;

    // Sets the value, adding the section and the key as needed. For a new section, the name, key
    // and value must be storable (unstorableCharacters()); for an existing one, key and value.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the first section of that name; false when there is none.
    bool eraseSection(const QString &section);
    // Removes the line of the first entry of key in the section, as a write of no value does;
    // false when there is none.
    bool eraseKey(const QString &section, const QString &key);

private:
    enum class LineKind : unsigned char { Blank, Comment, Text, Header, Key };
    // One line of m_bytes, parsed when it is needed.
    struct Line
    {
        qsizetype begin; // first byte in m_bytes
        qsizetype length; // bytes before the line break
        qsizetype breakLength; // 0 (last line without line break), 1 or 2
        LineKind kind;
        // Relative to begin. Header: the name. Key: the key, and the value with its quotes.
        qsizetype nameBegin;
        qsizetype nameEnd;
        qsizetype valueBegin;
        qsizetype valueEnd;

        qsizetype end() const { return begin + length + breakLength; }
    };
    struct Section
    {
        qsizetype begin; // first byte of the header line in m_bytes
        QString name;
    };

    bool isUtf16() const
    {
        return m_encoding == Encoding::Utf16LittleEndian || m_encoding == Encoding::Utf16BigEndian;
    }
    void parse(const QByteArray &bytes);
    QString scan(std::vector<Section> *index) const;
    qsizetype utf16Length(QByteArrayView text) const;
    Line lineAt(qsizetype begin) const;
    Line parseLine(qsizetype begin, qsizetype length, qsizetype breakLength) const;
    Line lastLine() const;
    void splice(qsizetype from, qsizetype to, const QByteArray &replacement);
    void spliceBytes(qsizetype from, qsizetype to, const QByteArray &replacement);
    void insertAfter(const Line &line, const QByteArray &newLines);

    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text) const;
    QByteArrayView lineBytes(const Line &line) const;
    QString nameOf(const Line &line) const;
    QString keyOf(const Line &line) const;
    QString valueOf(const Line &line) const;

    int findSection(const QString &name) const;
    bool findKey(int section, const QString &key, Line &found) const;
    qsizetype sectionEnd(int section) const;
    Line lastContentLine(int section) const;
    void convertToUtf8(qsizetype &from, qsizetype &to);

    // The text: the file's bytes, or for a UTF-16 file its text in UTF-8.
    QByteArray m_bytes;
    // A UTF-16 file's bytes, made again from m_bytes after an edit.
    mutable QByteArray m_fileBytes;
    mutable bool m_fileBytesValid = false;
    qsizetype m_contentBegin = 0;
    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_lineBreak;
    std::vector<Section> m_sections;
    QString m_readFailure;
};
