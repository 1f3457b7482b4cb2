/*
 * Turns CSS, Tailwind or SCSS text into the colours of a scheme. A survey of the text decides
 * between the CSS and the SCSS path, and the number of declarations is held against a limit before
 * any table is sized by it. A listener then follows the scanner through the blocks and passes on
 * the declarations that matter to CustomProperties or ScssVariables. After the scan the names of
 * the scheme's parts are resolved; if none of them occurs, the colours under the file's own names
 * are collected instead.
 */
#include "formats/stylesheetreader.h"

#include "formats/customproperties.h"
#include "formats/schemecss.h"
#include "formats/scssvariables.h"
#include "formats/stylesheetscanner.h"

#include <QLocale>

#include <limits>
#include <vector>

namespace {

using Format = SchemeFormat::Format;
using Page = CustomProperties::Page;
using Failure = ReferenceChain::Failure;

// ---------------------------------------------------------------------------------------------
// Where a declaration stands.

struct Context
{
    // A block starts from a copy of its parent's context, so the page and the theme layer carry
    // down into the blocks inside it.
    enum Where : quint8 {
        Sheet, // the top level, or inside @layer, @supports or a colour-scheme @media there
        Rule, // a rule of the page's root (:root, :host, .dark ...)
        Theme, // an @theme block
        Ignored, // anything else: other selectors and at-rules
    };
    Where where = Sheet;
    // Blocks only ever switch this to Dark, so whatever stands inside a dark block stays on the
    // dark page.
    Page page = Page::Light;
    // Inside Tailwind's "@layer theme", where :root and :host hold the theme.
    bool themeLayer = false;
    // An "@theme inline" block.
    bool inlineTheme = false;
};

bool equalsAscii(QStringView text, QStringView keyword)
{
    // At-rule names and the root selectors match in any case, whereas ".dark" and layer names are
    // compared exactly.
    return text.compare(keyword, Qt::CaseInsensitive) == 0;
}

// The items of a selector list or a name list, split at commas outside brackets and quotes.
template<typename Each> void forEachItem(QStringView list, Each each)
{
    // Brackets and quotes hide their commas: ":is(.a, .b), .c" gives two items, not three.
    int depth = 0;
    qsizetype begin = 0;
    QChar quote;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(' || c == u'[') {
            ++depth;
        } else if ((c == u')' || c == u']') && depth > 0) {
            // A stray closing bracket does not get here at depth 0; a negative depth would keep
            // later commas from splitting.
            --depth;
        } else if (c == u',' && depth == 0) {
            each(list.sliced(begin, i - begin).trimmed());
            begin = i + 1;
        }
    }
    // The last item has no comma after it. An empty list therefore still yields one empty item,
    // which passes none of the selector tests, so a block without a prelude is ignored.
    each(list.sliced(begin).trimmed());
}

template<typename Each> void forEachWord(QStringView text, Each each)
{
    for (const QStringView word : text.split(u' ', Qt::SkipEmptyParts))
        each(word);
}

bool isRootSelector(QStringView item)
{
    return equalsAscii(item, u":root") || equalsAscii(item, u":host") || equalsAscii(item, u"html");
}

// ".dark" or an attribute that chooses the dark page: [data-theme="dark"] and its kin.
bool isDarkMark(QStringView item)
{
    if (item == u".dark")
        return true;
    if (!item.startsWith(u'[') || !item.endsWith(u']'))
        return false;
    // [data-theme="dark"] is split at its first "=" into the attribute data-theme and the value
    // dark, freed of its quotes. With "~=" the attribute would end in "~" and match none of the
    // names below.
    const QStringView inner = item.sliced(1, item.size() - 2);
    const qsizetype equals = inner.indexOf(u'=');
    if (equals < 0)
        return false;
    const QStringView attribute = inner.first(equals).trimmed();
    QStringView value = inner.sliced(equals + 1).trimmed();
    // The size test keeps a value that is a single quote character from being cut to a negative
    // length.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value == u"dark"
        && (attribute == u"data-theme" || attribute == u"data-bs-theme" || attribute == u"data-mode"
            || attribute == u"data-color-scheme");
}

// A selector of the page's root in its dark state: .dark, :root.dark, html[data-theme="dark"],
// .dark:root. With nesting, "&" stands for the enclosing root rule.
bool isDarkSelector(QStringView item, bool nested)
{
    if (isDarkMark(item))
        return true;
    const QStringView roots[] = { u":root", u":host", u"html" };
    if (nested) {
        // "&.dark" is the root itself in its dark state. "& .dark" leaves " .dark", which is no
        // mark, since it selects an element inside the root.
        if (item.startsWith(u'&') && isDarkMark(item.sliced(1)))
            return true;
        // ".dark &" puts the mark on an ancestor of the root, which is why a space is required
        // before the "&".
        if (item.endsWith(u'&') && item.size() > 1 && item[item.size() - 2].isSpace())
            return isDarkMark(item.first(item.size() - 1).trimmed());
        return false;
    }
    // The mark may stand on either side of the root but without a gap: ":root.dark" and
    // ".dark:root" match, ":root .dark" does not. The size tests make sure something is left
    // beside the root, as a bare root is no dark selector.
    for (const QStringView root : roots) {
        if (item.size() > root.size() && equalsAscii(item.first(root.size()), root)
            && isDarkMark(item.sliced(root.size())))
            return true;
        if (item.size() > root.size() && equalsAscii(item.last(root.size()), root)
            && isDarkMark(item.first(item.size() - root.size())))
            return true;
    }
    return false;
}

// Which page a rule's selector list sets: the light one when it names the root, the dark one
// when all of it names the root's dark state.
Context::Where classifySelector(QStringView prelude, bool nested, Page *page)
{
    // One root item is enough for the light page, because ":root, .card" does set the root. For
    // the dark page each item has to fit, so ".dark, .card" is ignored.
    bool anyLight = false;
    bool allDark = true;
    forEachItem(prelude, [&](QStringView item) {
        if (!nested && isRootSelector(item))
            anyLight = true;
        else if (!isDarkSelector(item, nested))
            allDark = false;
    });
    // The page stays as it was inherited, so ":root" inside a dark @media sets the dark page. This
    // test comes first, so at the top level ":root, .dark" counts as light.
    if (anyLight)
        return Context::Rule;
    if (allDark) {
        *page = Page::Dark;
        return Context::Rule;
    }
    return Context::Ignored;
}

// The colour scheme a media query asks for: 1 light, 2 dark, 0 anything else.
int colourSchemeOf(QStringView query)
{
    // Without spaces and capitals one comparison covers all spellings: "only screen and
    // (prefers-color-scheme: dark)" becomes "onlyscreenand(prefers-color-scheme:dark)".
    QString compact;
    for (const QChar c : query) {
        if (!c.isSpace())
            compact += c.toLower();
    }
    // The empty prefix comes last and fits any query, which covers the bare condition. What
    // follows the prefix must be the condition alone, so "(prefers-color-scheme: dark) and
    // (min-width: 40em)" gives 0.
    for (const char *prefix : { "onlyscreenand", "screenand", "onlyalland", "alland", "" }) {
        const QString start = QLatin1String(prefix);
        if (!compact.startsWith(start))
            continue;
        const QStringView rest = QStringView(compact).sliced(start.size());
        if (rest == u"(prefers-color-scheme:dark)")
            return 2;
        if (rest == u"(prefers-color-scheme:light)")
            return 1;
    }
    return 0;
}

// Applies one prelude to the context around it. At-rules that merely group, @layer and @supports,
// hand the context on, so a ":root" inside them is read as if it stood outside. What is not
// recognised becomes Ignored, and CssListener then skips the block with everything in it.
Context childContext(const Context &parent, QStringView prelude)
{
    Context child = parent;
    if (!prelude.startsWith(u'@')) {
        // Selectors count at the top level and nested in a root rule; one inside @theme is
        // ignored.
        if (parent.where != Context::Sheet && parent.where != Context::Rule) {
            child.where = Context::Ignored;
            return child;
        }
        child.where = classifySelector(prelude, parent.where == Context::Rule, &child.page);
        return child;
    }
    qsizetype nameEnd = 1;
    // Stopping at "(" as well splits "@media(prefers-color-scheme: dark)" correctly when it is
    // written without a space.
    while (nameEnd < prelude.size() && !prelude[nameEnd].isSpace() && prelude[nameEnd] != u'(')
        ++nameEnd;
    const QStringView name = prelude.sliced(1, nameEnd - 1);
    const QStringView rest = prelude.sliced(nameEnd).trimmed();
    if (equalsAscii(name, u"layer")) {
        // Only a layer opened outside of rules can mark the theme layer; layers nested in it
        // inherit the mark.
        if (parent.where == Context::Sheet) {
            forEachItem(rest, [&child](QStringView layer) {
                if (layer == u"theme")
                    child.themeLayer = true;
            });
        }
        return child;
    }
    // The condition is not evaluated: declarations inside count as if it held.
    if (equalsAscii(name, u"supports"))
        return child;
    if (equalsAscii(name, u"media")) {
        // Inside @theme the scheme stays 0, so any @media there is ignored. A query for the light
        // scheme keeps the inherited page, which makes its block at the top level read like one
        // without the query.
        const int scheme = parent.where == Context::Sheet || parent.where == Context::Rule
            ? colourSchemeOf(rest)
            : 0;
        if (scheme == 0)
            child.where = Context::Ignored;
        else if (scheme == 2)
            child.page = Page::Dark;
        return child;
    }
    // An @theme inside a rule or a dark @media fails this test and falls through to Ignored at the
    // end.
    if (equalsAscii(name, u"theme") && parent.where == Context::Sheet
        && parent.page == Page::Light) {
        child.where = Context::Theme;
        forEachWord(rest, [&child](QStringView option) {
            child.inlineTheme = child.inlineTheme || option == u"inline";
        });
        return child;
    }
    // "@variant dark" gives the dark values of the root rule around it; outside such a rule it is
    // ignored too.
    if (equalsAscii(name, u"variant") && parent.where == Context::Rule && rest == u"dark") {
        child.page = Page::Dark;
        return child;
    }
    child.where = Context::Ignored;
    return child;
}

// ---------------------------------------------------------------------------------------------
// Listeners of the scanner.

class Counter : public StyleSheetScanner::Listener
{
public:
    void blockOpened(QStringView) override { }
    void blockClosed() override { }
    // Each declaration counts, custom property or not, so the number is an upper bound for what
    // the table has to hold.
    void declared(QStringView, qsizetype, qsizetype) override { ++count; }
    qsizetype count = 0;
};

// The declarations CSS's way finds, from the survey in SCSS's way where they are the same.
qsizetype cssDeclarationCount(QStringView text, const StyleSheetScanner::Survey &survey)
{
    if (!survey.lineComments)
        return survey.declarations;
    // In CSS "//" starts no comment, so declarations behind it are real there although the survey
    // passed over them. Only a second scan can count them.
    Counter counter;
    StyleSheetScanner(text, StyleSheetScanner::Comments::Css).scan(counter);
    return counter.count;
}

class CssListener : public StyleSheetScanner::Listener
{
public:
    explicit CssListener(CustomProperties *properties)
        : m_properties(properties)
    {
    }

    void blockOpened(QStringView prelude) override
    {
        // Inside an ignored block only the nesting is counted and no prelude is looked at, so a
        // ":root" in there stays ignored. For ".card { .x { } }" the depth goes 1, 2, 1, 0.
        if (m_ignoredDepth > 0) {
            ++m_ignoredDepth;
            return;
        }
        const Context child = childContext(current(), prelude);
        if (child.where == Context::Ignored) {
            m_ignoredDepth = 1;
            return;
        }
        anyTheme = anyTheme || child.where == Context::Theme || child.themeLayer;
        m_stack.push_back(child);
    }

    void blockClosed() override
    {
        // Ignored blocks were never pushed, so closing one must not pop the stack. A closing brace
        // too many finds the stack empty and changes nothing.
        if (m_ignoredDepth > 0)
            --m_ignoredDepth;
        else if (!m_stack.empty())
            m_stack.pop_back();
    }

    void declared(QStringView name, qsizetype valueBegin, qsizetype) override
    {
        if (m_ignoredDepth > 0 || !name.startsWith(u"--"))
            return;
        const Context &context = current();
        CustomProperties::Theme theme = CustomProperties::Theme::None;
        // A root rule belongs to the theme only inside "@layer theme"; in an ordinary :root, or
        // outside any rule, the property is declared with None.
        if (context.where == Context::Theme)
            theme = context.inlineTheme ? CustomProperties::Theme::Inline
                                        : CustomProperties::Theme::Variable;
        else if (context.where == Context::Rule && context.themeLayer)
            theme = CustomProperties::Theme::Variable;
        m_properties->declare(name, valueBegin, context.page, theme);
    }

    // The text opens an @theme block or Tailwind's theme layer.
    bool anyTheme = false;

private:
    // An empty stack stands for the top level, whose context is the default one: Sheet on the
    // light page.
    Context current() const { return m_stack.empty() ? Context() : m_stack.back(); }

    CustomProperties *m_properties;
    std::vector<Context> m_stack;
    // Blocks opened inside an ignored one, which is then not left yet.
    qsizetype m_ignoredDepth = 0;
};

class ScssListener : public StyleSheetScanner::Listener
{
public:
    ScssListener(QStringView text, ScssVariables *variables)
        : m_text(text)
        , m_variables(variables)
    {
    }

    // Unlike CSS, SCSS needs no look at the prelude: a depth above 0 is all that makes a variable
    // local.
    void blockOpened(QStringView) override { ++m_depth; }
    void blockClosed() override { --m_depth; }

    void declared(QStringView name, qsizetype valueBegin, qsizetype valueEnd) override
    {
        if (!name.startsWith(u'$'))
            return;
        // A variable declared in a block is local to it, unless it says !global.
        if (m_depth > 0) {
            // The flag is only looked for here; ScssVariables::declare strips it from the value.
            const QStringView value = m_text.sliced(valueBegin, valueEnd - valueBegin);
            if (!value.contains(QStringLiteral("!global"), Qt::CaseInsensitive))
                return;
        }
        m_variables->declare(name, valueBegin, valueEnd);
    }

private:
    QStringView m_text;
    ScssVariables *m_variables;
    qsizetype m_depth = 0;
};

// ---------------------------------------------------------------------------------------------
// Results.

SchemeFormat::Result refused(Format format, const QString &error)
{
    // Starting from an empty result drops any colours gathered before the failure, which keeps the
    // rule that a result with an error sets none.
    SchemeFormat::Result result;
    result.format = format;
    result.error = error;
    return result;
}

SchemeFormat::Result tooManyFileColours(Format format)
{
    return refused(format,
                   QStringLiteral("Der Text enthält mehr als %1 Farben unter eigenen Namen; so "
                                  "viele lassen sich nicht zuordnen.")
                       .arg(StyleSheetReader::maxFileColours));
}

SchemeFormat::Result tooDense(Format format, qsizetype characters)
{
    // The number shown is the limit for this text's length: 1,600,000 characters allow 65,536 +
    // 100,000 declarations, written the German way as "165.536".
    return refused(
        format,
        QStringLiteral("Der Text ist für ein Stylesheet zu dicht gepackt: das Programm "
                       "liest höchstens 65.536 Deklarationen und eine weitere je 16 "
                       "Zeichen (hier %1), damit das Lesen nicht mehr als das "
                       "Vierfache der Datei an Speicher braucht.")
            .arg(QLocale(QLocale::German)
                     .toString(qlonglong(StyleSheetReader::declarationLimit(characters)))));
}

bool refusesText(Failure failure)
{
    // These failures refuse the whole text even while its own names are being collected. Others,
    // such as a value that is no colour, merely leave that one variable out, since a stylesheet
    // also holds fonts and lengths.
    return failure == Failure::Cycle || failure == Failure::TooDeep
        || failure == Failure::TooNested;
}

SchemeFormat::Result readCss(QStringView text, qsizetype declarations)
{
    CustomProperties properties(text, declarations);
    CssListener listener(&properties);
    StyleSheetScanner(text, StyleSheetScanner::Comments::Css).scan(listener);

    // Both sets of names are looked up before the format is settled, because the choice depends on
    // which of them occur.
    std::array<int, ColourScheme::partCount> tailwind;
    std::array<int, ColourScheme::partCount> css;
    bool anyTailwind = false;
    bool anyCss = false;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        tailwind[size_t(part)]
            = properties.find(StyleSheetReader::partName(Format::Tailwind, part));
        css[size_t(part)] = properties.find(StyleSheetReader::partName(Format::Css, part));
        anyTailwind = anyTailwind || tailwind[size_t(part)] >= 0;
        anyCss = anyCss || css[size_t(part)] >= 0;
    }
    // The "--color-" names count only if the text has a theme; in a plain :root they are read as
    // names of the file's own.
    anyTailwind = anyTailwind && listener.anyTheme;
    // With both sets present and a theme, Tailwind wins. A theme beside the plain CSS names alone
    // stays Css, and a theme with neither set is Tailwind, so that its own colours are looked for
    // in the theme first.
    const Format format
        = anyTailwind || (!anyCss && listener.anyTheme) ? Format::Tailwind : Format::Css;
    properties.setExplanations(QStringLiteral("Die Eigenschaft"), anyTailwind || anyCss);

    SchemeFormat::Result result;
    result.format = format;
    if (anyTailwind || anyCss) {
        const std::array<int, ColourScheme::partCount> &parts = anyTailwind ? tailwind : css;
        std::array<CustomProperties::Value, ColourScheme::partCount> dark;
        bool anyDark = false;
        for (int part = 0; part < ColourScheme::partCount; ++part) {
            const int index = parts[size_t(part)];
            if (index < 0)
                continue;
            // A part set only on the dark page gets no light colour; its dark one comes from the
            // loop below.
            if (properties.declared(index, Page::Light)) {
                const CustomProperties::Value light = properties.resolve(index, Page::Light);
                if (!light.colour)
                    return refused(format, light.error);
                result.colours[size_t(part)] = light.colour;
                result.mapped = result.mapped || light.mapped;
            }
        }
        for (int part = 0; part < ColourScheme::partCount; ++part) {
            const int index = parts[size_t(part)];
            if (index < 0)
                continue;
            // Each part found is resolved for the dark page as well, even if the text turns out to
            // have none; pageDependent decides that.
            dark[size_t(part)] = properties.resolve(index, Page::Dark);
            if (!dark[size_t(part)].colour)
                return refused(format, dark[size_t(part)].error);
            anyDark = anyDark || dark[size_t(part)].pageDependent;
        }
        // One dependent part is enough to make a dark page, and then all parts found get their
        // dark colour, not just that one. Otherwise the dark colours and their mapped flags are
        // dropped.
        if (anyDark) {
            for (int part = 0; part < ColourScheme::partCount; ++part) {
                result.darkColours[size_t(part)] = dark[size_t(part)].colour;
                result.mapped = result.mapped || dark[size_t(part)].mapped;
            }
        }
        return result;
    }

    // A file of its own names: the theme's colours in a Tailwind file, else every property.
    struct Found
    {
        int index;
        CustomProperties::Value light;
        CustomProperties::Value dark;
    };
    std::vector<Found> found;
    bool anyDark = false;
    // Without a dark page in the text the dark page's resolution repeats the light one's.
    const bool pagesAlike = properties.pagesAlike();
    // A Tailwind file gets two passes: first the theme's properties, then, only if those held no
    // colour, all properties. The break after a successful pass keeps a property from being listed
    // twice. CSS skips the first pass.
    for (const bool themeOnly : { true, false }) {
        if (themeOnly && format != Format::Tailwind)
            continue;
        for (int index = 0; index < properties.size(); ++index) {
            if (themeOnly && !properties.declaredInTheme(index))
                continue;
            Found colour { index, {}, {} };
            if (properties.declared(index, Page::Light))
                colour.light = properties.resolve(index, Page::Light);
            if (refusesText(colour.light.failure))
                return refused(format, colour.light.error);
            colour.dark = pagesAlike ? colour.light : properties.resolve(index, Page::Dark);
            if (refusesText(colour.dark.failure))
                return refused(format, colour.dark.error);
            if (!colour.light.colour && !colour.dark.colour)
                continue;
            // Tested before adding, so exactly maxFileColours entries are accepted and the next
            // one refuses the text.
            if (found.size() == size_t(StyleSheetReader::maxFileColours))
                return tooManyFileColours(format);
            anyDark = anyDark || (colour.dark.colour && colour.dark.pageDependent);
            found.push_back(colour);
        }
        if (!found.empty())
            break;
    }
    if (found.empty())
        return refused(format, StyleSheetReader::noColoursMessage(format));
    for (const Found &colour : found) {
        SchemeFormat::FileColour fileColour;
        fileColour.name = properties.name(colour.index).toString();
        fileColour.light = colour.light.colour;
        result.mapped = result.mapped || (colour.light.colour && colour.light.mapped);
        // Without any page-dependent colour the dark fields stay empty, so the file counts as
        // having a light page only.
        if (anyDark) {
            fileColour.dark = colour.dark.colour;
            result.mapped = result.mapped || (colour.dark.colour && colour.dark.mapped);
        }
        result.fileColours.push_back(fileColour);
    }
    return result;
}

SchemeFormat::Result readScss(QStringView text, qsizetype declarations)
{
    ScssVariables variables(text, declarations);
    ScssListener listener(text, &variables);
    StyleSheetScanner(text, StyleSheetScanner::Comments::Scss).scan(listener);

    SchemeFormat::Result result;
    result.format = Format::Scss;
    std::array<int, ColourScheme::partCount> light;
    std::array<int, ColourScheme::partCount> dark;
    bool anyPart = false;
    bool anyDark = false;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        light[size_t(part)] = variables.find(StyleSheetReader::partName(Format::Scss, part));
        dark[size_t(part)] = variables.find(StyleSheetReader::partName(Format::Scss, part, true));
        // A dark variable alone is enough for the text to be read by the part names.
        anyPart = anyPart || light[size_t(part)] >= 0 || dark[size_t(part)] >= 0;
        anyDark = anyDark || dark[size_t(part)] >= 0;
    }
    if (anyPart) {
        // All light parts come before the dark ones, so a text with errors on both pages reports a
        // light one.
        for (const bool isDark : { false, true }) {
            for (int part = 0; part < ColourScheme::partCount; ++part) {
                const int binding = isDark ? dark[size_t(part)] : light[size_t(part)];
                if (binding < 0)
                    continue;
                const ScssVariables::Value value = variables.resolve(binding, isDark, true);
                if (!value.colour)
                    return refused(Format::Scss, value.error);
                (isDark ? result.darkColours : result.colours)[size_t(part)] = value.colour;
                result.mapped = result.mapped || value.mapped;
            }
        }
        if (anyDark) {
            // A part without a dark variable keeps its light colour on the dark page.
            for (int part = 0; part < ColourScheme::partCount; ++part) {
                if (!result.darkColours[size_t(part)])
                    result.darkColours[size_t(part)] = result.colours[size_t(part)];
            }
        }
        return result;
    }

    // A file of its own names: every global variable that holds a colour, "$x-dunkel" as the
    // dark colour of "$x".
    const QLatin1String darkSuffix("-dunkel");
    struct Found
    {
        int binding;
        ScssVariables::Value light;
        ScssVariables::Value dark;
    };
    std::vector<Found> found;
    bool fileDark = false;
    for (const int binding : variables.variables()) {
        const QStringView name = variables.name(binding);
        // "$x-dunkel" is listed together with "$x" and skipped here. If there is no "$x", it is
        // listed as a variable in its own right under its full name.
        if (name.endsWith(darkSuffix)
            && variables.find(name.first(name.size() - darkSuffix.size())) >= 0)
            continue;
        // The list holds the binding of the first declaration; after "$x: red; $x: blue" it is
        // this lookup that leads to blue.
        const int final = variables.find(name);
        Found colour { final, variables.resolve(final, false, false), {} };
        // The first call asks for no explanation, as values that are no colours are expected here.
        // The message is built by a second call, only when the text is refused.
        if (refusesText(colour.light.failure))
            return refused(Format::Scss, variables.resolve(final, false, true).error);
        const int darkBinding = variables.find(name.toString() + darkSuffix);
        if (darkBinding >= 0) {
            colour.dark = variables.resolve(darkBinding, true, false);
            if (refusesText(colour.dark.failure))
                return refused(Format::Scss, variables.resolve(darkBinding, true, true).error);
        }
        if (!colour.light.colour && !colour.dark.colour)
            continue;
        if (found.size() == size_t(StyleSheetReader::maxFileColours))
            return tooManyFileColours(Format::Scss);
        fileDark = fileDark || colour.dark.colour;
        found.push_back(colour);
    }
    if (found.empty())
        return refused(Format::Scss, StyleSheetReader::noColoursMessage(Format::Scss));
    for (const Found &colour : found) {
        SchemeFormat::FileColour fileColour;
        fileColour.name = variables.name(colour.binding).toString();
        fileColour.light = colour.light.colour;
        // On a file with a dark page, a variable without a dark colour keeps its light one there.
        // If no variable has a dark colour, the copy is cleared again below, or the light colours
        // would pass for a dark page.
        fileColour.dark = colour.dark.colour ? colour.dark.colour : colour.light.colour;
        if (!fileDark)
            fileColour.dark.reset();
        result.mapped = result.mapped || colour.light.mapped || colour.dark.mapped;
        result.fileColours.push_back(fileColour);
    }
    return result;
}

} // namespace

QString StyleSheetReader::partName(Format format, int part, bool dark)
{
    // Cutting two characters removes the leading "--". For a base "x" the names are "--x",
    // "--color-x", "$x" and, with dark, "$x-dunkel"; dark has no effect outside SCSS.
    const QString base = SchemeCss::propertyName(part).mid(2);
    switch (format) {
    case Format::Scss:
        return u'$' + base + (dark ? QStringLiteral("-dunkel") : QString());
    case Format::Tailwind:
        return QStringLiteral("--color-") + base;
    default:
        return QStringLiteral("--") + base;
    }
}

qsizetype StyleSheetReader::declarationLimit(qsizetype characters)
{
    // The fixed share lets short texts be dense; length adds one declaration per 16 full
    // characters, so 1,600 characters allow 65,636.
    return 65536 + characters / 16;
}

QString StyleSheetReader::noColoursMessage(Format format)
{
    QStringList names;
    for (int part = 0; part < ColourScheme::partCount; ++part)
        names << partName(format, part);
    // The last name is joined with "und" and the others with commas, as in "a, b und c".
    const QString listed = names.mid(0, names.size() - 1).join(QStringLiteral(", "))
        + QStringLiteral(" und ") + names.back();
    switch (format) {
    case Format::Scss:
        return QStringLiteral("Der Text enthält keine Farben. Gelesen werden die globalen "
                              "Variablen %1 (für die dunkle Seite mit „-dunkel“) oder andere "
                              "Variablen, deren Wert eine Farbe ist.")
            .arg(listed);
    case Format::Tailwind:
        return QStringLiteral("Der Text enthält keine Farben. Gelesen werden die Eigenschaften "
                              "%1 in @theme oder andere Eigenschaften des Themes, deren Wert "
                              "eine Farbe ist.")
            .arg(listed);
    default:
        return QStringLiteral("Der Text enthält keine Farben. Gelesen werden die Eigenschaften "
                              "%1 in :root, :host oder .dark oder andere Eigenschaften dort, "
                              "deren Wert eine Farbe ist.")
            .arg(listed);
    }
}

SchemeFormat::Result StyleSheetReader::read(QStringView text)
{
    // The readers keep places in the text as 32-bit numbers; a file is far smaller anyway.
    if (text.size() >= qsizetype(std::numeric_limits<qint32>::max()))
        return refused(Format::Css, QStringLiteral("Der Text ist zu lang."));
    const StyleSheetScanner::Survey survey = StyleSheetScanner::survey(text);
    // SCSS variables in the text settle the path; custom properties in such a text are then not
    // read.
    if (survey.scssVariables) {
        if (survey.declarations > declarationLimit(text.size()))
            return tooDense(Format::Scss, text.size());
        return readScss(text, survey.declarations);
    }
    // The limit is tested with the same number that sizes the table in readCss. A refusal here
    // says Css, because Tailwind is told apart only after the scan.
    const qsizetype declarations = cssDeclarationCount(text, survey);
    if (declarations > declarationLimit(text.size()))
        return tooDense(Format::Css, text.size());
    return readCss(text, declarations);
}
