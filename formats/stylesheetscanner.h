#pragma once

#include <QString>
#include <QStringView>

// Splits a style sheet (CSS, or SCSS with its "//" comments) into blocks and declarations, front
// to back, in one pass. Comments and strings are skipped; a statement ends at ";", "{" or "}"
// outside of parentheses, brackets and SCSS interpolations "#{ ... }". Only the declarations of
// custom properties ("--name") and SCSS variables ("$name") are reported, by their place in the
// text, so that a reader can keep them as views; nothing is kept per token.
class StyleSheetScanner
{
public:
    enum class Comments { Css, Scss };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // A block opens after prelude (comments left out, trimmed): a selector or an at-rule.
        // The view is valid only during the call.
        virtual void blockOpened(QStringView prelude) = 0;
        virtual void blockClosed() = 0;
        // name: "--name" or "$name"; the value runs from valueBegin to valueEnd in the text
        // (untrimmed, comments included).
        virtual void declared(QStringView name, qsizetype valueBegin, qsizetype valueEnd) = 0;
    };

    StyleSheetScanner(QStringView text, Comments comments);
    void scan(Listener &listener);

    // The name declared at begin ("--name" or "$name"), as declared() reported it.
    static QStringView nameAt(QStringView text, qsizetype begin);
    // Where the value that starts at begin ends, as declared() reported it.
    static qsizetype valueEnd(QStringView text, qsizetype begin, Comments comments);

    // A value with its comments left out and trimmed.
    static QString cleaned(QStringView value, Comments comments);
    // What one pass over the text in SCSS's way finds.
    struct Survey
    {
        // An SCSS variable is declared somewhere.
        bool scssVariables = false;
        // The declarations reported.
        qsizetype declarations = 0;
        // A "//" comment was skipped; without one CSS's way gives the same declarations.
        bool lineComments = false;
    };
    static Survey survey(QStringView text);

private:
    static qsizetype skipString(QStringView text, qsizetype pos, char16_t quote);
    QStringView prelude(qsizetype begin, qsizetype end);
    void report(qsizetype begin, qsizetype end, Listener &listener) const;

    QStringView m_text;
    Comments m_comments;
    // A comment lies in the statement being read, whose prelude then needs cleaning.
    bool m_commentSpans = false;
    bool m_lineComments = false;
    QString m_cleaned;
};
