/*
 * Walks the text once, cuts it into statements and tells a Listener of opened and closed blocks
 * and of declared names with the range of their value. scan() holds the state and hands finished
 * statements to prelude() or report(). nameAt(), valueEnd() and cleaned() let a caller that kept
 * only a position get the name, the range and the plain value later, so their steps have to agree
 * with those of scan(). survey() runs the same scan with a listener that only counts.
 */
#include "formats/stylesheetscanner.h"

#include <algorithm>

namespace {

// Everything from 0x80 up counts, so umlauts belong to a name and a surrogate pair is not split. A
// backslash does not count, so an escape ends the name.
bool isNameChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'-' || c == u'_' || c >= 0x80;
}

bool isCssSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

} // namespace

StyleSheetScanner::StyleSheetScanner(QStringView text, Comments comments)
    : m_text(text)
    , m_comments(comments)
{
}

void StyleSheetScanner::scan(Listener &listener)
{
    const bool lineComments = m_comments == Comments::Scss;
    qsizetype statementBegin = 0;
    // The first character of the statement that is neither whitespace nor in a comment.
    qsizetype significant = -1;
    int depth = 0; // parentheses, brackets and SCSS interpolations #{ ... }
    qsizetype blockDepth = 0;
    qsizetype pos = 0;
    const qsizetype size = m_text.size();
    while (pos < size) {
        const char16_t c = m_text[pos].unicode();
        if (c == u'/' && pos + 1 < size && m_text[pos + 1] == u'*') {
            const qsizetype close = m_text.indexOf(u"*/", pos + 2);
            m_commentSpans = true;
            pos = close < 0 ? size : close + 2;
            continue;
        }
        // Only outside of brackets: in an unquoted url(//host/a.png) the two slashes belong to the
        // address.
        if (lineComments && depth == 0 && c == u'/' && pos + 1 < size && m_text[pos + 1] == u'/') {
            while (pos < size && m_text[pos] != u'\n')
                ++pos;
            m_commentSpans = true;
            m_lineComments = true;
            continue;
        }
        // A byte order mark is passed over like whitespace; as the first character it would hide
        // the "--" or "$" that report() looks for.
        if (significant < 0 && !isCssSpace(c) && c != 0xFEFF)
            significant = pos;
        if (c == u'"' || c == u'\'') {
            pos = skipString(m_text, pos, c);
            continue;
        }
        // An escaped character ends no statement. At the end of the text this steps past size,
        // which the loop condition allows for.
        if (c == u'\\') {
            pos += 2;
            continue;
        }
        // While depth is above 0 a semicolon ends nothing, so url(data:image/png;base64,...) stays
        // one value.
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u'#' && pos + 1 < size && m_text[pos + 1] == u'{') {
            ++depth;
            // Steps onto the brace, so that the shared ++pos passes it and it does not open a
            // block.
            ++pos;
        } else if ((c == u')' || c == u']') && depth > 0) {
            --depth;
        } else if (c == u'}' && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == u';' || c == u'{' || c == u'}')) {
            if (c == u'{') {
                listener.blockOpened(prelude(statementBegin, pos));
                ++blockDepth;
            } else {
                // In an empty statement such as the second one of ";;" significant equals pos,
                // because the terminator itself was taken as the first character.
                if (significant >= 0 && significant < pos)
                    report(significant, pos, listener);
                // The last declaration of a block may lack its semicolon, so it is reported before
                // the block closes. A "}" without an open block is not passed on; a listener gets
                // no more closings than openings.
                if (c == u'}' && blockDepth > 0) {
                    --blockDepth;
                    listener.blockClosed();
                }
            }
            m_commentSpans = false;
            statementBegin = pos + 1;
            significant = -1;
        }
        ++pos;
    }
    // Text behind the last terminator still counts as a statement. Blocks open at this point get
    // no blockClosed().
    if (significant >= 0 && significant < size)
        report(significant, size, listener);
}

qsizetype StyleSheetScanner::skipString(QStringView text, qsizetype pos, char16_t quote)
{
    ++pos;
    while (pos < text.size()) {
        const char16_t c = text[pos].unicode();
        if (c == quote)
            return pos + 1;
        // A line break ends an unclosed string, so one missing quote does not swallow the rest of
        // the sheet. An escaped line break is stepped over and the string goes on.
        if (c == u'\n')
            return pos;
        pos += c == u'\\' ? 2 : 1;
    }
    return std::min(pos, text.size());
}

// The result is a view into the text or, after a comment, into m_cleaned, which the next such
// prelude overwrites.
QStringView StyleSheetScanner::prelude(qsizetype begin, qsizetype end)
{
    const QStringView statement = m_text.sliced(begin, end - begin);
    if (!m_commentSpans)
        return statement.trimmed();
    m_cleaned = cleaned(statement, m_comments);
    return m_cleaned;
}

void StyleSheetScanner::report(qsizetype begin, qsizetype end, Listener &listener) const
{
    qsizetype pos = begin;
    if (m_text[pos] == u'$') {
        ++pos;
    } else if (end - begin > 2 && m_text[pos] == u'-' && m_text[pos + 1] == u'-') {
        pos += 2;
    } else {
        return;
    }
    const qsizetype nameStart = pos;
    while (pos < end && isNameChar(m_text[pos].unicode()))
        ++pos;
    if (pos == nameStart)
        return;
    const QStringView name = m_text.sliced(begin, pos - begin);
    while (pos < end && isCssSpace(m_text[pos].unicode()))
        ++pos;
    if (pos == end || m_text[pos] != u':')
        return;
    listener.declared(name, pos + 1, end);
}

QStringView StyleSheetScanner::nameAt(QStringView text, qsizetype begin)
{
    qsizetype pos = begin + (text[begin] == u'$' ? 1 : 2);
    while (pos < text.size() && isNameChar(text[pos].unicode()))
        ++pos;
    return text.sliced(begin, pos - begin);
}

// pos has to be the place behind the colon, where scan() is at depth 0 too, and comments the mode
// of that scan; otherwise the end found here can differ from the reported one.
qsizetype StyleSheetScanner::valueEnd(QStringView text, qsizetype pos, Comments comments)
{
    // The same steps as scan() takes, up to the end of the statement.
    const bool lineComments = comments == Comments::Scss;
    int depth = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        const char16_t c = text[pos].unicode();
        if (c == u'/' && pos + 1 < size && text[pos + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/", pos + 2);
            pos = close < 0 ? size : close + 2;
            continue;
        }
        if (lineComments && depth == 0 && c == u'/' && pos + 1 < size && text[pos + 1] == u'/') {
            while (pos < size && text[pos] != u'\n')
                ++pos;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            pos = skipString(text, pos, c);
            continue;
        }
        if (c == u'\\') {
            pos += 2;
            continue;
        }
        if (c == u'(' || c == u'[') {
            ++depth;
        } else if (c == u'#' && pos + 1 < size && text[pos + 1] == u'{') {
            ++depth;
            ++pos;
        } else if ((c == u')' || c == u']') && depth > 0) {
            --depth;
        } else if (c == u'}' && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == u';' || c == u'{' || c == u'}')) {
            return pos;
        }
        ++pos;
    }
    return size;
}

QString StyleSheetScanner::cleaned(QStringView value, Comments comments)
{
    const bool lineComments = comments == Comments::Scss;
    QString result;
    result.reserve(value.size());
    qsizetype pos = 0;
    int depth = 0;
    while (pos < value.size()) {
        const char16_t c = value[pos].unicode();
        if (c == u'/' && pos + 1 < value.size() && value[pos + 1] == u'*') {
            const qsizetype close = value.indexOf(u"*/", pos + 2);
            pos = close < 0 ? value.size() : close + 2;
            result += u' ';
            continue;
        }
        if (lineComments && depth == 0 && c == u'/' && pos + 1 < value.size()
            && value[pos + 1] == u'/') {
            while (pos < value.size() && value[pos] != u'\n')
                ++pos;
            result += u' ';
            continue;
        }
        if (c == u'"' || c == u'\'') {
            const qsizetype stringEnd = skipString(value, pos, c);
            result += value.sliced(pos, stringEnd - pos);
            pos = stringEnd;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        result += value[pos];
        ++pos;
    }
    return result.trimmed();
}

StyleSheetScanner::Survey StyleSheetScanner::survey(QStringView text)
{
    class Finder : public Listener
    {
    public:
        void blockOpened(QStringView) override { }
        void blockClosed() override { }
        void declared(QStringView name, qsizetype, qsizetype) override
        {
            ++found.declarations;
            found.scssVariables = found.scssVariables || name.startsWith(u'$');
        }
        Survey found;
    } finder;
    StyleSheetScanner scanner(text, Comments::Scss);
    scanner.scan(finder);
    finder.found.lineComments = scanner.m_lineComments;
    return finder.found;
}
