/*
 * Keeps the global SCSS variables as a list of bindings, one for each declaration that takes
 * effect, and works out their colours on demand. The index by name points at the newest binding,
 * while older ones stay in the list because an earlier "$a: $b" still refers to the $b of its
 * time. Declarations must therefore arrive in the order of the text. Resolving follows the
 * references to a value of its own and parses that; the outcome is kept with the value, so
 * variables that lead to the same one share it.
 */
#include "formats/scssvariables.h"

#include "formats/csscolour.h"
#include "formats/stylesheetscanner.h"

namespace {

using Failure = ReferenceChain::Failure;

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
        || u == u'-' || u == u'_' || u >= 0x80;
}

// A value without its trailing flags; isDefault tells whether "!default" was among them.
QStringView withoutFlags(QStringView value, bool *isDefault)
{
    *isDefault = false;
    // Flags are peeled off from the back: "#fff !default !global" loses "!global", then
    // "!default", and "#fff" is left with isDefault set. An unknown flag such as "!important" ends
    // the loop and stays in the value.
    for (;;) {
        const qsizetype bang = value.lastIndexOf(u'!');
        if (bang < 0)
            return value;
        const QStringView flag = value.sliced(bang + 1).trimmed();
        if (flag.compare(u"default", Qt::CaseInsensitive) == 0)
            *isDefault = true;
        else if (flag.compare(u"global", Qt::CaseInsensitive) != 0)
            return value;
        value = value.first(bang).trimmed();
    }
}

// The variable a value consists of ("$b"), or a null view.
QStringView variableOf(QStringView value)
{
    // Only a value that is one variable and nothing else counts as a reference. "$a + 1" contains
    // a space and gives a null view, so it is treated as a value of its own.
    if (value.size() < 2 || value[0] != u'$')
        return QStringView();
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (!isNameChar(value[i]))
            return QStringView();
    }
    return value;
}

} // namespace

ScssVariables::ScssVariables(QStringView text, qsizetype count)
    : m_text(text)
    , m_index(count)
{
    m_bindings.reserve(size_t(count));
}

QStringView ScssVariables::name(int binding) const
{
    return StyleSheetScanner::nameAt(m_text, m_bindings[size_t(binding)].nameBegin);
}

int ScssVariables::find(QStringView name) const
{
    return m_index.at(m_index.slot(name, [this](int index) { return this->name(index); }));
}

QStringView ScssVariables::valueText(const Binding &binding) const
{
    const qsizetype end = StyleSheetScanner::valueEnd(m_text, binding.valueBegin,
                                                      StyleSheetScanner::Comments::Scss);
    return m_text.sliced(binding.valueBegin, end - binding.valueBegin);
}

void ScssVariables::declare(QStringView name, qsizetype valueBegin, qsizetype valueEnd)
{
    const auto nameOf = [this](int index) {
        return this->name(index);
    };
    // The slot still holds the previous binding of this name, so "$a: $a" refers to the older $a
    // and not to itself.
    const NameIndex::Slot slot = m_index.slot(name, nameOf);
    const int current = m_index.at(slot);
    // Only a value with a comment needs a cleaned copy; most are read in place.
    const QStringView raw = m_text.sliced(valueBegin, valueEnd - valueBegin);
    const bool commented = raw.contains(u'/');
    const QString cleaned = commented
        ? StyleSheetScanner::cleaned(raw, StyleSheetScanner::Comments::Scss)
        : QString();
    bool isDefault = false;
    const QStringView value
        = withoutFlags(commented ? QStringView(cleaned) : raw.trimmed(), &isDefault);
    // Sass treats null as unset, so a "!default" declaration replaces it. A declaration dropped
    // here leaves no binding behind.
    if (isDefault && current >= 0 && valueText(m_bindings[size_t(current)]).trimmed() != u"null")
        return;

    Binding binding;
    // name must be a view into m_text, because its place is the distance between the two pointers.
    binding.nameBegin = qint32(name.data() - m_text.data());
    binding.valueBegin = qint32(valueBegin);
    const QStringView variable = variableOf(value);
    if (!variable.isNull()) {
        // The reference is tied to the binding that is newest now: after "$b: red; $a: $b; $b:
        // blue" $a keeps target 0 and stays red. A target is always older than the binding that
        // takes it, so chains cannot form a loop.
        binding.target = m_index.at(m_index.slot(variable, nameOf));
        if (binding.target >= 0)
            binding.steps = qint8(std::min<int>(m_bindings[size_t(binding.target)].steps + 1,
                                                ReferenceChain::maxSteps + 1));
        else
            binding.target = -2;
    }
    const int index = int(m_bindings.size());
    m_bindings.push_back(binding);
    m_index.set(slot, index);
    // Only the first declaration of a name enters m_order; a later one moves the slot but not the
    // place in the order.
    if (current < 0)
        m_order.push_back(index);
}

ScssVariables::Value ScssVariables::resolve(int start, bool dark, bool explain)
{
    Value value;
    std::vector<QStringView> chain;
    int binding = start;
    const auto failed = [&](Failure failure, const QString &reason) {
        value.failure = failure;
        if (explain)
            value.error = ReferenceChain::message(QStringLiteral("Die Variable"), failure, chain,
                                                  reason, dark);
        return value;
    };
    // The stored step count reveals a chain that is too long; the loop merely gathers names for
    // the message and stops after maxSteps + 2 of them.
    if (m_bindings[size_t(start)].steps > ReferenceChain::maxSteps) {
        for (int b = start; b >= 0 && chain.size() <= size_t(ReferenceChain::maxSteps) + 1;
             b = m_bindings[size_t(b)].target)
            chain.push_back(name(b));
        return failed(Failure::TooDeep, QString());
    }
    for (;;) {
        chain.push_back(name(binding));
        const Binding &b = m_bindings[size_t(binding)];
        if (b.target == -2) {
            if (!explain)
                return failed(Failure::Missing, QString());
            // The variable's own value names the one missing; take its name from the text.
            const QString cleaned
                = StyleSheetScanner::cleaned(valueText(b), StyleSheetScanner::Comments::Scss);
            bool isDefault = false;
            const QString missing = withoutFlags(cleaned, &isDefault).toString();
            const qsizetype at = valueText(b).indexOf(missing);
            chain.push_back(at >= 0 ? valueText(b).sliced(at, missing.size()) : QStringView());
            return failed(Failure::Missing, QString());
        }
        if (b.target < 0)
            break;
        binding = b.target;
    }
    Binding &terminal = m_bindings[size_t(binding)];
    if (terminal.state == Unread) {
        const QString cleaned
            = StyleSheetScanner::cleaned(valueText(terminal), StyleSheetScanner::Comments::Scss);
        bool isDefault = false;
        const QStringView text = withoutFlags(cleaned, &isDefault);
        const CssColour::Result colour = CssColour::parse(text);
        terminal.state = colour.isValid() ? Colour : NotColour;
        if (colour.isValid()) {
            m_colours.insert(binding, { colour.colour->rgb(), colour.mapped });
        } else {
            return failed(Failure::NotColour, text.isEmpty() ? QString() : colour.error);
        }
    }
    if (terminal.state == NotColour) {
        // Only the verdict was kept, not its reason, so the value is parsed again to explain it.
        if (!explain)
            return failed(Failure::NotColour, QString());
        const QString cleaned
            = StyleSheetScanner::cleaned(valueText(terminal), StyleSheetScanner::Comments::Scss);
        bool isDefault = false;
        const QStringView text = withoutFlags(cleaned, &isDefault);
        return failed(Failure::NotColour,
                      text.isEmpty() ? QString() : CssColour::parse(text).error);
    }
    const ReadColour colour = m_colours.value(binding);
    value.colour = QColor::fromRgb(colour.rgb);
    value.mapped = colour.mapped;
    return value;
}
