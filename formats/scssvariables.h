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

// The global variables of an SCSS file, as Sass evaluates them: front to back, a "!default"
// declaration only where the variable is still unset, and "$a: $b" taking the value $b has at
// that point. Values stay views into the text; each value is read as a colour at most once.
class ScssVariables
{
public:
    struct Value
    {
        std::optional<QColor> colour;
        bool mapped = false;
        ReferenceChain::Failure failure = ReferenceChain::Failure::None;
        // Why there is no colour, as ReferenceChain::message for "Die Variable".
        QString error;
    };

    // text: the file the views lie in; count: at most how many declarations follow.
    ScssVariables(QStringView text, qsizetype count);

    // A global declaration of name ("$name"), its value (with flags) from valueBegin to valueEnd.
    // text must be shorter than 2^31 characters.
    void declare(QStringView name, qsizetype valueBegin, qsizetype valueEnd);

    // The variables in the order of their first declaration, by their final binding.
    const std::vector<int> &variables() const { return m_order; }
    // The final binding of name, or -1.
    int find(QStringView name) const;
    QStringView name(int binding) const;
    // explain: give the reason of a failure in error (for a few values; it reads them again).
    Value resolve(int binding, bool dark, bool explain);

private:
    enum State : quint8 { Unread, Colour, NotColour };
    // Sixteen bytes per declaration: the name and the value are found again in
    // the text from where they begin.
    struct Binding
    {
        qint32 nameBegin;
        qint32 valueBegin;
        // The binding "$a: $b" takes, -1 for a value of its own, -2 for a variable not set.
        qint32 target = -1;
        // References from here to a value of its own, up to maxSteps + 1.
        qint8 steps = 0;
        State state = Unread;
    };
    struct ReadColour
    {
        QRgb rgb = 0;
        bool mapped = false;
    };

    QStringView valueText(const Binding &binding) const;

    QStringView m_text;
    std::vector<Binding> m_bindings;
    std::vector<int> m_order;
    NameIndex m_index;
    // The colours of the values read, by binding: only those asked for.
    QHash<int, ReadColour> m_colours;
};
