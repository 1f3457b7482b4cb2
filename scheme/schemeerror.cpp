#include "scheme/schemeerror.h"

namespace {
// The same rule as the general error display's, which so adds nothing to the text.
QString withFullStop(const QString &sentence)
{
    if (sentence.isEmpty() || sentence.back() <= QLatin1Char('.'))
        return sentence;
    return sentence + QLatin1Char('.');
}
} // namespace

SchemeError SchemeError::withMessage(const QString &message) const
{
    return SchemeError(m_kind, message, m_reason);
}

QString SchemeError::text() const
{
    if (m_reason.isEmpty())
        return withFullStop(m_message);
    return withFullStop(m_message) + u'\n' + withFullStop(m_reason);
}
