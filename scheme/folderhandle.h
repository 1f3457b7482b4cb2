#pragma once

#include <QString>

#include <functional>

struct stat;

// A folder held open, for making and replacing files in it. The path is walked from "/" one name
// at a time (openat() with O_NOFOLLOW), a symbolic link on the way is followed only as
// SymlinkPolicy allows, and whatever is checked and made through the handle (fstat(), openat(),
// mkdirat(), renameat()) concerns the folder found then. Another user who renames the folder or
// swaps a link into its place afterwards changes nothing: there is no path left to look up again.
class FolderHandle
{
public:
    enum class Missing {
        Fail,
        // Makes the missing folders, each with mode 0700 and only inside a folder of this
        // user's own; none inside the target of a link.
        Create
    };

    explicit FolderHandle(const QString &path, Missing missing = Missing::Fail);
    // The folder that relativePath leads to from base (or from "/" when it is absolute), walked
    // the same way; for the target of a link that lies in base.
    FolderHandle(const FolderHandle &base, const QString &relativePath);
    ~FolderHandle();
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // An O_PATH descriptor: for the *at() calls, fstat() and fchown(); not for reading.
    int fd() const { return m_fd; }
    // The path as given, made absolute, for messages.
    QString path() const { return m_path; }
    // Why the folder could not be opened, as a German sentence; empty when it is open.
    QString failure() const { return m_failure; }
    // The system's error number of the failure (ENOENT for a missing folder, ENOTDIR for a file
    // on the way); 0 when it is open or a link on the way was not followed.
    int error() const { return m_error; }
    bool stat(struct stat &info) const;
    // Makes renames in the folder durable; a failure is not reported (the files themselves are
    // synced before they are renamed).
    void sync() const;

    // For the tests: called with the path each time a handle has opened its folder, before the
    // caller checks or uses it.
    using OpenedHook = std::function<void(const QString &path)>;
    static void setOpenedHook(OpenedHook hook);

private:
    QString m_path;
    QString m_failure;
    int m_error = 0;
    int m_fd = -1;
};
