#pragma once

#include "scheme/schemeerror.h"

#include <QtGlobal>

#include <optional>
#include <utility>

// What a call of the scheme layer that can fail hands back: its value, or the SchemeError that
// says why there is none. Made from either, so a function returns the one it has.
template<typename T> class SchemeResult
{
public:
    SchemeResult(T value)
        : m_value(std::move(value))
    {
    }
    // error must be a failure: a result without a value says why.
    SchemeResult(SchemeError error)
        : m_error(std::move(error))
    {
        Q_ASSERT(m_error);
    }

    bool isValid() const noexcept { return m_value.has_value(); }
    // Only for a valid result.
    const T &value() const &
    {
        Q_ASSERT(isValid());
        return *m_value;
    }
    T &&value() &&
    {
        Q_ASSERT(isValid());
        return std::move(*m_value);
    }
    // No error (false) for a valid result.
    const SchemeError &error() const noexcept { return m_error; }

private:
    std::optional<T> m_value;
    SchemeError m_error;
};
