#pragma once

#include <QString>

// What went wrong in the scheme layer, handed back as a value rather than thrown: what kind of
// failure it is, the text the user is shown and, for a change of a file, why it failed as a
// German sentence for a second line (empty when there is nothing to add). A default-constructed
// SchemeError means that nothing went wrong; like std::error_code it converts to true when
// something did.
class SchemeError
{
public:
    enum class Kind {
        // Nothing went wrong.
        None,
        // A file could not be read or changed.
        File,
        // The scheme asked for is no longer in the file: another program removed it.
        Vanished,
        // A stored code of the scheme is missing or names no colour.
        InvalidValue,
        // The name cannot be saved.
        InvalidName,
    };

    SchemeError() = default;
    SchemeError(Kind kind, const QString &message, const QString &reason = QString())
        : m_kind(kind)
        , m_message(message)
        , m_reason(reason)
    {
    }

    explicit operator bool() const noexcept { return m_kind != Kind::None; }
    Kind kind() const noexcept { return m_kind; }
    const QString &message() const noexcept { return m_message; }
    const QString &reason() const noexcept { return m_reason; }

    // The same failure with message in place of its own: a file knows why it failed, its caller
    // what the user asked for.
    SchemeError withMessage(const QString &message) const;

    // The text the user is shown: the message and, when there is one, the reason on a second
    // line, each with a full stop appended unless it ends in "." or a character below it ("!",
    // a quote, a blank). An empty text when nothing went wrong.
    QString text() const;

private:
    Kind m_kind = Kind::None;
    QString m_message;
    QString m_reason;
};
