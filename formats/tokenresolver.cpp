/*
 * Finds tokens by their path in a JSON token file, follows their references to a colour and lists
 * the paths that give one. find() goes down the path through all sources at once and lets expand()
 * add the groups that each group inherits from; colour() starts from the first hit and alternates
 * between tokens and values until a colour or an error is reached. walk() goes through the groups
 * the other way, from the top, and asks colour() about each candidate path. Visited sets, step
 * limits and budgets end the work on circular or heavily branching files, and errors travel as
 * finished German messages.
 */
#include "formats/tokenresolver.h"

#include "formats/csscolour.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using Node = JsonText::Node;
using Kind = JsonText::Kind;
using Colour = TokenResolver::Colour;

QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

// An error result carries no colour, so callers can test the colour alone, as walk() does.
Colour failed(const QString &error)
{
    Colour result;
    result.error = error;
    return result;
}

QString transparentMessage()
{
    return QStringLiteral("Durchsichtige Farben kann eine Seite hier nicht zeigen.");
}

// The clamp also catches small rounding errors of fromLinear(). 0.5 gives 127.5 and is rounded to
// 128.
int channelOf(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// The sRGB transfer curve: a straight line near black, a power above it. A linear 0.5 becomes
// about 0.735, which channelOf() turns into 188.
double fromLinear(double value)
{
    return value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
}

// A component as CSS writes a number: plain decimals, no exponent.
QString cssNumber(double value)
{
    // QString::number() writes a point whatever the locale is. 1e-7 becomes "0.000000100000"
    // instead of a form with an exponent.
    return QString::number(value, 'f', 12);
}

QString componentRangeMessage(const QString &space, const QString &ranges)
{
    return QStringLiteral("Die Komponenten im Farbraum %1 liegen außerhalb ihres Bereichs (%2).")
        .arg(quoted(space), ranges);
}

Colour cssColour(const QString &text)
{
    const CssColour::Result colour = CssColour::parse(text);
    Colour result;
    result.colour = colour.colour;
    result.mapped = colour.mapped;
    result.error = colour.error;
    return result;
}

// The kind is tested before the text is read, and an absent node simply does not match.
bool isString(const JsonText &json, std::optional<Node> node, QStringView text)
{
    return node && json.kind(*node) == Kind::String && json.string(*node) == text;
}

// The object form: {"colorSpace": ..., "components": [...], "alpha": ..., "hex": ...}.
Colour objectColour(const JsonText &json, Node value)
{
    // A missing alpha means opaque. "none" is asked for first because it is a text and would
    // otherwise be refused as not being a number; 0.5 is refused as transparent, 1.2 as out of
    // range.
    if (const auto alpha = json.member(value, u"alpha")) {
        if (isString(json, alpha, u"none"))
            return failed(transparentMessage());
        if (json.kind(*alpha) != Kind::Number || json.number(*alpha) > 1.0
            || json.number(*alpha) < 0.0)
            return failed(QStringLiteral("\u201Ealpha\u201C ist keine Zahl von 0 bis 1."));
        if (json.number(*alpha) < 1.0)
            return failed(transparentMessage());
    }
    const auto components = json.member(value, u"components");
    // "hex" is a fallback for tools without colour spaces; the components are the colour.
    const auto hex = json.member(value, u"hex");
    // Only a colour without components falls back to "hex". Broken components lead to their own
    // error below, even with a usable "hex" beside them.
    if (!components && hex && json.kind(*hex) == Kind::String)
        return cssColour(json.string(*hex));
    const auto spaceValue = json.member(value, u"colorSpace");
    if (!spaceValue || json.kind(*spaceValue) != Kind::String)
        return failed(QStringLiteral("\u201EcolorSpace\u201C fehlt oder ist kein Text."));
    const QString space = json.string(*spaceValue);
    double c[3];
    const std::vector<JsonText::Item> items
        = components ? json.items(*components, 3) : std::vector<JsonText::Item>();
    bool valid = components && json.kind(*components) == Kind::Array && items.size() == 3;
    // Stops at the first entry that is neither a number nor "none", which counts as 0. All of c is
    // filled only if valid stays true, so nothing may read it before the check that follows.
    for (size_t i = 0; valid && i < 3; ++i) {
        if (items[i].kind == Kind::Number)
            c[i] = json.numberAt(items[i].position);
        else if (items[i].kind == Kind::String && json.stringAt(items[i].position) == u"none")
            c[i] = 0.0;
        else
            valid = false;
    }
    if (!valid)
        return failed(QStringLiteral("\u201Ecomponents\u201C ist keine Liste von drei Zahlen."));

    Colour result;
    if (space == QLatin1String("srgb") || space == QLatin1String("srgb-linear")) {
        // Checked before the conversion, because channelOf() would clamp a value out of range
        // without a message.
        for (double component : c) {
            if (component < 0.0 || component > 1.0)
                return failed(componentRangeMessage(space, QStringLiteral("0 bis 1")));
        }
        if (space == QLatin1String("srgb-linear")) {
            for (double &component : c)
                component = fromLinear(component);
        }
        result.colour = QColor::fromRgb(channelOf(c[0]), channelOf(c[1]), channelOf(c[2]));
    } else if (space == QLatin1String("hsl") || space == QLatin1String("hwb")) {
        // Only the last two components have a range here; the hue is an angle and is passed on as
        // it stands.
        if (c[1] < 0.0 || c[1] > 100.0 || c[2] < 0.0 || c[2] > 100.0)
            return failed(componentRangeMessage(
                space, QStringLiteral("Farbton in Grad, die anderen beiden 0 bis 100")));
        // The same colour as CSS writes it: the one reader of colours converts it.
        return cssColour(QStringLiteral("%1(%2 %3% %4%)")
                             .arg(space, cssNumber(c[0]), cssNumber(c[1]), cssNumber(c[2])));
    } else if (space == QLatin1String("lab") || space == QLatin1String("lch")
               || space == QLatin1String("oklab") || space == QLatin1String("oklch")) {
        // These spaces get no range check here; CssColour decides on the values and may set
        // mapped.
        return cssColour(QStringLiteral("%1(%2 %3 %4)")
                             .arg(space, cssNumber(c[0]), cssNumber(c[1]), cssNumber(c[2])));
    } else {
        return failed(QStringLiteral("Den Farbraum %1 liest das Programm nicht; es liest srgb, "
                                     "srgb-linear, hsl, hwb, lab, lch, oklab und oklch.")
                          .arg(quoted(CssColour::shownText(space))));
    }
    return result;
}

// A reference as the message shows it: "{a.b}" or "#/a/b", cut when long.
QString shown(const QString &reference)
{
    return CssColour::shownText(reference);
}

// The chain of references as a message shows it, the middle left out when it is long.
QString chainText(const QStringList &chain)
{
    QStringList parts;
    // Up to nine steps are shown in full. Of twelve, the first four and the last three remain, so
    // the start and the place where a circle closes stay visible.
    if (chain.size() <= 9) {
        for (const QString &step : chain)
            parts += shown(step);
    } else {
        for (int i = 0; i < 4; ++i)
            parts += shown(chain.at(i));
        parts += QStringLiteral("\u2026");
        for (qsizetype i = chain.size() - 3; i < chain.size(); ++i)
            parts += shown(chain.at(i));
    }
    return parts.join(QStringLiteral(" \u2192 "));
}

// The path inside "{…}", or nothing for another text.
std::optional<QString> aliasPath(QStringView text)
{
    // "{a.b}" gives "a.b" and "{}" gives an empty path, which is still a reference. Only a text
    // without the braces gives nothing.
    const QStringView trimmed = text.trimmed();
    if (!(trimmed.size() >= 2 && trimmed.startsWith(u'{') && trimmed.endsWith(u'}')))
        return std::nullopt;
    QString path = trimmed.sliced(1, trimmed.size() - 2).toString();
    // "{.group.token}" names the path from the top of the file, as "{group.token}" does.
    if (path.startsWith(u'.'))
        path.remove(0, 1);
    return path;
}

} // namespace

TokenResolver::TokenResolver(const JsonText &json, std::vector<JsonText::Node> sources)
    : m_json(json)
    , m_sources(std::move(sources))
{
}

// Goes down the JSON text itself from the root, without $extends and without regard to the
// sources. "#" alone is the root, and "#/a~1b/0" is the first element of the list in the member
// "a/b". Any segment that leads nowhere ends the search with nothing.
std::optional<Node> TokenResolver::pointer(QStringView reference) const
{
    if (!reference.startsWith(u'#'))
        return std::nullopt;
    QStringView rest = reference.sliced(1);
    Node node = m_json.root();
    if (rest.isEmpty())
        return node;
    if (!rest.startsWith(u'/'))
        return std::nullopt;
    rest = rest.sliced(1);
    for (;;) {
        const qsizetype slash = rest.indexOf(u'/');
        const QStringView raw = slash < 0 ? rest : rest.first(slash);
        // RFC 6901: "~1" stands for "/", "~0" for "~", in that order.
        QString segment = raw.toString();
        // The order matters for "~01", which means "~1": with "~0" replaced first it would turn
        // into "~1" and then into "/".
        segment.replace(QLatin1String("~1"), QLatin1String("/"));
        segment.replace(QLatin1String("~0"), QLatin1String("~"));
        std::optional<Node> child;
        if (m_json.kind(node) == Kind::Object) {
            child = m_json.member(node, segment);
        } else if (m_json.kind(node) == Kind::Array) {
            bool ok = false;
            const qsizetype index = segment.toLongLong(&ok);
            // An index with a leading zero such as "01" is refused; only "0" itself may start with
            // one.
            if (ok && (segment == QLatin1String("0") || !segment.startsWith(u'0')))
                child = m_json.element(node, index);
        }
        if (!child)
            return std::nullopt;
        node = *child;
        if (slash < 0)
            return node;
        rest = rest.sliced(slash + 1);
    }
}

// The nearest $type wins over the inherited one. One that is not a text is passed over, so callers
// may read the returned node as a string.
std::optional<Node> TokenResolver::typeOf(Node object, std::optional<Node> inherited) const
{
    if (m_json.kind(object) == Kind::Object) {
        if (const auto type = m_json.member(object, u"$type");
            type && m_json.kind(*type) == Kind::String)
            return type;
    }
    return inherited;
}

// Appends the candidate and then, one after another, the groups it inherits from, nearest first.
// Own members therefore come before inherited ones, and a caller that takes the first hit gets the
// overriding token. A token is appended but not followed. error may be null; otherwise it keeps
// the first message, and what was collected up to then stays in into.
void TokenResolver::expand(const Candidate &candidate, std::vector<Candidate> &into, int depth,
                           QString *error) const
{
    into.push_back(candidate);
    if (m_json.kind(candidate.node) != Kind::Object || m_json.member(candidate.node, u"$value"))
        return;
    // All lookups together expand a number of groups linear in the text.
    if (++m_expansions > maximumExpansions + 4 * m_json.size()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Seine Gruppen erben über zu viele Wege (mehr als %1 "
                                    "Schritte).")
                         .arg(QLocale(QLocale::German)
                                  .toString(qlonglong(maximumExpansions + 4 * m_json.size())));
        return;
    }
    // "$extends": "{group}" or a JSON Schema style "$ref" beside the group's own tokens.
    std::optional<Node> target;
    QString reference;
    // A $extends of whatever form takes precedence: the group's own $ref is looked at only if
    // $extends is absent.
    if (const auto extends = m_json.member(candidate.node, u"$extends")) {
        if (m_json.kind(*extends) == Kind::String) {
            reference = m_json.string(*extends);
            if (const auto path = aliasPath(reference)) {
                // Lookups that $extends starts nest; they end at the same depth as a chain.
                if (m_findDepth >= maximumSteps)
                    depth = maximumSteps;
                const std::vector<Candidate> found = depth < maximumSteps
                    ? find(path->split(u'.'), error)
                    : std::vector<Candidate>();
                if (!found.empty())
                    target = found.front().node;
            }
        } else if (const auto ref = m_json.member(*extends, u"$ref");
                   ref && m_json.kind(*ref) == Kind::String) {
            reference = m_json.string(*ref);
            target = pointer(reference);
        }
    } else if (const auto ref = m_json.member(candidate.node, u"$ref");
               ref && m_json.kind(*ref) == Kind::String) {
        reference = m_json.string(*ref);
        target = pointer(reference);
    }
    // No reference means no inheritance and is no error. A $extends text without braces does have
    // a reference but no target, and so ends in the message about a missing group.
    if (reference.isEmpty())
        return;
    if (depth >= maximumSteps) {
        if (error && error->isEmpty())
            *error
                = QStringLiteral("Seine Gruppen erben über mehr als %1 Stufen.").arg(maximumSteps);
        return;
    }
    if (!target || m_json.kind(*target) != Kind::Object) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Eine Gruppe erbt von %1, das es nicht gibt.")
                         .arg(quoted(shown(reference)));
        return;
    }
    // Each group has at most one target, so into is a single chain, and meeting one of its nodes
    // again means a circle: with a extending b and b extending a, the second step finds a in it.
    for (const Candidate &seen : into) {
        if (seen.node == *target) {
            if (error && error->isEmpty())
                *error = QStringLiteral("Seine Gruppen erben im Kreis (%1).")
                             .arg(quoted(shown(reference)));
            return;
        }
    }
    // The target's type is what it states itself; the type of the extending group is not handed on
    // to it.
    expand({ *target, typeOf(*target, std::nullopt) }, into, depth + 1, error);
}

// Keeps every group that matches the path so far, not just the best one. If the last source has
// only a.c and an earlier one a.b, both groups "a" survive the first segment and the second
// segment finds "b" in the earlier source. The first entry of the result is the token that counts.
// The result can be filled although error is set.
std::vector<TokenResolver::Candidate> TokenResolver::find(const QStringList &path,
                                                          QString *error) const
{
    ++m_findDepth;
    std::vector<Candidate> candidates;
    // From the last source to the first, so that a later source overrides an earlier one.
    for (auto source = m_sources.rbegin(); source != m_sources.rend(); ++source)
        candidates.push_back({ *source, typeOf(*source, std::nullopt) });
    for (const QString &segment : path) {
        std::vector<Candidate> next;
        for (const Candidate &candidate : candidates) {
            std::vector<Candidate> expanded;
            expand(candidate, expanded, 0, error);
            for (const Candidate &group : expanded) {
                // A token has no children to look into; the path has to end at it.
                if (m_json.kind(group.node) != Kind::Object || m_json.member(group.node, u"$value"))
                    continue;
                if (const auto child = m_json.member(group.node, segment))
                    next.push_back({ *child, typeOf(*child, group.type) });
            }
            // Enough to find the token; more candidates only lie behind these.
            if (next.size() >= size_t(maximumSteps))
                break;
        }
        candidates = std::move(next);
        if (candidates.empty())
            break;
    }
    // The loops above leave by break and not by return, so that this count goes down again after
    // each lookup.
    --m_findDepth;
    return candidates;
}

bool TokenResolver::isTokenReference(Node object) const
{
    // {"$ref": "#/…"} with no tokens of its own beside it stands for a whole token.
    if (!m_json.member(object, u"$ref"))
        return false;
    // A "$description" beside the reference changes nothing, but one member without "$" makes the
    // object a group that inherits from the target.
    for (auto child = m_json.firstChild(object); child; child = m_json.next(*child)) {
        if (!m_json.key(*child).startsWith(u'$'))
            return false;
    }
    return true;
}

// True for a group as well as for a token. Errors of inheritance are dropped; colour() is the one
// to report them.
bool TokenResolver::contains(const QStringList &path) const
{
    return !find(path, nullptr).empty();
}

TokenResolver::Colour TokenResolver::colour(const QStringList &path) const
{
    QString error;
    std::vector<Candidate> found = find(path, &error);
    // An error in the inheritance counts even if a token was found, because the groups that could
    // not be followed might have held another one.
    if (!error.isEmpty())
        return failed(error);
    if (found.empty())
        return failed(QStringLiteral("Es gibt das Token nicht."));

    QStringList chain { u'{' + path.join(u'.') + u'}' };
    // Holds the nodes of tokens and of values alike, so a circle that runs through both is noticed
    // as well.
    QSet<Node> visited;
    Candidate token = found.front();
    // While a value, not a token, is being followed: that value.
    bool atValue = false;
    Node value = 0;
    int steps = 0;
    // Has to be called before each move along a reference. The reference joins the chain before
    // the checks so that the message shows the closing step: for a pointing to b and b to a it
    // reads "{a} → {b} → {a}". An empty result allows the move.
    const auto step = [&](const QString &reference, Node target) -> QString {
        chain += reference;
        if (visited.contains(target))
            return QStringLiteral("Seine Verweise führen im Kreis: %1.").arg(chainText(chain));
        if (++steps > maximumSteps)
            return QStringLiteral("Er verweist über mehr als %1 Schritte weiter: %2.")
                .arg(maximumSteps)
                .arg(chainText(chain));
        visited.insert(target);
        return QString();
    };
    const auto missing = [&](const QString &reference, const QString &name) {
        chain += reference;
        return failed(QStringLiteral("Er verweist auf %1, das es nicht gibt: %2.")
                          .arg(quoted(shown(name)), chainText(chain)));
    };
    visited.insert(token.node);
    for (;;) {
        if (!atValue) {
            // A token: its $value, its group's $root token or a "$ref" to another token.
            if (m_json.kind(token.node) != Kind::Object)
                return failed(QStringLiteral("Es ist kein Token, ihm fehlt \u201E$value\u201C."));
            if (!m_json.member(token.node, u"$value")) {
                // Going to $root needs no step(): it lies inside the current object, so this ends
                // with the nesting of the file.
                if (const auto root = m_json.member(token.node, u"$root");
                    root && m_json.kind(*root) == Kind::Object) {
                    token = { *root, typeOf(*root, token.type) };
                    continue;
                }
                const auto ref = m_json.member(token.node, u"$ref");
                if (!ref || m_json.kind(*ref) != Kind::String)
                    return failed(
                        QStringLiteral("Es ist kein Token, ihm fehlt \u201E$value\u201C."));
                const QString reference = m_json.string(*ref);
                if (!isLocalPointer(reference))
                    return failed(QStringLiteral("Er verweist auf %1 in einer anderen Datei; "
                                                 "das Programm liest nur die Datei selbst.")
                                      .arg(quoted(shown(reference))));
                const auto target = pointer(reference);
                if (!target)
                    return missing(reference, reference);
                if (const QString loop = step(reference, *target); !loop.isEmpty())
                    return failed(loop);
                // pointer() does not collect types on its way, so only a $type on the target
                // itself counts here.
                token = { *target, typeOf(*target, std::nullopt) };
                continue;
            }
            // A token without any type is let through, and its value decides. Each token on the
            // chain is tested, not just the first one.
            if (token.type) {
                const QString type = m_json.string(*token.type);
                if (type != QLatin1String("color"))
                    return failed(QStringLiteral("Sein Typ ist %1, nicht \u201Ecolor\u201C.")
                                      .arg(quoted(CssColour::shownText(type))));
            }
            value = *m_json.member(token.node, u"$value");
            atValue = true;
        }
        const Node v = value;
        // An object is either a reference or the colour itself, told apart by "$ref" alone. A
        // "$ref" that is not a text becomes an empty reference here.
        if (m_json.kind(v) == Kind::Object) {
            const auto ref = m_json.member(v, u"$ref");
            if (!ref)
                return Colour(objectColour(m_json, v));
            // "$value": {"$ref": "#/…"}: the value stands elsewhere in the file.
            const QString reference
                = m_json.kind(*ref) == Kind::String ? m_json.string(*ref) : QString();
            if (!isLocalPointer(reference))
                return failed(QStringLiteral("Er verweist auf %1 in einer anderen Datei; "
                                             "das Programm liest nur die Datei selbst.")
                                  .arg(quoted(shown(reference))));
            const auto target = pointer(reference);
            if (!target)
                return missing(reference, reference);
            if (const QString loop = step(reference, *target); !loop.isEmpty())
                return failed(loop);
            // The pointer may name a whole token or something inside one, such as "#/a/$value". A
            // token goes back to the first half of the loop and has its type tested; a bare value
            // stays in this half.
            if (m_json.kind(*target) == Kind::Object && m_json.member(*target, u"$value")) {
                token = { *target, typeOf(*target, std::nullopt) };
                atValue = false;
            } else {
                value = *target;
            }
            continue;
        }
        if (m_json.kind(v) != Kind::String)
            return failed(QStringLiteral("Sein Wert ist weder eine Farbe noch ein Text."));
        const QString text = m_json.string(v);
        const auto alias = aliasPath(text);
        if (!alias)
            return cssColour(text);
        // Rebuilt from the path, so that "{.a.b}" and "{a.b}" look the same in the chain.
        const QString reference = u'{' + *alias + u'}';
        QString findError;
        const std::vector<Candidate> target = find(alias->split(u'.'), &findError);
        if (!findError.isEmpty())
            return failed(findError);
        if (target.empty())
            return missing(reference, *alias);
        if (const QString loop = step(reference, target.front().node); !loop.isEmpty())
            return failed(loop);
        token = target.front();
        atValue = false;
    }
}

// Lists a group's own tokens, then those it inherits, under the path by which the group was
// reached. path and stack are shared by the whole recursion and have to be as before on return; an
// error or overLimit ends all levels.
void TokenResolver::walk(Node group, std::optional<Node> type, QStringList &path, Listing &listing,
                         qsizetype limit, std::vector<Node> &stack, QSet<QString> &seen,
                         qsizetype &budget) const
{
    if (!listing.error.isEmpty() || listing.overLimit)
        return;
    // stack holds the groups being walked right now. If a.b extends "{a}", the walk comes back to
    // a while it is still open, and the paths would grow as a.b.b.b without end.
    if (std::find(stack.begin(), stack.end(), group) != stack.end()
        || stack.size() > size_t(JsonText::depthLimit)) {
        listing.error = QStringLiteral("Seine Gruppen erben im Kreis.");
        return;
    }
    stack.push_back(group);
    for (auto child = m_json.firstChild(group); child; child = m_json.next(*child)) {
        if (--budget < 0) {
            listing.error = QStringLiteral("Seine Gruppen erben über $extends mehr Einträge, "
                                           "als die Datei selbst hat.");
            break;
        }
        // Of members with the same key only the last one counts.
        if (m_json.kind(*child) != Kind::Object || !m_json.isLastWithItsKey(group, *child))
            continue;
        const QString name = m_json.key(*child);
        // "$root" is the one name with "$" that holds a token; it stays in the path, as in
        // "a.$root".
        if (name.startsWith(u'$') && name != QLatin1String("$root"))
            continue;
        path.push_back(name);
        const std::optional<Node> childType = typeOf(*child, type);
        const bool token = m_json.member(*child, u"$value") || isTokenReference(*child);
        if (token) {
            const QString joined = path.join(u'.');
            const bool colourType
                = childType && m_json.string(*childType) == QLatin1String("color");
            // A token without a type is tried too. seen gets only paths that gave a colour, so a
            // path that failed may be tried again in another source or group.
            if ((colourType || !childType) && !seen.contains(joined)) {
                // Asks by path and not by node, so the colour is that of the overriding token even
                // if this one is overridden.
                const Colour colour = this->colour(path);
                if (colour.colour) {
                    seen.insert(joined);
                    // Exactly limit paths fit; the next different one sets overLimit and is not
                    // added.
                    if (qsizetype(listing.paths.size()) >= limit) {
                        listing.overLimit = true;
                    } else {
                        listing.paths.push_back(path);
                    }
                } else if (colourType && listing.unreadPath.isEmpty()) {
                    listing.unreadPath = path;
                    listing.unreadReason = colour.error;
                }
            }
        } else {
            walk(*child, childType, path, listing, limit, stack, seen, budget);
        }
        // Before the break, so that the path is restored on that way out as well.
        path.pop_back();
        if (!listing.error.isEmpty() || listing.overLimit)
            break;
    }
    // The tokens a group inherits, after its own.
    std::vector<Candidate> expanded;
    QString error;
    expand({ group, type }, expanded, 0, &error);
    if (!error.isEmpty() && listing.error.isEmpty())
        listing.error = error;
    // Index 0 is the group itself, already walked. With a extending b and b extending c, c is
    // reached through b and once more from here; seen keeps its tokens from being listed twice,
    // and budget bounds the repeated work.
    for (size_t i = 1; i < expanded.size() && listing.error.isEmpty(); ++i)
        walk(expanded[i].node, expanded[i].type, path, listing, limit, stack, seen, budget);
    stack.pop_back();
}

void TokenResolver::listColourTokens(Listing &listing, qsizetype limit) const
{
    QStringList path;
    std::vector<Node> stack;
    // Shared by all sources: a path that occurs in several of them is listed once, at the place
    // where it first gave a colour.
    QSet<QString> seen;
    for (const Node source : m_sources) {
        // Each entry of the file once, and as often again through $extends.
        qsizetype budget = 2 * m_json.size() + 1000;
        walk(source, typeOf(source, std::nullopt), path, listing, limit, stack, seen, budget);
    }
}
