#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

// What helper_schemewriter saves, so that tests can check it.
namespace SchemeWriterValues {

inline const std::array<QLatin1String, 6> keys = {
    QLatin1String("H1"), QLatin1String("S1"), QLatin1String("H2"),
    QLatin1String("S2"), QLatin1String("H3"), QLatin1String("S3"),
};

// The value stored under keys[key] of the scheme with number i.
inline QString value(int i, int key)
{
    return QStringLiteral("#%1").arg((i * 6 + key) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace SchemeWriterValues
