#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "link/result.h"

namespace varnel {

// Replacing a small file so that nothing is ever lost: the way well-kept
// libraries save (write beside, sync, rename, sync the folder), with an
// advisory lock for programs that update one file at once.

// Where writing `path` lands: symbolic links followed, link by link, so that
// a link stays a link. A failure names the target when its folder does not
// exist.
Result<std::filesystem::path> FollowLinks(const std::filesystem::path& path);

// A new file beside a target, under a short random name (so that a target
// with a name of the longest length still has room for it), made with its
// final permissions from the start: exactly `mode`, or for a new target what
// the umask leaves of read and write for all. Removed again unless Commit()
// renamed it into the target's place.
class TemporaryFile {
public:
    static Result<TemporaryFile> CreateBeside(const std::filesystem::path& target,
                                              std::optional<std::filesystem::perms> mode);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile();

    const std::filesystem::path& Path() const { return path_; }
    // Writes all of `text` and syncs it to the disk.
    Result<> Write(const std::string& text);
    // Closes the file and renames it over `target`, then syncs the folder.
    Result<> Commit(const std::filesystem::path& target);

private:
    TemporaryFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

    int fd_ = -1;
    std::filesystem::path path_;
};

// Replaces the file `path` leads to with `text` atomically, keeping its
// permissions; a read-only file is refused. On failure the old file stays.
Result<> ReplaceFile(const std::filesystem::path& path, const std::string& text);

// An advisory lock on a file, held while it lives. Locking a file that does
// not exist makes it, empty; RemoveIfMade() takes it away again when what
// the lock was for failed.
class FileLock {
public:
    static Result<FileLock> Lock(const std::filesystem::path& target);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    ~FileLock();

    void RemoveIfMade();

private:
    FileLock(int fd, bool made, std::filesystem::path path) : fd_(fd), made_(made), path_(std::move(path)) {}

    int fd_ = -1;
    bool made_ = false;
    std::filesystem::path path_;
};

}  // namespace varnel
