#pragma once

#include <QString>

// What went wrong in the scheme layer, handed back as a value rather than thrown: the text the
// user is shown and, for a change of the file, why it failed as a German sentence for a second
// line (empty when there is nothing to add). A default-constructed SchemeError means that nothing
// went wrong; like std::error_code it converts to true when something did.
class SchemeError
{
public:
    SchemeError() = default;
    explicit SchemeError(const QString &message, const QString &reason = QString())
        : m_message(message)
        , m_reason(reason)
        , m_failed(true)
    {
    }

    explicit operator bool() const noexcept { return m_failed; }
    const QString &message() const noexcept { return m_message; }
    const QString &reason() const noexcept { return m_reason; }

private:
    QString m_message;
    QString m_reason;
    bool m_failed = false;
};
