/*
 * Checks a JSON text in one pass without recursion and keeps a flat list of nodes that hold
 * positions in the text instead of values. The parser's skip functions move over strings and
 * numbers, while parse() keeps the stack of open containers and links siblings by node number.
 * List elements that are not objects are checked but get no node; items() finds them by scanning
 * the text again. The later lookups rely on the text having been validated and decode strings and
 * numbers on request, so the text must outlive the JsonText unchanged.
 */
#include "formats/jsontext.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// JSON knows just these four; a wider test such as QChar::isSpace() would let a no-break space
// pass.
bool isWhitespace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects a character that isHexDigit accepts, as anything else gives a meaningless number; 'b'
// gives 1 + 10 = 11.
int hexValue(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return c - u'A' + 10;
}

// A string's raw text, escapes decoded.
QString decoded(QStringView raw)
{
    // Without a backslash the raw text is already the value, so the loop is spared.
    if (!raw.contains(u'\\'))
        return raw.toString();
    QString text;
    // An escape is longer than what it stands for, so the raw length is enough.
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = raw[i].unicode();
        // A backslash at the very end has nothing to escape and is kept as a character.
        if (c != u'\\' || i + 1 >= raw.size()) {
            text += QChar(c);
            continue;
        }
        const char16_t escape = raw[++i].unicode();
        switch (escape) {
        case u'b':
            text += u'\b';
            break;
        case u'f':
            text += u'\f';
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        case u't':
            text += u'\t';
            break;
        case u'u': {
            char16_t unit = 0;
            // Four digits make one UTF-16 unit: for 00e9 the steps are 0, 0, 14 and 14 * 16 + 9 =
            // 233. A character outside the basic plane comes as two such escapes, whose units then
            // stand side by side as a surrogate pair.
            for (int k = 0; k < 4 && i + 1 < raw.size(); ++k)
                unit = char16_t(unit * 16 + hexValue(raw[++i].unicode()));
            text += QChar(unit);
            break;
        }
        // The quote, the backslash and the slash stand for themselves.
        default:
            text += QChar(escape);
            break;
        }
    }
    return text;
}

// Works on positions: skipString and skipNumber return where the token ends, or -1 with the reason
// in m_failure. They build no values, so checking a long string copies nothing.
class Parser
{
public:
    explicit Parser(QStringView text)
        : m_text(text)
    {
    }

    // Where the string starting with the quote at pos ends (after its closing quote); -1 when
    // it is not valid, with the reason set.
    qsizetype skipString(qsizetype pos)
    {
        const qsizetype size = m_text.size();
        for (qsizetype i = pos + 1; i < size; ++i) {
            const char16_t c = m_text[i].unicode();
            if (c == u'"')
                return i + 1;
            // JSON demands that control characters be escaped, so a raw tab or line break inside a
            // string is refused.
            if (c < 0x20)
                return fail(QStringLiteral("ein Text enthält ein Steuerzeichen"), i);
            if (c != u'\\')
                continue;
            // Steps onto the escaped character, so that an escaped quote does not end the string.
            // A backslash at the end of the text leads to the message for an unfinished string.
            if (++i >= size)
                break;
            const char16_t escape = m_text[i].unicode();
            if (escape == u'u') {
                for (int k = 0; k < 4; ++k) {
                    if (++i >= size || !isHexDigit(m_text[i].unicode()))
                        return fail(QStringLiteral("ein Text enthält eine ungültige "
                                                   "Escape-Sequenz"),
                                    std::min(i, size));
                }
            } else if (!QStringView(u"\"\\/bfnrt").contains(QChar(escape))) {
                return fail(QStringLiteral("ein Text enthält eine ungültige Escape-Sequenz"), i);
            }
        }
        // Reports the opening quote, since the end of the text would not show which string was
        // left open.
        return fail(QStringLiteral("ein Text ist nicht abgeschlossen"), pos);
    }

    // Follows the JSON grammar: a minus, then 0 or digits without a leading zero, then a fraction
    // and an exponent if present. In "01" it stops after the 0, and the caller then complains
    // about what follows.
    qsizetype skipNumber(qsizetype pos)
    {
        const qsizetype size = m_text.size();
        // Past the end this gives a null character, which is no digit or sign, so the tests below
        // need no bounds check.
        const auto at = [&](qsizetype i) {
            return i < size ? m_text[i].unicode() : u'\0';
        };
        const QString illegal = QStringLiteral("eine Zahl ist ungültig");
        qsizetype i = pos;
        if (at(i) == u'-')
            ++i;
        if (at(i) == u'0') {
            ++i;
        } else if (isDigit(at(i))) {
            while (isDigit(at(i)))
                ++i;
        } else {
            return fail(i >= size ? QStringLiteral("der Text endet mitten in einer Zahl") : illegal,
                        i);
        }
        if (at(i) == u'.') {
            ++i;
            // A point needs a digit after it, so "1." is refused; the exponent below has the same
            // rule.
            if (!isDigit(at(i)))
                return fail(illegal, i);
            while (isDigit(at(i)))
                ++i;
        }
        if (at(i) == u'e' || at(i) == u'E') {
            ++i;
            if (at(i) == u'+' || at(i) == u'-')
                ++i;
            if (!isDigit(at(i)))
                return fail(illegal, i);
            while (isDigit(at(i)))
                ++i;
        }
        return i;
    }

    qsizetype skipWhitespace(qsizetype pos) const
    {
        while (pos < m_text.size() && isWhitespace(m_text[pos].unicode()))
            ++pos;
        return pos;
    }

    // The first failure is kept, as it lies closest to the cause. The -1 lets a caller record the
    // failure and return it in one statement.
    qsizetype fail(const QString &reason, qsizetype position)
    {
        if (m_failure.reason.isEmpty()) {
            m_failure.reason = reason;
            m_failure.position = position;
        }
        return -1;
    }

    JsonText::Failure m_failure;

private:
    QStringView m_text;
};

} // namespace

// The fixed share lets small texts be as dense as they like; beyond it the limit grows with the
// length, so 120 characters allow 65,546 entries.
qsizetype JsonText::entryLimit(qsizetype characters)
{
    return 65536 + characters / 12;
}

std::optional<JsonText> JsonText::parse(QStringView text, Failure &failure)
{
    JsonText json(text);
    Parser parser(text);
    const qsizetype size = text.size();
    // A key field holds either the position of a name or elementFlag with a list index. A position
    // that reached the flag could not be told from an element, so such texts are refused first.
    if (size >= qsizetype(elementFlag)) {
        failure.reason = QStringLiteral("er ist zu groß");
        return std::nullopt;
    }
    // The most entries the text may have, reserved at once: pages that no entry reaches are
    // never touched, and the entries never move.
    const qsizetype limit = entryLimit(size);
    json.m_nodes.reserve(size_t(limit));

    // A container whose end has not been reached. The stack of these replaces recursion, so
    // nesting costs no call stack.
    struct Open
    {
        std::optional<Node> node; // none for a list element that is not kept
        // The last kept child, to which the next one is linked. 0 can mean none because node 0 is
        // the root, which is nobody's child.
        Node last = 0;
        // Counts the values begun here, including list elements without a node, so indices stay
        // those of the text.
        std::uint32_t count = 0;
        bool array = false;
    };
    std::vector<Open> open;
    // Ends parse() with a reason; as the parser keeps its first failure, a reason recorded earlier
    // would win.
    const auto failed = [&](const QString &reason, qsizetype position) {
        parser.fail(reason, position);
        failure = parser.m_failure;
        return std::nullopt;
    };

    qsizetype pos = 0;
    // A byte order mark may precede the JSON. Positions still count it.
    if (pos < size && text[pos] == QChar(0xFEFF))
        ++pos;
    pos = parser.skipWhitespace(pos);
    // The root has no name, so it is marked like an element.
    std::uint32_t key = elementFlag;
    // One round handles the start of one value and then moves on to the next, closing the
    // containers that end in between.
    for (;;) {
        // A value at pos, the member of key (or an element) in the innermost open container.
        if (pos >= size)
            return failed(open.empty() ? QStringLiteral("es fehlt ein Objekt")
                                       : QStringLiteral("ein Objekt ist nicht abgeschlossen"),
                          pos);
        const char16_t c = text[pos].unicode();
        // Points into the stack, so it may be used only until the push_back below, which can move
        // the entries.
        Open *parent = open.empty() ? nullptr : &open.back();
        bool keep = true;
        if (parent) {
            // Members of a kept object get nodes, but in a kept list only objects do. Below a
            // container without a node nothing is kept, so [[{}]] yields just the outer list.
            keep = parent->node.has_value() && (!parent->array || c == u'{');
            // Taken before the count rises, so the first element has index 0. The cap keeps the
            // index out of the flag's bit.
            if (parent->array)
                key = elementFlag | std::min<std::uint32_t>(parent->count, ~elementFlag);
            ++parent->count;
        }
        std::optional<Node> node;
        if (keep) {
            // Checked before adding, so the list does not outgrow its reserved space. tooDense
            // tells the caller that this is no syntax error.
            if (qsizetype(json.m_nodes.size()) >= limit) {
                failure.reason = QStringLiteral("zu dicht gepackt");
                failure.position = pos;
                failure.tooDense = true;
                return std::nullopt;
            }
            // Nodes are numbered in text order, a container before its content. The first kept
            // child therefore directly follows its parent, which firstChild() relies on.
            node = Node(json.m_nodes.size());
            json.m_nodes.push_back({ key, std::uint32_t(pos), 0 });
            if (parent) {
                // A later child is linked from its predecessor; the first sets the parent's flag,
                // without which firstChild() finds nothing.
                if (parent->last != 0)
                    json.m_nodes[parent->last].next = *node;
                else
                    json.m_nodes[*parent->node].value |= childrenFlag;
                parent->last = *node;
            }
        }
        bool opened = false;
        if (c == u'{' || c == u'[') {
            // Bounds the stack, however many brackets the text opens.
            if (open.size() >= size_t(depthLimit))
                return failed(QStringLiteral("er ist zu tief verschachtelt"), pos);
            open.push_back({ node, 0, 0, c == u'[' });
            pos = parser.skipWhitespace(pos + 1);
            // Allows an empty container to close, and its first value to come without a comma.
            opened = true;
        } else if (c == u'"') {
            pos = parser.skipString(pos);
        } else if (c == u'-' || isDigit(c)) {
            pos = parser.skipNumber(pos);
        } else if (text.sliced(pos).startsWith(u"true")) {
            pos += 4;
        } else if (text.sliced(pos).startsWith(u"false")) {
            pos += 5;
        } else if (text.sliced(pos).startsWith(u"null")) {
            pos += 4;
        } else {
            return failed(QStringLiteral("ein Wert ist ungültig"), pos);
        }
        // A skip function has failed and already noted why.
        if (pos < 0) {
            failure = parser.m_failure;
            return std::nullopt;
        }

        // After a value, or just inside a container: close what ends here, then find the next
        // value.
        bool expectValue = false;
        while (!expectValue) {
            // The outermost value is complete. Only whitespace may follow, and an old failure of
            // the caller is cleared.
            if (open.empty()) {
                pos = parser.skipWhitespace(pos);
                if (pos != size)
                    return failed(QStringLiteral("nach dem Ende folgt weiterer Text"), pos);
                failure = Failure();
                return json;
            }
            Open &top = open.back();
            pos = parser.skipWhitespace(pos);
            const char16_t close = top.array ? u']' : u'}';
            if (pos < size && text[pos] == close && (opened || top.count > 0)) {
                open.pop_back();
                ++pos;
                // The closed container is now a finished value of the one around it, which must go
                // on with a comma or close too.
                opened = false;
                continue;
            }
            if (!opened) {
                if (pos >= size || text[pos] != u',')
                    return failed(pos >= size
                                      ? (top.array
                                             ? QStringLiteral("eine Liste ist nicht abgeschlossen")
                                             : QStringLiteral("ein Objekt ist nicht "
                                                              "abgeschlossen"))
                                      : QStringLiteral("zwischen zwei Werten fehlt das "
                                                       "Komma"),
                                  pos);
                // After a comma the loop does not look for a closing bracket again, so [1,] fails
                // as an invalid value and {"a":1,} because a name is missing.
                pos = parser.skipWhitespace(pos + 1);
            }
            opened = false;
            if (!top.array) {
                if (pos >= size || text[pos] != u'"')
                    return failed(pos >= size ? QStringLiteral("ein Objekt ist nicht abgeschlossen")
                                              : QStringLiteral("ein Name ist kein Text"),
                                  pos);
                // The position of the name's opening quote; the name itself is read from the text
                // when it is asked for.
                key = std::uint32_t(pos);
                pos = parser.skipString(pos);
                if (pos < 0) {
                    failure = parser.m_failure;
                    return std::nullopt;
                }
                pos = parser.skipWhitespace(pos);
                if (pos >= size || text[pos] != u':')
                    return failed(QStringLiteral("nach einem Namen fehlt der Doppelpunkt"), pos);
                pos = parser.skipWhitespace(pos + 1);
            }
            expectValue = true;
        }
    }
}

namespace {

// In validated text the first character decides the kind; a digit or a minus falls to the default.
// The position must be where a value starts.
JsonText::Kind kindAt(QStringView text, qsizetype position)
{
    using Kind = JsonText::Kind;
    switch (text[position].unicode()) {
    case u'{':
        return Kind::Object;
    case u'[':
        return Kind::Array;
    case u'"':
        return Kind::String;
    case u't':
    case u'f':
        return Kind::Bool;
    case u'n':
        return Kind::Null;
    default:
        return Kind::Number;
    }
}

} // namespace

JsonText::Kind JsonText::kind(Node node) const
{
    return kindAt(m_text, position(node));
}

// Returns up to max + 1 items, so that a caller can see that there are more than max without the
// rest being scanned.
std::vector<JsonText::Item> JsonText::items(Node array, qsizetype max) const
{
    std::vector<Item> result;
    if (kind(array) != Kind::Array)
        return result;
    // The text is valid JSON: only strings and brackets need care.
    qsizetype pos = position(array) + 1;
    const qsizetype size = m_text.size();
    while (qsizetype(result.size()) <= max) {
        // Commas can be skipped like blanks, since parse() has already checked that they stand
        // correctly.
        while (pos < size && (isWhitespace(m_text[pos].unicode()) || m_text[pos] == u','))
            ++pos;
        if (pos >= size || m_text[pos] == u']')
            break;
        result.push_back({ kindAt(m_text, pos), pos });
        // Counts the brackets open within the item: for [1,[2,3]] the second item ends when the
        // depth returns to 0, and the comma inside it does not count.
        int depth = 0;
        while (pos < size) {
            const char16_t c = m_text[pos].unicode();
            if (c == u'"') {
                // Jumps over the string with its two quotes, so that brackets and commas inside it
                // are not counted.
                pos += rawString(pos).size() + 2;
                if (depth == 0)
                    break;
                continue;
            }
            if (c == u'{' || c == u'[') {
                ++depth;
            } else if (c == u'}' || c == u']') {
                // At depth 0 this bracket closes the list itself, right after a plain value as in
                // [1]; the outer loop then stops at it.
                if (depth == 0)
                    break;
                if (--depth == 0) {
                    ++pos;
                    break;
                }
            } else if (depth == 0 && (c == u',' || isWhitespace(c))) {
                break;
            }
            ++pos;
        }
    }
    return result;
}

QString JsonText::stringAt(qsizetype position) const
{
    return decoded(rawString(position));
}

// Takes the characters that can occur in a number and converts them with a point as decimal sign
// whatever the locale. Where no number begins the slice is empty and the result is 0; 1e999 gives
// infinity.
double JsonText::numberAt(qsizetype begin) const
{
    qsizetype end = begin;
    while (end < m_text.size()
           && (isDigit(m_text[end].unicode()) || QStringView(u"+-.eE").contains(m_text[end])))
        ++end;
    return m_text.sliced(begin, end - begin).toDouble();
}

std::optional<JsonText::Node> JsonText::firstChild(Node node) const
{
    if (!(m_nodes[node].value & childrenFlag))
        return std::nullopt;
    return node + 1;
}

// 0 marks the last sibling, as the root is nobody's sibling.
std::optional<JsonText::Node> JsonText::next(Node node) const
{
    if (m_nodes[node].next == 0)
        return std::nullopt;
    return m_nodes[node].next;
}

// The text between the quotes, escapes left as they are. A backslash takes the next character with
// it, so \" does not end the string.
QStringView JsonText::rawString(qsizetype pos) const
{
    qsizetype i = pos + 1;
    while (i < m_text.size() && m_text[i] != u'"')
        i += m_text[i] == u'\\' ? 2 : 1;
    return m_text.sliced(pos + 1, std::min(i, m_text.size()) - pos - 1);
}

// Empty for list elements and the root. A member named "" gives the same, so the result alone does
// not tell them apart.
QString JsonText::key(Node node) const
{
    if (m_nodes[node].key & elementFlag)
        return QString();
    return decoded(rawString(m_nodes[node].key));
}

bool JsonText::keyEquals(Node node, QStringView key) const
{
    if (m_nodes[node].key & elementFlag)
        return false;
    const QStringView raw = rawString(m_nodes[node].key);
    if (!raw.contains(u'\\'))
        return raw == key;
    return decoded(raw) == key;
}

QString JsonText::string(Node node) const
{
    if (kind(node) != Kind::String)
        return QString();
    return decoded(rawString(position(node)));
}

double JsonText::number(Node node) const
{
    return numberAt(position(node));
}

// Looks only at the first letter, so a value that is no boolean reads as false.
bool JsonText::boolean(Node node) const
{
    return m_text[position(node)] == u't';
}

// Built on the first lookup and then reused. This fills a cache in a const method, so threads
// sharing one JsonText need a lock around lookups.
const std::vector<std::pair<std::size_t, JsonText::Node>> &JsonText::indexOf(Node object) const
{
    auto found = m_indexes.find(object);
    if (found != m_indexes.end())
        return found->second;
    std::vector<std::pair<std::size_t, Node>> index;
    for (std::optional<Node> child = firstChild(object); child; child = next(*child)) {
        const QStringView raw = rawString(m_nodes[*child].key);
        // The decoded name is hashed, so that a name spelled with escapes is found under the same
        // hash as the plain key.
        index.emplace_back(raw.contains(u'\\') ? qHash(decoded(raw)) : qHash(raw), *child);
    }
    // Equal hashes are ordered by node number, which is text order; member() relies on that for
    // duplicates.
    std::sort(index.begin(), index.end());
    return m_indexes.emplace(object, std::move(index)).first->second;
}

// Of several members with the same name the last one counts: {"a":1,"a":2} gives the node of 2.
// The walk therefore goes on after a match.
std::optional<JsonText::Node> JsonText::member(Node object, QStringView key) const
{
    if (kind(object) != Kind::Object)
        return std::nullopt;
    // Small objects are walked; a large one gets an index on its first lookup.
    std::optional<Node> found;
    int walked = 0;
    for (std::optional<Node> child = firstChild(object); child; child = next(*child)) {
        // At the 17th child the walk is given up, together with a match so far, because the index
        // covers the whole object.
        if (++walked > 16) {
            const auto &index = indexOf(object);
            const std::size_t hash = qHash(key);
            auto range = std::equal_range(
                index.begin(), index.end(), std::pair<std::size_t, Node>(hash, 0),
                [](const auto &a, const auto &b) { return a.first < b.first; });
            // Different names can share a hash, so the name is compared too. Going backwards finds
            // the last duplicate first.
            for (auto it = range.second; it != range.first;) {
                --it;
                if (keyEquals(it->second, key))
                    return it->second;
            }
            return std::nullopt;
        }
        if (keyEquals(*child, key))
            found = child;
    }
    return found;
}

// Finds objects only, because other elements have no node: in [5, {}] index 0 gives nothing and
// index 1 the object.
std::optional<JsonText::Node> JsonText::element(Node array, qsizetype index) const
{
    if (kind(array) != Kind::Array || index < 0)
        return std::nullopt;
    for (std::optional<Node> child = firstChild(array); child; child = next(*child)) {
        // Compares the index stored by parse(), since the kept children may have gaps between
        // them.
        if (qsizetype(m_nodes[*child].key & ~elementFlag) == index)
            return child;
    }
    return std::nullopt;
}

// Tells whether a lookup by name would reach this member. In {"a":1,"a":2} it is false for the
// first and true for the second, so a caller walking the children can skip overridden ones.
bool JsonText::isLastWithItsKey(Node object, Node member) const
{
    return this->member(object, key(member)) == member;
}
