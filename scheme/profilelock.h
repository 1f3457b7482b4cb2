#pragma once

#include <QString>

// An exclusive lock that serialises read-change-write cycles on one profile file across
// processes: flock() on the side file "<file>.lock", which is created when missing and left in
// place. The kernel drops the lock when its holder ends, also when it is killed, so a crash never
// leaves a stale lock behind.
//
// The lock file is opened without blocking and used only when it is a regular file, so a named
// pipe or a device in its place fails the lock instead of hanging the program.
class ProfileLock
{
public:
    // Short enough that the program never seems to hang while another process holds the lock,
    // long enough for that process to finish a save of its own.
    static constexpr int defaultWaitMs = 2000;

    // Waits up to timeoutMs for the lock.
    explicit ProfileLock(const QString &filePath, int timeoutMs = defaultWaitMs);
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    bool isLocked() const { return m_locked; }
    QString lockPath() const { return m_lockPath; }
    // Why the lock could not be had; empty when it is held.
    QString failure() const { return m_failure; }

private:
    QString m_lockPath;
    QString m_failure;
    int m_fd = -1;
    bool m_locked = false;
};
