/*
 * Implements the POSIX side of atomic_file.h. The temporary file is opened exclusively under a
 * random name and written in a loop that copes with interrupted and short writes. It is then
 * fsynced, closed and renamed over the target, and the folder is synced so the rename itself
 * survives a crash. FileLock takes an exclusive flock on the target, creates the file when it is
 * absent and remembers that it did. Every open here uses O_CLOEXEC.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "settings/atomic_file.h"
#include "settings/file_system.h"

// The POSIX side of saving files: open, fsync, rename and flock.

namespace varnel {

namespace {

namespace fs = std::filesystem;

void SyncFolder(const fs::path& folder)
{
    // An empty folder, from a bare file name, means the current directory; failures are ignored
    // because the rename has already happened.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool file_system::MayWrite(const fs::path& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

Result<TemporaryFile> TemporaryFile::CreateBeside(const fs::path& target, std::optional<fs::perms> mode)
{
    // Example: an existing file with mode 0640 gives 0640, while a new target asks for 0666, which
    // a umask of 022 turns into 0644; the 07777 mask also keeps setuid, setgid and sticky bits.
    const auto bits = static_cast<mode_t>(mode ? static_cast<unsigned>(*mode) & 07777 : 0666);
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path path = target.parent_path() / file_system::TemporaryName();
        // O_EXCL makes an existing name fail with EEXIST instead of opening another program's
        // file.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bits);
        if (fd >= 0) {
            // The umask may have taken bits away; the file gets exactly the target's.
            if (mode && ::fchmod(fd, bits) != 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(path.c_str());
                return Failure{"cannot create a file beside " + target.string() + ": " + file_system::Reason(error)};
            }
            return TemporaryFile(fd, std::move(path));
        }
        // Only a name collision is worth retrying; any other error ends the loop at once.
        if (errno != EEXIST) {
            break;
        }
    }
    // Reached on such an error or after 16 collisions; errno still holds the last open's error.
    return Failure{"cannot create a file beside " + target.string() + ": " + file_system::Reason(errno)};
}

// path_ is empty after a successful Commit, so only an uncommitted temporary file is unlinked.
TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

Result<> TemporaryFile::Write(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd_, text.data() + done, text.size() - done);
        // Interrupted by a signal before writing anything: the same write is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes is reported as EIO so that the loop cannot spin forever.
        if (count <= 0) {
            return Failure{file_system::Reason(count < 0 ? errno : EIO)};
        }
        done += static_cast<std::size_t>(count);
    }
    // The data must reach the disk before the rename makes it the target's content, or a crash
    // could leave the target's name on missing data.
    if (::fsync(fd_) != 0) {
        return Failure{file_system::Reason(errno)};
    }
    return {};
}

Result<> TemporaryFile::Commit(const fs::path& target)
{
    // fd_ becomes -1 before the check so the destructor never closes it again; after a failed
    // close path_ is still set, so the file is removed.
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0) {
        return Failure{file_system::Reason(errno)};
    }
    // Because the temporary file sits in the target's folder, the rename stays on one file system
    // and replaces the target in one step.
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        return Failure{file_system::Reason(errno)};
    }
    // Cleared only once the rename succeeded, since the name now belongs to the target and must
    // not be unlinked.
    path_.clear();
    SyncFolder(target.parent_path());
    return {};
}

Result<FileLock> FileLock::Lock(const fs::path& target)
{
    // Another program may replace the file while this one waits for the
    // lock: then the lock is on a file that is no longer there, and it is
    // taken again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool made = false;
        int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            // Creating exclusively means that of two processes racing on a missing file, only one
            // records it as made; the other gets EEXIST and retries with the plain open.
            fd = ::open(target.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            made = fd >= 0;
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0) {
            return Failure{"cannot open " + target.string() + ": " + file_system::Reason(errno)};
        }
        // Waits until no other holder has the lock.
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            return Failure{"cannot lock " + target.string() + ": " + file_system::Reason(error)};
        }
        struct stat locked {};
        struct stat current {};
        // Compares the locked descriptor's device and inode with what the path names now; if a
        // save renamed a new file into place while this one waited, they differ and the lock is
        // taken again on the new file.
        if (::fstat(fd, &locked) == 0 && ::stat(target.c_str(), &current) == 0 && locked.st_dev == current.st_dev &&
            locked.st_ino == current.st_ino) {
            return FileLock(fd, made, target);
        }
        ::close(fd);
    }
    return Failure{"cannot lock " + target.string() + ": it keeps being replaced"};
}

// Closing the descriptor is what releases the flock.
FileLock::~FileLock()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Removes only a file this lock created, and only once.
void FileLock::RemoveIfMade()
{
    if (made_) {
        ::unlink(path_.c_str());
        made_ = false;
    }
}

}  // namespace varnel
