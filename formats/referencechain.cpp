/*
 * Puts into words why following a chain of references gave no colour. message() picks a sentence
 * by the kind of failure and lets text() join the names with arrows, shortening a long chain.
 * Neither keeps state, so the caller brings the chain in the order it was followed, starting with
 * the declaration itself.
 */
#include "formats/referencechain.h"

#include "formats/csscolour.h"

namespace {

// Names shown of a long chain: the first and the last few.
constexpr size_t shownEachEnd = 3;

} // namespace

QString ReferenceChain::text(const std::vector<QStringView> &names)
{
    QString text;
    for (size_t i = 0; i < names.size(); ++i) {
        // Up to 7 names are shown in full. Of 10, the indexes 3 to 6 are skipped, which leaves 0,
        // 1, 2, "…", 7, 8, 9.
        if (names.size() > 2 * shownEachEnd + 1 && i >= shownEachEnd
            && i < names.size() - shownEachEnd) {
            // Only the first skipped index writes the ellipsis, so the whole gap shows as one.
            if (i == shownEachEnd)
                text += QStringLiteral(" \u2192 \u2026");
            continue;
        }
        if (i > 0)
            text += QStringLiteral(" \u2192 ");
        text += CssColour::shownText(names[i]);
    }
    return text;
}

QString ReferenceChain::message(const QString &kind, Failure failure,
                                const std::vector<QStringView> &chain, const QString &reason,
                                bool dark)
{
    // An empty chain gives an empty name here, as chain[0] would not exist.
    QString subject = kind + u' ' + CssColour::shownText(chain.empty() ? QStringView() : chain[0]);
    if (dark)
        subject += QStringLiteral(" (dunkle Seite)");
    switch (failure) {
    case Failure::Missing:
        return QStringLiteral("%1 verweist auf etwas, das der Text nicht setzt: %2.")
            .arg(subject, text(chain));
    case Failure::Cycle:
        return QStringLiteral("%1 verweist im Kreis: %2.").arg(subject, text(chain));
    case Failure::TooDeep:
        return QStringLiteral("%1 verweist über mehr als %2 Schritte: %3.")
            .arg(subject)
            .arg(maxSteps)
            .arg(text(chain));
    case Failure::TooNested:
        return QStringLiteral("%1 schachtelt in einem Wert mehr als %2 var() und light-dark() "
                              "ineinander: %3.")
            .arg(subject)
            .arg(maxNesting)
            .arg(text(chain));
    case Failure::NotColour:
    case Failure::None:
        break;
    }
    // An empty reason stands for an empty value. The chain is added only from two names on, since
    // a single name is already in the subject.
    if (reason.isEmpty())
        return chain.size() > 1
            ? QStringLiteral("%1 hat keinen Wert (%2).").arg(subject, text(chain))
            : QStringLiteral("%1 hat keinen Wert.").arg(subject);
    if (chain.size() > 1)
        return QStringLiteral("%1 hat keine gültige Farbe (%2): %3")
            .arg(subject, text(chain), reason);
    return QStringLiteral("%1 hat keine gültige Farbe: %2").arg(subject, reason);
}
