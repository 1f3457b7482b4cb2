/*
 * Turns the six scheme colours into design token JSON and back. Writing joins string literals into
 * a bare token document, or into a resolver document when there is a dark page. Reading parses the
 * text once, collects the source nodes of the light and the dark page, builds a resolver over each
 * list and looks up the six paths; when none of them exists, the file's own colour tokens are
 * listed instead. Helpers that gather sources report failure as a German sentence and success as
 * an empty string, and the caller wraps the sentence in a refused result.
 */
#include "formats/designtokens.h"

#include "colour/htmlcolour.h"
#include "formats/csscolour.h"
#include "formats/jsontext.h"
#include "formats/tokenresolver.h"

#include <QLocale>
#include <QSet>
#include <QStringList>

#include <vector>

namespace {

using Node = JsonText::Node;
using Kind = JsonText::Kind;

// The groups and tokens of the design tokens, in part order: the area, then the role.
const char *const areaNames[3] = { "oben", "mitte", "unten" };
// The order of both arrays is part of the numbering: changing it would move colours to other
// parts, in writing as well as in reading.
const char *const roleNames[2] = { "hintergrund", "schrift" };

// At most this many colours of a file's own names are offered for assignment.
constexpr qsizetype maximumFileColours = 10000;

// Two roles belong to an area, so part 3 gives area 3 / 2 = 1 and role 3 % 2 = 1, "mitte.schrift".
// The number is not checked and must lie between 0 and 5.
QString tokenPath(int part)
{
    return QLatin1String(areaNames[part / 2]) + u'.' + QLatin1String(roleNames[part % 2]);
}

// Splits the number as tokenPath does, but keeps the names apart, the form in which a
// TokenResolver takes a path.
QStringList partPath(int part)
{
    return { QLatin1String(areaNames[part / 2]), QLatin1String(roleNames[part % 2]) };
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

// The German locale groups digits with dots, so 10000 reads "10.000" whatever the system's own
// locale is.
QString germanNumber(qsizetype number)
{
    return QLocale(QLocale::German).toString(qlonglong(number));
}

// A channel of 0-255 as a component of 0-1: at most four decimals, without trailing zeros, so
// that it reads back to the same channel and the same channel always gives the same text.
QString componentText(int channel)
{
    // Four decimals are off by at most 0.00005, about 0.013 of a channel step, so rounding gives
    // the channel back. 128 becomes "0.5020" and then "0.502".
    QString text = QString::number(channel / 255.0, 'f', 4);
    // The point stops this loop, so zeros before it stay: 0 goes from "0.0000" to "0." and 255
    // from "1.0000" to "1.".
    while (text.endsWith(u'0'))
        text.chop(1);
    // JSON allows no number that ends in its point, so "1." must become "1".
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// The six tokens as a token document, each line indented by indent blanks.
QString designTokens(const ColourScheme::Colours &colours, int indent = 0)
{
    const QString pad(indent, u' ');
    QString text = pad + QStringLiteral("{\n");
    for (int area = 0; area < 3; ++area) {
        text += pad + QStringLiteral("  \"%1\": {\n").arg(QLatin1String(areaNames[area]));
        for (int role = 0; role < 2; ++role) {
            // The index is the reverse of the split in tokenPath: area 1 and role 1 give part 3.
            const QColor &colour = colours[size_t(2 * area + role)];
            text += pad + QStringLiteral("    \"%1\": {\n").arg(QLatin1String(roleNames[role]));
            text += pad + QStringLiteral("      \"$type\": \"color\",\n");
            text += pad + QStringLiteral("      \"$value\": {\n");
            text += pad + QStringLiteral("        \"colorSpace\": \"srgb\",\n");
            text += pad
                + QStringLiteral("        \"components\": [%1, %2, %3],\n")
                      .arg(componentText(colour.red()), componentText(colour.green()),
                           componentText(colour.blue()));
            // The hex form repeats the colour in the components, for readers that take the short
            // notation.
            text += pad
                + QStringLiteral("        \"hex\": \"%1\"\n")
                      .arg(HtmlColour::fromColour(colour).toLower());
            text += pad + QStringLiteral("      }\n");
            // JSON allows no comma after the last member, so the second role closes without one;
            // the same holds for the third area below.
            text += pad + (role == 0 ? QStringLiteral("    },\n") : QStringLiteral("    }\n"));
        }
        text += pad + (area < 2 ? QStringLiteral("  },\n") : QStringLiteral("  }\n"));
    }
    return text + pad + QStringLiteral("}\n");
}

// Both pages as a resolver document: the light page as the set "farbschema", the dark page as
// the context "dark" of the modifier "theme", whose default context "light" changes nothing.
// The tokens stand inline, so that the one file carries both pages.
QString resolverDocument(const ColourScheme::Colours &light, const ColourScheme::Colours &dark)
{
    // The indents of 8 and 10 blanks fit the depth at which the two documents stand inside
    // "sources" and "dark".
    QString tokens = designTokens(light, 8);
    // The final line break is dropped because the literal that follows the tokens starts with one
    // of its own.
    tokens.chop(1);
    QString darkTokens = designTokens(dark, 10);
    darkTokens.chop(1);
    // The modifier comes after the set in the resolution order, so in the context "dark" its
    // tokens replace those of the set. Reading this text back gives the light list one document
    // and the dark list two, the set's and then the dark one.
    return QStringLiteral("{\n"
                          "  \"name\": \"Farbschema\",\n"
                          "  \"version\": \"2025.10\",\n"
                          "  \"sets\": {\n"
                          "    \"farbschema\": {\n"
                          "      \"sources\": [\n")
        + tokens
        + QStringLiteral("\n"
                         "      ]\n"
                         "    }\n"
                         "  },\n"
                         "  \"modifiers\": {\n"
                         "    \"theme\": {\n"
                         "      \"contexts\": {\n"
                         "        \"light\": [],\n"
                         "        \"dark\": [\n")
        + darkTokens
        + QStringLiteral("\n"
                         "        ]\n"
                         "      },\n"
                         "      \"default\": \"light\"\n"
                         "    }\n"
                         "  },\n"
                         "  \"resolutionOrder\": [\n"
                         "    { \"$ref\": \"#/sets/farbschema\" },\n"
                         "    { \"$ref\": \"#/modifiers/theme\" }\n"
                         "  ]\n"
                         "}\n");
}

// Serves both ways of naming another file: a plain string among the sources and a "$ref" that is
// no pointer into this text.
QString externalMessage(const QString &reference)
{
    return QStringLiteral("Die Quelle %1 steht in einer anderen Datei; das Programm liest nur "
                          "Tokens, die in der Datei selbst stehen.")
        .arg(quoted(CssColour::shownText(reference)));
}

// The token documents of a set's or a context's sources, appended to into.
QString addSources(const JsonText &json, const TokenResolver &pointers, Node sources,
                   std::vector<Node> &into)
{
    // An empty result means success. On failure the sources before the bad one are already in the
    // list, which does no harm because the caller then refuses the whole file.
    if (json.kind(sources) != Kind::Array)
        return QStringLiteral("Die Quellen eines Sets oder Kontexts sind keine Liste.");
    for (auto source = json.firstChild(sources); source; source = json.next(*source)) {
        if (json.kind(*source) == Kind::String)
            return externalMessage(json.string(*source));
        if (json.kind(*source) != Kind::Object)
            return QStringLiteral("Eine Quelle ist weder ein Objekt noch ein Verweis.");
        // An object without "$ref" is a token document written in place and is taken as it stands.
        const auto ref = json.member(*source, u"$ref");
        if (!ref) {
            into.push_back(*source);
            continue;
        }
        const QString reference = json.string(*ref);
        if (!TokenResolver::isLocalPointer(reference))
            return externalMessage(reference);
        // The pointer must lead to an object. That object is added itself; a "$ref" at its own top
        // is not followed here.
        const auto target = pointers.pointer(reference);
        if (!target || json.kind(*target) != Kind::Object)
            return QStringLiteral("Eine Quelle verweist auf %1, das es nicht gibt.")
                .arg(quoted(CssColour::shownText(reference)));
        into.push_back(*target);
    }
    return QString();
}

// The sources of the light page (every modifier in its default context) and of the dark page
// (a modifier with a context "dark" in that one), in the resolution order.
QString resolverSources(const JsonText &json, std::vector<Node> &light, std::vector<Node> &dark,
                        bool &hasDark)
{
    // This resolver gets no sources, since it serves only to follow pointers within the text.
    const TokenResolver pointers(json, {});
    const auto order = json.member(json.root(), u"resolutionOrder");
    if (!order || json.kind(*order) != Kind::Array)
        return QStringLiteral("\u201EresolutionOrder\u201C ist keine Liste.");
    for (auto entry = json.firstChild(*order); entry; entry = json.next(*entry)) {
        if (json.kind(*entry) != Kind::Object)
            return QStringLiteral("Ein Eintrag in \u201EresolutionOrder\u201C ist kein Objekt.");
        // An entry without "$ref" is itself the set or modifier, so definitions written directly
        // into the list work as well.
        Node target = *entry;
        if (const auto ref = json.member(*entry, u"$ref")) {
            const QString reference = json.string(*ref);
            if (!TokenResolver::isLocalPointer(reference))
                return externalMessage(reference);
            const auto found = pointers.pointer(reference);
            if (!found || json.kind(*found) != Kind::Object)
                return QStringLiteral("\u201EresolutionOrder\u201C verweist auf %1, das es "
                                      "nicht gibt.")
                    .arg(quoted(CssColour::shownText(reference)));
            target = *found;
        }
        QString error;
        // Contexts are looked for before sources, so an entry with both counts as a modifier. When
        // "contexts" is no object, the entry can still pass as a set.
        if (const auto contexts = json.member(target, u"contexts");
            contexts && json.kind(*contexts) == Kind::Object) {
            // The light page takes the context named by "default", then one called "light", then
            // the first in the text. With the contexts "hell" and "dark" and no default, it takes
            // "hell". A default that names no existing context falls through in the same way.
            std::optional<Node> lightContext;
            if (const auto name = json.member(target, u"default");
                name && json.kind(*name) == Kind::String)
                lightContext = json.member(*contexts, json.string(*name));
            if (!lightContext)
                lightContext = json.member(*contexts, u"light");
            if (!lightContext)
                lightContext = json.firstChild(*contexts);
            // A modifier whose contexts are empty adds nothing to either page and is no error.
            if (!lightContext)
                continue;
            const std::optional<Node> darkContext = json.member(*contexts, u"dark");
            // One modifier with a context "dark" is enough for the file to have a dark page; later
            // ones without it do not take that back.
            hasDark = hasDark || darkContext.has_value();
            error = addSources(json, pointers, *lightContext, light);
            // Without a context "dark" the dark page gets the same context as the light one, so
            // that both lists keep the full order of sources and the dark one can be resolved by
            // itself.
            if (error.isEmpty())
                error = addSources(json, pointers, darkContext.value_or(*lightContext), dark);
        } else if (const auto sources = json.member(target, u"sources")) {
            // A set does not depend on the page, so its sources go into both lists.
            error = addSources(json, pointers, *sources, light);
            if (error.isEmpty())
                error = addSources(json, pointers, *sources, dark);
        } else {
            error = QStringLiteral("Ein Eintrag in \u201EresolutionOrder\u201C ist weder ein Set "
                                   "noch ein Modifier.");
        }
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// The format is set even on a refusal, so the result still tells which kind of text was
// recognised; no colours are filled in.
SchemeFormat::Result refused(const QString &error)
{
    SchemeFormat::Result result;
    result.format = SchemeFormat::Format::DesignTokens;
    result.error = error;
    return result;
}

// A file whose colours do not stand at the six paths: its colour tokens for assignment.
SchemeFormat::Result fileColours(const TokenResolver &light,
                                 const std::optional<TokenResolver> &dark)
{
    // Both pages add to one listing. The count taken in between marks where the paths of the dark
    // page begin.
    TokenResolver::Listing listing;
    light.listColourTokens(listing, maximumFileColours);
    const size_t lightCount = listing.paths.size();
    if (dark)
        dark->listColourTokens(listing, maximumFileColours);
    // The order of the checks decides which sentence is shown: an error in resolving comes first,
    // then too many tokens, then none at all.
    if (!listing.error.isEmpty())
        return refused(
            QStringLiteral("Die Design-Tokens lassen sich nicht auflösen: %1").arg(listing.error));
    if (listing.overLimit)
        return refused(QStringLiteral("Der Text hat mehr als %1 Farb-Tokens; so viele ordnet das "
                                      "Programm nicht zu.")
                           .arg(germanNumber(maximumFileColours)));
    if (listing.paths.empty()) {
        // With no usable colour, a token that failed explains more than the general message, so
        // its path and reason are given when there is one.
        if (!listing.unreadPath.isEmpty())
            return refused(QStringLiteral("Das Token %1 hat keinen gültigen Farbwert: %2")
                               .arg(quoted(CssColour::shownText(listing.unreadPath.join(u'.'))),
                                    listing.unreadReason));
        return refused(DesignTokens::noColoursMessage());
    }
    SchemeFormat::Result result;
    result.format = SchemeFormat::Format::DesignTokens;
    QSet<QString> listed;
    for (size_t i = 0; i < listing.paths.size(); ++i) {
        const QStringList &path = listing.paths[i];
        SchemeFormat::FileColour colour;
        // Names are compared after joining. If the light page lists a and b and the dark page b
        // and c, lightCount is 2, the b at index 2 is skipped, and a, b and c remain. Paths before
        // lightCount are not filtered.
        colour.name = path.join(u'.');
        // A token of the dark page that the light page has, too, is listed once.
        if (i >= lightCount && listed.contains(colour.name))
            continue;
        listed.insert(colour.name);
        // The light page is asked even for a path that came from the dark listing, and the dark
        // page, when there is one, for those of the light listing, so an entry pairs both colours.
        const TokenResolver::Colour lightColour = light.colour(path);
        colour.light = lightColour.colour;
        // One mapped colour on either page marks the whole result.
        result.mapped = result.mapped || lightColour.mapped;
        if (dark) {
            const TokenResolver::Colour darkColour = dark->colour(path);
            colour.dark = darkColour.colour;
            result.mapped = result.mapped || darkColour.mapped;
        }
        result.fileColours.push_back(colour);
    }
    return result;
}

SchemeFormat::Result readTokens(QStringView text)
{
    // Too many entries is told apart from broken JSON, because the text may be valid and needs
    // another explanation. The limit shown depends on the length: 1,200,000 characters allow
    // 65,536 + 100,000 = 165,536 entries.
    JsonText::Failure failure;
    const std::optional<JsonText> json = JsonText::parse(text, failure);
    if (!json && failure.tooDense)
        return refused(QStringLiteral("Der Text ist für Design-Tokens zu dicht gepackt: das "
                                      "Programm liest höchstens 65.536 Einträge und einen "
                                      "weiteren je 12 Zeichen (hier %1), damit das Lesen nicht "
                                      "mehr als das Vierfache der Datei an Speicher braucht.")
                           .arg(germanNumber(JsonText::entryLimit(text.size()))));
    // The parser counts positions from 0, the message from 1.
    if (!json)
        return refused(QStringLiteral("Der Text ist kein gültiges JSON: %1 (bei Zeichen %2).")
                           .arg(failure.reason)
                           .arg(failure.position + 1));
    // A list or a single value at the top is valid JSON, but offers no paths to look up.
    if (json->kind(json->root()) != Kind::Object)
        return refused(QStringLiteral("Der Text ist JSON, aber keine Design-Tokens: sie stehen in "
                                      "einem Objekt."));

    std::vector<Node> lightSources;
    std::vector<Node> darkSources;
    bool hasDark = false;
    // The mere presence of the member makes the text a resolver document; resolverSources then
    // refuses it if it is no list.
    if (json->member(json->root(), u"resolutionOrder")) {
        const QString error = resolverSources(*json, lightSources, darkSources, hasDark);
        if (!error.isEmpty())
            return refused(QStringLiteral("Der Resolver lässt sich nicht lesen: %1").arg(error));
    } else {
        // A plain token file is its own single source. hasDark stays false, so no dark colours are
        // read.
        lightSources.push_back(json->root());
    }
    // Resolvers are built after the source lists are complete, and the JsonText they work on lives
    // until this function returns.
    const TokenResolver light(*json, lightSources);
    std::optional<TokenResolver> dark;
    if (hasDark)
        dark.emplace(*json, darkSources);

    SchemeFormat::Result result;
    result.format = SchemeFormat::Format::DesignTokens;
    bool any = false;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        const QStringList path = partPath(part);
        // Without a dark resolver the loop ends after page 0, so the empty optional is not
        // dereferenced.
        for (int page = 0; page < (dark ? 2 : 1); ++page) {
            const TokenResolver &resolver = page == 0 ? light : *dark;
            // A missing token leaves its part empty, so a file may set just some of the six. A
            // token that is there but has no valid colour refuses the file.
            if (!resolver.contains(path))
                continue;
            // Set before the colour is read, because the path being there is what rules out the
            // fallback.
            any = true;
            const TokenResolver::Colour colour = resolver.colour(path);
            if (!colour.colour)
                return refused(
                    (page == 0 ? QStringLiteral("Das Token %1 hat keinen gültigen Farbwert: %2")
                               : QStringLiteral("Das Token %1 hat auf der dunklen Seite keinen "
                                                "gültigen Farbwert: %2"))
                        .arg(quoted(tokenPath(part)), colour.error));
            (page == 0 ? result.colours : result.darkColours)[size_t(part)] = colour.colour;
            result.mapped = result.mapped || colour.mapped;
        }
    }
    // One of the six paths on either page is enough to prevent this: a file with "oben.schrift"
    // and a hundred other tokens yields that one colour and no list.
    if (!any)
        return fileColours(light, dark);
    return result;
}

} // namespace

QString DesignTokens::write(const ColourScheme::Colours &colours,
                            const std::optional<ColourScheme::Colours> &dark)
{
    // Without a dark page the bare document is enough, and readTokens takes it by its root since
    // it has no "resolutionOrder".
    if (!dark)
        return designTokens(colours);
    return resolverDocument(colours, *dark);
}

SchemeFormat::Result DesignTokens::read(QStringView text)
{
    return readTokens(text);
}

// The six paths are spelled out here and must be kept in step with areaNames and roleNames.
QString DesignTokens::noColoursMessage()
{
    return QStringLiteral("Der Text enthält keine Farben des Schemas: gelesen werden die "
                          "Farb-Tokens oben.hintergrund, oben.schrift, mitte.hintergrund, "
                          "mitte.schrift, unten.hintergrund und unten.schrift, und wenn keins "
                          "davon da ist, Farb-Tokens mit eigenen Namen zum Zuordnen.");
}
