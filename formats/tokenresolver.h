#pragma once

#include "formats/jsontext.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The colour tokens of design tokens: a token found by its dotted path among one or more token
// documents (a later one overriding an earlier one, as a resolver's sources do), its colour
// found through "{group.token}" aliases, "$ref" JSON pointers (relative to the whole text), a
// group's "$root" token and groups that "$extends" another one.
class TokenResolver
{
public:
    // A chain of references ends after this many steps.
    static constexpr int maximumSteps = 64;
    // All lookups expand at most this many groups, and four more for each entry of the text.
    static constexpr qsizetype maximumExpansions = 100000;

    TokenResolver(const JsonText &json, std::vector<JsonText::Node> sources);

    struct Colour
    {
        std::optional<QColor> colour;
        bool mapped = false;
        // Why there is none, as a German sentence about the token ("Er verweist …").
        QString error;
    };

    // Whether anything stands at the path.
    bool contains(const QStringList &path) const;
    Colour colour(const QStringList &path) const;

    // The paths of the colour tokens (their own or their group's $type "color", or no type and
    // a colour for a value), in the order of the text; at most limit paths. A colour token
    // whose colour cannot be read is left out; the first such one's path and reason are kept.
    struct Listing
    {
        std::vector<QStringList> paths;
        QStringList unreadPath;
        QString unreadReason;
        bool overLimit = false;
        QString error; // a walk through $extends that does not end
    };
    void listColourTokens(Listing &listing, qsizetype limit) const;

    // A JSON pointer ("#/a/b") to a value of the text; nullopt when it names nothing there.
    std::optional<JsonText::Node> pointer(QStringView reference) const;
    static bool isLocalPointer(QStringView reference) { return reference.startsWith(u'#'); }

private:
    using Node = JsonText::Node;
    struct Candidate
    {
        Node node;
        std::optional<Node> type; // the $type of the token or of its nearest group
    };

    // The objects at the path, the one that counts first; error when an $extends fails.
    std::vector<Candidate> find(const QStringList &path, QString *error) const;
    // The object itself and the groups it extends, in that order.
    void expand(const Candidate &candidate, std::vector<Candidate> &into, int depth,
                QString *error) const;
    bool isTokenReference(Node object) const;
    std::optional<Node> typeOf(Node object, std::optional<Node> inherited) const;
    void walk(Node group, std::optional<Node> type, QStringList &path, Listing &listing,
              qsizetype limit, std::vector<Node> &stack, QSet<QString> &seen,
              qsizetype &budget) const;

    const JsonText &m_json;
    std::vector<Node> m_sources;
    // Lookups through $extends nest; how deep now, and how many groups all lookups have
    // expanded, so that no file can make the reading endless.
    mutable int m_findDepth = 0;
    mutable qsizetype m_expansions = 0;
};
