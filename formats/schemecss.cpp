/*
 * Writes six colour codes as custom properties in one :root rule, pairing code and name by
 * position.
 */
#include "formats/schemecss.h"

namespace {
// Reordering these names would give each code to another part.
const char *const propertyNames[6] = {
    "--oben-hintergrund", "--oben-schrift",      "--mitte-hintergrund",
    "--mitte-schrift",    "--unten-hintergrund", "--unten-schrift",
};
} // namespace

QString SchemeCss::fromCodes(const std::array<QString, 6> &codes)
{
    QString css = QStringLiteral("/* Farbschema */\n:root {\n");
    for (size_t i = 0; i < codes.size(); ++i) {
        css += QStringLiteral("  ") + QLatin1String(propertyNames[i]) + QStringLiteral(": ")
            + codes[i] + QStringLiteral(";\n");
    }
    css += QStringLiteral("}\n");
    return css;
}

QString SchemeCss::propertyName(int index)
{
    // The index is not checked: callers pass 0 to 5.
    return QLatin1String(propertyNames[index]);
}
