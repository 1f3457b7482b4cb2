/*
 * Records where custom properties are declared in a style sheet and works out which colour one of
 * them has on the light or the dark page. Declarations are kept as offsets into the text, and a
 * value is read only when it is resolved. resolveEntry() picks the declaration for the page and
 * evaluate() reads it, which leads back to resolveEntry() for a var() until a plain colour or a
 * failure is reached. Resolved colours are remembered per entry and page, while m_chain holds the
 * names being followed. Declare everything before resolving, because a later declaration does not
 * reset what is remembered.
 */
#include "formats/customproperties.h"

#include "formats/csscolour.h"
#include "formats/csstokenizer.h"
#include "formats/stylesheetscanner.h"

#include <cstring>

namespace {

using Token = CssTokenizer::Token;
using TokenType = CssTokenizer::Type;
using Failure = ReferenceChain::Failure;

// Upper-case ASCII letters of the token are lowered, so "VAR(" matches "var"; name itself must be
// given in lower case.
bool isFunction(const Token &token, const char *name)
{
    if (token.type != TokenType::Function || token.text.size() != qsizetype(std::strlen(name)))
        return false;
    for (qsizetype i = 0; i < token.text.size(); ++i) {
        char16_t c = token.text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != char16_t(name[i]))
            return false;
    }
    return true;
}

// A function token includes its "(", so it opens a group just as a bare parenthesis does.
bool opensGroup(TokenType type)
{
    return type == TokenType::Function || type == TokenType::OpenParen
        || type == TokenType::OpenBracket || type == TokenType::OpenBrace;
}

bool closesGroup(TokenType type)
{
    return type == TokenType::CloseParen || type == TokenType::CloseBracket
        || type == TokenType::CloseBrace;
}

// The arguments of the function whose token was just read, split at its top-level commas; end
// is where its closing parenthesis ends (or the text does). At most three are kept.
struct Arguments
{
    QStringView items[3];
    int count = 0;
    qsizetype end = 0;
    // Where the last argument ends: before the closing parenthesis, or at the end of the text.
    qsizetype lastEnd = 0;
};

// tokens must stand at begin. Read from behind the name in "var(--a, red)", this gives an empty
// first item, " red" as the second and a count of 2.
Arguments argumentsOf(QStringView text, CssTokenizer &tokens, qsizetype begin)
{
    Arguments arguments;
    // Only the depth is counted, not the kind of bracket: a "]" can end a "(" group, and at depth
    // 0 a stray "]" or "}" is passed over.
    int depth = 0;
    qsizetype itemBegin = begin;
    for (;;) {
        const Token token = tokens.next();
        if (token.type == TokenType::End
            || (depth == 0
                && (token.type == TokenType::CloseParen || token.type == TokenType::Comma))) {
            if (arguments.count < 3)
                arguments.items[arguments.count] = text.sliced(itemBegin, token.begin - itemBegin);
            // Counting goes on past the three kept items, so that a caller can still tell that
            // there were too many.
            ++arguments.count;
            if (token.type != TokenType::Comma) {
                arguments.end = token.end;
                arguments.lastEnd = token.begin;
                return arguments;
            }
            itemBegin = token.end;
        } else if (opensGroup(token.type)) {
            ++depth;
        } else if (closesGroup(token.type) && depth > 0) {
            --depth;
        }
    }
}

// Whether only whitespace and "!important" follow.
bool onlyPriorityFollows(CssTokenizer &tokens)
{
    Token token = tokens.nextSignificant();
    if (token.isDelim(u'!')) {
        token = tokens.nextSignificant();
        if (token.type != TokenType::Ident || token.text.compare(u"important", Qt::CaseInsensitive))
            return false;
        token = tokens.nextSignificant();
    }
    return token.type == TokenType::End;
}

// Goes by tokens at every depth, so a var() inside rgb() counts, while one inside a string or a
// comment does not.
bool holdsReference(QStringView text)
{
    CssTokenizer tokens(text, CssTokenizer::Spaces::Css);
    for (Token token = tokens.next(); token.type != TokenType::End; token = tokens.next()) {
        if (isFunction(token, "var") || isFunction(token, "light-dark"))
            return true;
    }
    return false;
}

} // namespace

// A var() or light-dark() of a value and its arguments, as argumentsOf() gives them for the
// value the call begins; the places are those in the whole value.
struct CustomProperties::Call
{
    qsizetype functionBegin = 0;
    bool isVar = false;
    // Target: a var() waiting for the name it refers to; Open: reading the arguments.
    enum Phase : quint8 { Target, Open, Closed };
    Phase phase = Target;
    // Stays false for a var() without a valid name, so that evaluateLevel() does not use its empty
    // arguments.
    bool hasArguments = false;
    // Brackets opened inside the call and not yet closed; the call's own parenthesis is not
    // counted.
    int depth = 0;
    qsizetype itemBegin = 0;
    Arguments arguments;

    // The argument that the page reads on: var()'s fallback, light-dark()'s light or dark one.
    int readArgument(Page page) const { return isVar || page == Page::Dark ? 1 : 0; }

    void endItem(QStringView whole, qsizetype at)
    {
        if (arguments.count < 3)
            arguments.items[arguments.count] = whole.sliced(itemBegin, at - itemBegin);
        ++arguments.count;
    }
    // The view the call lies in ends at `at`, as if the text ended there.
    void endView(QStringView whole, qsizetype at)
    {
        // A call still waiting for its name has no argument to end and is only closed.
        if (phase == Open) {
            endItem(whole, at);
            arguments.end = at;
            arguments.lastEnd = at;
        }
        phase = Closed;
    }
};

namespace {

bool opensCall(const Token &token)
{
    return isFunction(token, "var") || isFunction(token, "light-dark");
}

// The var() and light-dark() that nest one in another from the start of value along the
// arguments the page reads (at most ReferenceChain::maxNesting), with their arguments, in one
// pass over the value: each keeps its own count of brackets, as argumentsOf() would from its
// start, and the view a nested call lies in ends where the enclosing call's argument does.
template<typename Call>
std::vector<Call> nestedCalls(QStringView value, CustomProperties::Page page)
{
    std::vector<Call> calls;
    CssTokenizer tokens(value, CssTokenizer::Spaces::Css);
    // The next significant token begins the argument the innermost call reads.
    bool pending = true;
    for (;;) {
        const Token token = tokens.next();
        // Whitespace is skipped before pending is taken, so the flag survives until the first
        // significant token of the argument.
        if (token.type == TokenType::Whitespace)
            continue;
        const bool starts = pending;
        pending = false;
        // The outermost call whose read argument ends here ends the views of the calls in it.
        size_t inner = calls.size();
        for (size_t i = 0; i + 1 < calls.size(); ++i) {
            const Call &call = calls[i];
            // Mixed brackets can leave an inner call open: in "var(--a, var(--b ], red)" the "]"
            // brings the outer depth back to 0 but does nothing to the inner call, so the outer
            // ")" must end both. A comma ends an argument of light-dark(), but not the fallback of
            // var(), which runs across commas.
            if (call.phase == Call::Open && call.depth == 0 && calls[i + 1].phase != Call::Closed
                && (token.type == TokenType::End || token.type == TokenType::CloseParen
                    || (token.type == TokenType::Comma && !call.isVar))) {
                inner = i + 1;
                break;
            }
        }
        for (size_t i = inner; i < calls.size(); ++i)
            calls[i].endView(value, token.begin);
        // Each call outside the ended views sees the token. The function token of a nested call
        // raises the depth of those around it, and its ")" lowers it again.
        for (size_t i = 0; i < inner; ++i) {
            Call &call = calls[i];
            if (call.phase == Call::Target) {
                if (token.type == TokenType::Ident && token.text.startsWith(u"--")) {
                    call.phase = Call::Open;
                    call.hasArguments = true;
                    // Begins behind the name, just as evaluateLevel() starts argumentsOf() at
                    // target.end, so the first item is the normally empty stretch before the
                    // comma.
                    call.itemBegin = token.end;
                } else {
                    call.phase = Call::Closed;
                }
                continue;
            }
            if (call.phase != Call::Open)
                continue;
            if (token.type == TokenType::End
                || (call.depth == 0
                    && (token.type == TokenType::CloseParen || token.type == TokenType::Comma))) {
                call.endItem(value, token.begin);
                if (token.type != TokenType::Comma) {
                    call.arguments.end = token.end;
                    call.arguments.lastEnd = token.begin;
                    call.phase = Call::Closed;
                } else {
                    call.itemBegin = token.end;
                    // Only the innermost call can lead to a deeper one. One finished item means
                    // that the second argument begins, which is var()'s fallback or light-dark()'s
                    // dark colour.
                    pending
                        = i + 1 == calls.size() && call.arguments.count == call.readArgument(page);
                }
            } else if (opensGroup(token.type)) {
                ++call.depth;
            } else if (closesGroup(token.type) && call.depth > 0) {
                --call.depth;
            }
        }
        // Added after the loop, so that the function token raises the depth of the enclosing calls
        // but not of the new one. The limit also bounds the work per token; evaluateLevel()
        // refuses a call nested deeper.
        if (starts && opensCall(token) && calls.size() < size_t(ReferenceChain::maxNesting)) {
            Call call;
            call.functionBegin = token.begin;
            call.isVar = isFunction(token, "var");
            call.phase = call.isVar ? Call::Target : Call::Open;
            call.hasArguments = !call.isVar;
            call.itemBegin = token.end;
            // On the light page light-dark() reads its first argument, which begins right away;
            // otherwise a comma must come first.
            pending = call.readArgument(page) == 0;
            calls.push_back(call);
        }
        // If the first significant token opens no call, or the outermost call has closed, nothing
        // more can join the chain.
        if (token.type == TokenType::End || calls.empty() || calls.front().phase == Call::Closed)
            return calls;
    }
}

} // namespace

CustomProperties::CustomProperties(QStringView text, qsizetype count)
    : m_text(text)
    , m_index(count)
{
    m_entries.reserve(size_t(count));
}

// index must belong to an entry; the negative number that find() gives for an unknown name is not
// caught here.
QStringView CustomProperties::name(int index) const
{
    return StyleSheetScanner::nameAt(m_text, m_entries[size_t(index)].nameBegin);
}

// Only the place where a value begins is stored, so its end is searched for on each call. begin
// must not be negative, which stands for a missing declaration.
QStringView CustomProperties::valueAt(qint32 begin) const
{
    const qsizetype end
        = StyleSheetScanner::valueEnd(m_text, begin, StyleSheetScanner::Comments::Css);
    return m_text.sliced(begin, end - begin);
}

bool CustomProperties::declaredInTheme(int index) const
{
    return m_entries[size_t(index)].lightFromTheme;
}

// The dark page falls back on the light declaration, but not the other way round: a property
// declared only for dark is undeclared on the light page, where var() then takes its fallback.
bool CustomProperties::declared(int index, Page page) const
{
    const Entry &entry = m_entries[size_t(index)];
    return entry.light >= 0 || (page == Page::Dark && entry.dark >= 0);
}

// The raw text is searched, so even a comment that mentions light-dark makes the answer false.
bool CustomProperties::pagesAlike() const
{
    return !m_anyDark && !m_text.contains(u"light-dark", Qt::CaseInsensitive);
}

int CustomProperties::find(QStringView name) const
{
    return m_index.at(m_index.slot(name, [this](int index) { return this->name(index); }));
}

// name must be a view into m_text itself, because its offset is the distance between the two
// pointers; valueBegin is an offset into the same text. For the dark page the last declaration
// wins.
void CustomProperties::declare(QStringView name, qsizetype valueBegin, Page page, Theme theme)
{
    const NameIndex::Slot slot
        = m_index.slot(name, [this](int index) { return this->name(index); });
    int index = m_index.at(slot);
    if (index < 0) {
        index = int(m_entries.size());
        Entry entry;
        entry.nameBegin = qint32(name.data() - m_text.data());
        m_entries.push_back(entry);
        m_index.set(slot, index);
    }
    Entry &entry = m_entries[size_t(index)];
    if (page == Page::Dark) {
        m_anyDark = true;
        entry.dark = qint32(valueBegin);
    } else if (theme != Theme::None || !entry.lightFromTheme) {
        // A theme value replaces whatever stood here, a plain value only another plain one: with
        // red from the theme and blue outside it, the light value is red in either order.
        entry.light = qint32(valueBegin);
        entry.lightFromTheme = theme != Theme::None;
        entry.lightInline = theme == Theme::Inline;
    }
}

// index must belong to an entry. Chain and message are cleared first because they belong to one
// call, and fail() writes a message only while m_error is empty. The colour fields are filled only
// on success.
CustomProperties::Value CustomProperties::resolve(int index, Page page)
{
    m_chain.clear();
    m_error.clear();
    m_dark = page == Page::Dark;
    const Outcome outcome = resolveEntry(index, page, 0);
    Value value;
    value.failure = outcome.failure;
    value.error = m_error;
    if (outcome.failure == Failure::None) {
        value.colour = QColor::fromRgb(outcome.rgb);
        value.mapped = outcome.mapped;
        value.pageDependent = outcome.pageDependent;
    }
    return value;
}

// Keeps the message of the first explained failure, and only when m_kind is set. Cycles and
// exceeded limits are explained in any case, other failures only with m_explainAll.
CustomProperties::Outcome CustomProperties::fail(Failure failure, QStringView lastName,
                                                 const QString &reason)
{
    const bool explain = m_explainAll || failure == Failure::Cycle || failure == Failure::TooDeep
        || failure == Failure::TooNested;
    if (explain && !m_kind.isEmpty() && m_error.isEmpty()) {
        // A copy, because m_chain must go on matching the entries being visited. For a cycle the
        // repeated name closes the loop: --a, --b, --a.
        std::vector<QStringView> chain = m_chain;
        if (!lastName.isNull())
            chain.push_back(lastName);
        m_error = ReferenceChain::message(m_kind, failure, chain, reason, m_dark);
    }
    Outcome outcome;
    outcome.failure = failure;
    return outcome;
}

CustomProperties::Outcome CustomProperties::resolveEntry(int index, Page page, int steps)
{
    Entry &entry = m_entries[size_t(index)];
    const size_t p = page == Page::Dark ? 1 : 0;
    switch (entry.state[p]) {
    // The entry is still being evaluated further up the call stack, so its value leads back to
    // itself.
    case Visiting:
        return fail(Failure::Cycle, name(index));
    case Resolved:
        // Each entry has one key per page: entry 3 uses 6 for light and 7 for dark.
        return m_resolved.value(qint64(index) * 2 + qint64(p));
    case NotColour:
        return fail(Failure::NotColour, name(index));
    case Missing:
        return fail(Failure::Missing, name(index));
    default:
        break;
    }
    // Checked before the entry is marked, so that a refused entry keeps its state.
    if (steps > ReferenceChain::maxSteps)
        return fail(Failure::TooDeep, name(index));
    // The dark page uses the light declaration when there is no dark one, or when the light one is
    // an inline theme value.
    const bool own = page == Page::Dark && entry.dark >= 0 && !entry.lightInline;
    const qint32 begin = own ? entry.dark : entry.light;
    if (begin < 0)
        return fail(Failure::Missing, name(index));

    // Must be set before evaluating: a reference back to this entry then fails as a cycle instead
    // of recursing without end.
    entry.state[p] = Visiting;
    m_chain.push_back(name(index));
    Outcome outcome = evaluate(valueAt(begin), page, steps);
    m_chain.pop_back();
    // The entry may have moved: nothing adds entries while resolving, but take it afresh.
    Entry &done = m_entries[size_t(index)];
    // Dependence found further down is passed up, so an entry that merely refers to a property
    // with its own dark value is marked as well.
    outcome.pageDependent = outcome.pageDependent || own;
    switch (outcome.failure) {
    case Failure::None:
        done.state[p] = Resolved;
        m_resolved.insert(qint64(index) * 2 + qint64(p), outcome);
        break;
    case Failure::NotColour:
        done.state[p] = NotColour;
        break;
    case Failure::Missing:
        done.state[p] = Missing;
        break;
    default:
        // A cycle or a chain too long refuses the whole text; what it passed stays unknown.
        done.state[p] = Unvisited;
        break;
    }
    return outcome;
}

// The pass over nested calls is made once per value, and only if the value begins with a call;
// anything else goes on with an empty list.
CustomProperties::Outcome CustomProperties::evaluate(QStringView value, Page page, int steps)
{
    CssTokenizer tokens(value, CssTokenizer::Spaces::Css);
    if (!opensCall(tokens.nextSignificant()))
        return evaluateLevel({}, value, 0, value, page, steps);
    return evaluateLevel(nestedCalls<Call>(value, page), value, 0, value, page, steps);
}

// value must be a view into whole, since places are converted by the distance between the two.
// level counts the nesting within one value and starts again at 0 for each property, while steps
// keeps counting across properties.
CustomProperties::Outcome CustomProperties::evaluateLevel(const std::vector<Call> &calls,
                                                          QStringView whole, int level,
                                                          QStringView value, Page page, int steps)
{
    CssTokenizer tokens(value, CssTokenizer::Spaces::Css);
    const Token first = tokens.nextSignificant();
    if (opensCall(first) && level >= ReferenceChain::maxNesting)
        return fail(Failure::TooNested);
    // The arguments of the call found in the pass over the whole value, else read here.
    const qsizetype offset = value.data() - whole.data();
    // Used only if it begins at the same place: in "var(--a, var(--b, red))" the fallback starts
    // at offset 8 and its var( at 1 within it, which matches the stored 9.
    const Call *call = size_t(level) < calls.size() && calls[size_t(level)].hasArguments
            && calls[size_t(level)].phase == Call::Closed
            && calls[size_t(level)].functionBegin == offset + first.begin
        ? &calls[size_t(level)]
        : nullptr;
    const auto argumentsFrom = [&](qsizetype begin) {
        if (!call)
            return argumentsOf(value, tokens, begin);
        Arguments arguments = call->arguments;
        // Stored ends count from the start of whole; in that example 22 becomes 14 within the
        // fallback. The items are views and need no shift.
        arguments.end -= offset;
        arguments.lastEnd -= offset;
        return arguments;
    };
    if (isFunction(first, "var")) {
        const Token target = tokens.nextSignificant();
        if (target.type != TokenType::Ident || !target.text.startsWith(u"--"))
            return fail(Failure::NotColour, QStringView(),
                        QStringLiteral("var() nennt keine Eigenschaft: \u201E%1\u201C")
                            .arg(CssColour::shownText(value)));
        const Arguments arguments = argumentsFrom(target.end);
        CssTokenizer rest(value.sliced(arguments.end), CssTokenizer::Spaces::Css);
        // Nothing may stand between the name and the comma, and only the priority after the call,
        // so "var(--a b)" and "var(--a) red" are refused.
        if (!arguments.items[0].trimmed().isEmpty() || !onlyPriorityFollows(rest))
            return fail(Failure::NotColour, QStringView(),
                        QStringLiteral("\u201E%1\u201C ist keine einzelne Farbe.")
                            .arg(CssColour::shownText(value)));
        const int index = find(target.text);
        // A declared property decides the result alone: if its value fails, that failure is
        // returned and the fallback is not tried.
        if (index >= 0 && declared(index, page))
            return resolveEntry(index, page, steps + 1);
        if (arguments.count < 2)
            return fail(Failure::Missing, target.text);
        if (steps + 1 > ReferenceChain::maxSteps)
            return fail(Failure::TooDeep, target.text);
        // The fallback is everything after the first comma.
        const qsizetype fallbackBegin = arguments.items[1].data() - value.data();
        // Cut up to lastEnd instead of taking items[1], so that further commas stay in: "var(--x,
        // a, b)" has the fallback "a, b".
        const QStringView fallback = value.sliced(fallbackBegin, arguments.lastEnd - fallbackBegin);
        return evaluateLevel(calls, whole, level + 1, fallback, page, steps + 1);
    }
    if (isFunction(first, "light-dark")) {
        const Arguments arguments = argumentsFrom(first.end);
        CssTokenizer rest(value.sliced(arguments.end), CssTokenizer::Spaces::Css);
        if (arguments.count != 2 || !onlyPriorityFollows(rest))
            return fail(Failure::NotColour, QStringView(),
                        QStringLiteral("light-dark() nimmt genau zwei Farben, durch ein Komma "
                                       "getrennt: \u201E%1\u201C")
                            .arg(CssColour::shownText(value)));
        if (steps + 1 > ReferenceChain::maxSteps)
            return fail(Failure::TooDeep);
        Outcome outcome = evaluateLevel(
            calls, whole, level + 1, arguments.items[page == Page::Dark ? 1 : 0], page, steps + 1);
        // Set even if both colours are the same, because only the one for this page is read.
        outcome.pageDependent = true;
        return outcome;
    }
    // A call at the start was handled above, so one found here stands further in, as in
    // "rgb(var(--r), 0, 0)".
    if (holdsReference(value))
        return fail(Failure::NotColour, QStringView(),
                    QStringLiteral("\u201E%1\u201C: var() und light-dark() werden nur als ganzer "
                                   "Wert gelesen, nicht innerhalb einer Farbfunktion.")
                        .arg(CssColour::shownText(value)));
    const CssColour::Result colour = CssColour::parse(value);
    // A value with nothing to show gets an empty reason instead of the parser's message.
    if (!colour.isValid())
        return fail(Failure::NotColour, QStringView(),
                    CssColour::shownText(value).isEmpty() ? QString() : colour.error);
    Outcome outcome;
    outcome.rgb = colour.colour->rgb();
    outcome.mapped = colour.mapped;
    return outcome;
}
