#pragma once

#include <QString>

class FolderHandle;

// An exclusive lock that serialises read-change-write cycles on one profile file across
// processes: flock() on the side file "<file>.lock", which is created when missing and left in
// place. The kernel drops the lock when its holder ends, also when it is killed, so a crash never
// leaves a stale lock behind.
//
// The lock file is opened without blocking and without following a symbolic link, and used only
// when it is a regular file: a named pipe or a device in its place fails the lock instead of
// hanging the program, and a link there cannot make the program create or open another file.
// The lock file lies in the folder that the caller holds open (FolderHandle) for the whole save,
// and is opened relative to it. Root uses no lock file, not even an existing one, in a folder
// where it would create none (ParentDirectory::creationRefusal(): another user's, or one that
// others may write): such a lock file could be anything that user put there.
//
// Everyone who may write the profile file must be able to take its lock: a new lock file gets
// the profile file's permission bits, owner and group (the group alone where the owner cannot be
// given), and a lock file of this user's gets those bits again when it lacks them.
class ProfileLock
{
public:
    // Short enough that the program never seems to hang while another process holds the lock,
    // long enough for that process to finish a save of its own.
    static constexpr int defaultWaitMs = 2000;

    // Waits up to timeoutMs for the lock on the file fileName of the folder.
    ProfileLock(const FolderHandle &folder, const QString &fileName, int timeoutMs = defaultWaitMs);
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    bool isLocked() const { return m_locked; }
    QString lockPath() const { return m_lockPath; }
    // Why the lock could not be had, as a German sentence; empty when it is held.
    QString failure() const { return m_failure; }

private:
    bool open(const FolderHandle &folder, const QString &fileName);

    QString m_lockPath;
    QString m_failure;
    int m_fd = -1;
    bool m_locked = false;
};
