#pragma once

#include "formats/nameindex.h"
#include "formats/referencechain.h"

#include <QColor>
#include <QHash>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The custom properties of a style sheet that can set a page's colours, by name, and their
// colours on the light and the dark page: the last declaration of each page counts, a page
// without one of its own takes the light one, and var() (with its fallback) and light-dark()
// are followed as a browser does. Values stay views into the text; each property is worked out
// at most once per page, and each value is gone through once however deeply var() and
// light-dark() nest in it, so that reading is linear in the text however the references fan
// out.
class CustomProperties
{
public:
    enum class Page { Light, Dark };

    struct Value
    {
        std::optional<QColor> colour;
        bool mapped = false;
        // The value differs by page: a dark declaration or light-dark() took part.
        bool pageDependent = false;
        ReferenceChain::Failure failure = ReferenceChain::Failure::None;
        // Why there is no colour (with explanations on): ReferenceChain::message of it.
        QString error;
    };

    // text: the style sheet the views lie in (shorter than 2^31 characters); count: at most how
    // many declarations follow.
    CustomProperties(QStringView text, qsizetype count);

    // How a declaration stands to Tailwind's theme: outside it, in it (an @theme block, the
    // theme layer of Tailwind's build), or in an "@theme inline" block, whose values Tailwind
    // writes into the utilities, so that another rule's value for the name changes nothing.
    enum class Theme { None, Variable, Inline };

    // A declaration of name, its value beginning at valueBegin. On the light page one in the
    // theme takes precedence over one outside it.
    void declare(QStringView name, qsizetype valueBegin, Page page, Theme theme);

    int size() const { return int(m_entries.size()); }
    // The property of that name, or -1.
    int find(QStringView name) const;
    QStringView name(int index) const;
    bool declaredInTheme(int index) const;
    // Whether the property has a value on the page (its own, or on the dark page the light one).
    bool declared(int index, Page page) const;
    // Whether no declaration of the dark page and no light-dark() are in the text, so that every
    // property resolves the same on both pages.
    bool pagesAlike() const;

    // Explanations make resolve() give a German sentence for a failure, naming kind ("Die
    // Eigenschaft") and the chain of references: for every failure, or (all false) only for a
    // cycle and a chain too long, which refuse any text.
    void setExplanations(const QString &kind, bool all)
    {
        m_kind = kind;
        m_explainAll = all;
    }
    Value resolve(int index, Page page);

private:
    enum State : quint8 { Unvisited, Visiting, Resolved, NotColour, Missing };
    // Sixteen bytes per declared name: the name and the values are found again
    // in the text from where they begin.
    struct Entry
    {
        qint32 nameBegin;
        qint32 light = -1; // where the light page's value begins; -1 for none
        qint32 dark = -1;
        quint8 state[2] = { Unvisited, Unvisited };
        bool lightFromTheme = false;
        bool lightInline = false;
    };
    struct Outcome
    {
        ReferenceChain::Failure failure = ReferenceChain::Failure::None;
        QRgb rgb = 0;
        bool mapped = false;
        bool pageDependent = false;
    };

    struct Call;

    QStringView valueAt(qint32 begin) const;
    Outcome resolveEntry(int index, Page page, int steps);
    Outcome evaluate(QStringView value, Page page, int steps);
    // One value among the nested calls of a whole value: level 0 is the whole value, level n
    // the argument that the call at level n - 1 reads.
    Outcome evaluateLevel(const std::vector<Call> &calls, QStringView whole, int level,
                          QStringView value, Page page, int steps);
    Outcome fail(ReferenceChain::Failure failure, QStringView lastName = QStringView(),
                 const QString &reason = QString());

    QStringView m_text;
    std::vector<Entry> m_entries;
    // The outcomes of the resolved properties by index * 2 + page: only those a resolution
    // reached, never more than the names that are asked for and their chains.
    QHash<qint64, Outcome> m_resolved;
    NameIndex m_index;
    QString m_kind;
    // The names being followed, from the property resolve() was asked for.
    std::vector<QStringView> m_chain;
    // The first failure's sentence, while explanations are on.
    QString m_error;
    // resolve() works on the dark page.
    bool m_dark = false;
    bool m_explainAll = false;
    bool m_anyDark = false;
};
