#pragma once

#include <QString>

// Holds the lock that IniFile takes on the scheme file at path, as another process would.
class HeldSchemeLock
{
public:
    explicit HeldSchemeLock(const QString &path);
    ~HeldSchemeLock();
    HeldSchemeLock(const HeldSchemeLock &) = delete;
    HeldSchemeLock &operator=(const HeldSchemeLock &) = delete;

    bool isHeld() const { return m_fd >= 0; }
    void release();

private:
    int m_fd = -1;
};
