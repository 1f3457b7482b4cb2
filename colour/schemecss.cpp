/*
 * Writes colour codes as a CSS :root block of custom properties, one per line; code and name are
 * paired by index, so both arrays must keep the same order.
 */
#include "colour/schemecss.h"

QString SchemeCss::fromCodes(const std::array<QString, 6> &codes)
{
    static const char *const names[6] = {
        "oben-hintergrund", "oben-schrift",      "mitte-hintergrund",
        "mitte-schrift",    "unten-hintergrund", "unten-schrift",
    };
    QString css = QStringLiteral("/* Farbschema */\n:root {\n");
    for (size_t i = 0; i < codes.size(); ++i) {
        css += QStringLiteral("  --") + QLatin1String(names[i]) + QStringLiteral(": ") + codes[i]
            + QStringLiteral(";\n");
    }
    css += QStringLiteral("}\n");
    return css;
}
