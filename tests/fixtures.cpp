/*
 * Puts the directory compiled in as TINTVANE_FIXTURE_DIR before a relative path.
 */
#include "fixtures.h"

QString fixturePath(const QString &relative)
{
    return QStringLiteral(TINTVANE_FIXTURE_DIR "/") + relative;
}
