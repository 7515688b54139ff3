#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace varnel {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error)
{
    return std::strerror(error);
}

std::string TemporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 generator(std::random_device{}());
    std::string name = ".vs";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[generator() % (sizeof kLetters - 1)];
    }
    return name + ".tmp";
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Result<fs::path> FollowLinks(const fs::path& path)
{
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error)) {
            if (!target.parent_path().empty() && !fs::is_directory(target.parent_path(), error)) {
                if (target == path) {
                    return Failure{"cannot save " + path.string() + ": its folder does not exist"};
                }
                return Failure{"cannot save " + path.string() + ": it links to " + target.string() +
                               ", in a folder that does not exist"};
            }
            return target;
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            return Failure{"cannot follow the link " + target.string() + ": " + error.message()};
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Failure{"cannot save " + path.string() + ": its links go round in a circle"};
}

Result<TemporaryFile> TemporaryFile::CreateBeside(const fs::path& target, std::optional<fs::perms> mode)
{
    const auto bits = static_cast<mode_t>(mode ? static_cast<unsigned>(*mode) & 07777 : 0666);
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path path = target.parent_path() / TemporaryName();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bits);
        if (fd >= 0) {
            // The umask may have taken bits away; the file gets exactly the target's.
            if (mode && ::fchmod(fd, bits) != 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(path.c_str());
                return Failure{"cannot create a file beside " + target.string() + ": " + Reason(error)};
            }
            return TemporaryFile(fd, std::move(path));
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return Failure{"cannot create a file beside " + target.string() + ": " + Reason(errno)};
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {}))
{
}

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
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return Failure{Reason(count < 0 ? errno : EIO)};
        }
        done += static_cast<std::size_t>(count);
    }
    if (::fsync(fd_) != 0) {
        return Failure{Reason(errno)};
    }
    return {};
}

Result<> TemporaryFile::Commit(const fs::path& target)
{
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0) {
        return Failure{Reason(errno)};
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        return Failure{Reason(errno)};
    }
    path_.clear();
    SyncFolder(target.parent_path());
    return {};
}

Result<> ReplaceFile(const fs::path& path, const std::string& text)
{
    const Result<fs::path> followed = FollowLinks(path);
    if (!followed) {
        return Failure{followed.Reason()};
    }
    const fs::path& target = *followed;
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    const bool exists = existing.type() != fs::file_type::not_found;
    constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // As the platform's own profile writer does, a file made read-only stays as it is.
    if (exists && ((existing.permissions() & kWritable) == fs::perms::none || ::access(target.c_str(), W_OK) != 0)) {
        return Failure{"cannot save " + target.string() + ": the file is read-only, so it is left as it is"};
    }
    Result<TemporaryFile> temporary =
        TemporaryFile::CreateBeside(target, exists ? std::optional(existing.permissions()) : std::nullopt);
    if (!temporary) {
        return Failure{temporary.Reason()};
    }
    if (const Result<> written = temporary->Write(text); !written) {
        return Failure{"cannot write " + target.string() + ": " + written.Reason()};
    }
    if (const Result<> committed = temporary->Commit(target); !committed) {
        return Failure{"cannot replace " + target.string() + ": " + committed.Reason()};
    }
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
            fd = ::open(target.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            made = fd >= 0;
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0) {
            return Failure{"cannot open " + target.string() + ": " + Reason(errno)};
        }
        if (::flock(fd, LOCK_EX) != 0) {
            const int error = errno;
            ::close(fd);
            return Failure{"cannot lock " + target.string() + ": " + Reason(error)};
        }
        struct stat locked {};
        struct stat current {};
        if (::fstat(fd, &locked) == 0 && ::stat(target.c_str(), &current) == 0 && locked.st_dev == current.st_dev &&
            locked.st_ino == current.st_ino) {
            return FileLock(fd, made, target);
        }
        ::close(fd);
    }
    return Failure{"cannot lock " + target.string() + ": it keeps being replaced"};
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), made_(std::exchange(other.made_, false)), path_(std::move(other.path_))
{
}

FileLock::~FileLock()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FileLock::RemoveIfMade()
{
    if (made_) {
        ::unlink(path_.c_str());
        made_ = false;
    }
}

}  // namespace varnel
