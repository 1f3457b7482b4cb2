#pragma once

#include "colour/apperror.h"

// The scheme file could not be written: "Unable to write to <full path>", and why, as a German
// sentence for a second line (empty when there is nothing to add).
class IniFileError : public AppError
{
public:
    explicit IniFileError(const QString &message, const QString &reason = QString())
        : AppError(message)
        , m_reason(reason)
    {
    }

    const QString &reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};
