#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// A JSON text read for its objects, with memory bounded by the text: it keeps an entry of 12
// bytes for each object member and for each object in a list, and points into the text for the
// rest. Strings and numbers are read from the text when asked for, and so are the other elements
// of a list: design tokens need lists only for colour components and for a resolver's sources.
// The text must outlive the reader.
class JsonText
{
public:
    using Node = std::uint32_t;
    enum class Kind { Object, Array, String, Number, Bool, Null };

    struct Failure
    {
        QString reason; // German, e.g. "ein Objekt ist nicht abgeschlossen"
        qsizetype position = 0; // the character where it was noticed, from 0
        bool tooDense = false; // the text holds more entries than the limit allows
    };

    // The entries a text of that many characters may have: 65,536 and one per 12 characters.
    static qsizetype entryLimit(qsizetype characters);
    static constexpr int depthLimit = 512;

    // Reads the whole text; nullopt and the failure when it is no valid JSON or too dense.
    static std::optional<JsonText> parse(QStringView text, Failure &failure);

    Node root() const { return 0; }
    // The entries kept.
    qsizetype size() const { return qsizetype(m_nodes.size()); }
    Kind kind(Node node) const;
    // The member of an object with that key (the last one when a key repeats).
    std::optional<Node> member(Node object, QStringView key) const;
    // The object in a list at that index.
    std::optional<Node> element(Node array, qsizetype index) const;
    // The first elements of a list, at most max + 1 of them (so that a longer list shows),
    // read from the text again.
    struct Item
    {
        Kind kind;
        qsizetype position;
    };
    std::vector<Item> items(Node array, qsizetype max) const;
    QString stringAt(qsizetype position) const;
    double numberAt(qsizetype position) const;
    // The first member or kept element, and the next one after a member or element.
    std::optional<Node> firstChild(Node node) const;
    std::optional<Node> next(Node node) const;
    // Whether a member is the last one of its object under its key.
    bool isLastWithItsKey(Node object, Node member) const;
    // A member's key, decoded.
    QString key(Node node) const;
    // A string's text, decoded; a number's value.
    QString string(Node node) const;
    double number(Node node) const;
    bool boolean(Node node) const;
    // Where a value starts in the text.
    qsizetype position(Node node) const { return m_nodes[node].value & ~childrenFlag; }

private:
    struct Entry
    {
        std::uint32_t key; // the key's opening quote, or elementFlag | the element's index
        std::uint32_t value; // the value's first character, | childrenFlag when it keeps any
        std::uint32_t next; // the next member or kept element, 0 for none
    };
    static constexpr std::uint32_t elementFlag = 0x80000000u;
    static constexpr std::uint32_t childrenFlag = 0x80000000u;

    explicit JsonText(QStringView text)
        : m_text(text)
    {
    }

    // The string that starts with the quote at pos: its text without the quotes, raw.
    QStringView rawString(qsizetype pos) const;
    // A member's key compared with key without decoding it, where it holds no escape.
    bool keyEquals(Node node, QStringView key) const;
    const std::vector<std::pair<std::size_t, Node>> &indexOf(Node object) const;

    QStringView m_text;
    std::vector<Entry> m_nodes;
    // For an object with many members, looked up at least once: the hashes of its keys and
    // the members, sorted, so that a lookup does not walk all members.
    mutable std::unordered_map<Node, std::vector<std::pair<std::size_t, Node>>> m_indexes;
};
