#pragma once

#include <QString>

// Path of a file in the test fixtures directory.
QString fixturePath(const QString &relative);
