#pragma once

#include <QString>

// An exclusive lock that serialises read-change-write cycles on one profile file across
// processes: flock() on the side file "<file>.lock", which is created when missing and left in
// place. The kernel drops the lock when its holder ends, also when it is killed, so a crash never
// leaves a stale lock behind.
class ProfileLock
{
public:
    // Waits up to timeoutMs for the lock.
    explicit ProfileLock(const QString &filePath, int timeoutMs = 10000);
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    bool isLocked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};
