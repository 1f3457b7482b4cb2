#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The names a reference passes through, from the declaration being read to the one that ends
// it, and the German sentence that refuses it. A style sheet's reader follows at most maxSteps
// references from one value, and nests at most maxNesting var() and light-dark() in one value.
class ReferenceChain
{
public:
    static constexpr int maxSteps = 64;
    static constexpr int maxNesting = 16;

    enum class Failure {
        None,
        NotColour, // the value is no colour (reason says why), or empty
        Missing, // the last name of the chain is not set
        Cycle, // the last name of the chain is one before it
        TooDeep, // more than maxSteps references
        TooNested, // more than maxNesting var() and light-dark() inside one another in a value
    };

    // "--a → --b → --a"; a long chain keeps its first and last names around "…", and each name
    // is cut as a message quotes text.
    static QString text(const std::vector<QStringView> &names);

    // Why the declaration kind ("Die Eigenschaft", "Die Variable") name gives no colour.
    // chain: the names from name on (name alone for a value without references); reason: for
    // NotColour, the colour reader's sentence (empty for an empty value); dark: the value is
    // the one of the dark page.
    static QString message(const QString &kind, Failure failure,
                           const std::vector<QStringView> &chain, const QString &reason, bool dark);
};
