#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "link/windows_error.h"
#include "settings/atomic_file.h"
#include "settings/file_system.h"

// The Windows side of saving files: the C runtime's descriptors for writing,
// MoveFileEx with write-through for the replace, and LockFileEx for the lock.
// A new file gets the folder's permissions; Windows keeps no mode bits but
// the read-only attribute, which ReplaceFile already honours.

namespace varnel {

namespace {

namespace fs = std::filesystem;

// The volume and file index, which tell whether two handles are one file.
bool SameFile(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) != 0 && GetFileInformationByHandle(b, &second) != 0 &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Opens `path` for the lock, sharing everything, so that the file can still
// be replaced while it is locked.
HANDLE OpenForLock(const fs::path& path, DWORD disposition)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool file_system::MayWrite(const fs::path& path)
{
    return _waccess(path.c_str(), 2) == 0;
}

Result<TemporaryFile> TemporaryFile::CreateBeside(const fs::path& target, std::optional<fs::perms> /*mode*/)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        fs::path path = target.parent_path() / file_system::TemporaryName();
        int fd = -1;
        error = _wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO,
                          _S_IREAD | _S_IWRITE);
        if (error == 0) {
            return TemporaryFile(fd, std::move(path));
        }
    }
    return Failure{"cannot create a file beside " + target.string() + ": " + file_system::Reason(error)};
}

TemporaryFile::~TemporaryFile()
{
    if (fd_ >= 0) {
        _close(fd_);
    }
    if (!path_.empty()) {
        _wunlink(path_.c_str());
    }
}

Result<> TemporaryFile::Write(const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t chunk = std::min<std::size_t>(text.size() - done, 1U << 30);
        const int count = _write(fd_, text.data() + done, static_cast<unsigned>(chunk));
        if (count <= 0) {
            return Failure{file_system::Reason(count < 0 ? errno : EIO)};
        }
        done += static_cast<std::size_t>(count);
    }
    if (_commit(fd_) != 0) {
        return Failure{file_system::Reason(errno)};
    }
    return {};
}

Result<> TemporaryFile::Commit(const fs::path& target)
{
    if (_close(std::exchange(fd_, -1)) != 0) {
        return Failure{file_system::Reason(errno)};
    }
    // ReplaceFile puts the new file in the old one's place even while the
    // old one is open (under the lock, shared for deletion), and keeps the
    // old one's attributes and permissions; a target that is not there yet
    // is simply moved into place.
    std::error_code ignored;
    // A folder in the file's place is not replaced (ReplaceFile would).
    if (fs::is_directory(target, ignored)) {
        return Failure{file_system::Reason(EISDIR)};
    }
    const fs::path replacement = fs::absolute(path_, ignored);
    const fs::path replaced = fs::absolute(target, ignored);
    const bool done = ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                   nullptr, nullptr) != 0 ||
                      (GetLastError() == ERROR_FILE_NOT_FOUND &&
                       MoveFileExW(replacement.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH) != 0);
    if (!done) {
        return Failure{WindowsErrorText(GetLastError())};
    }
    path_.clear();
    return {};
}

Result<FileLock> FileLock::Lock(const fs::path& target)
{
    // Another program may replace the file while this one waits for the
    // lock: then the lock is on a file that is no longer there, and it is
    // taken again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool made = false;
        HANDLE file = OpenForLock(target, OPEN_EXISTING);
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
            file = OpenForLock(target, CREATE_NEW);
            made = file != INVALID_HANDLE_VALUE;
            if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
        }
        if (file == INVALID_HANDLE_VALUE) {
            return Failure{"cannot open " + target.string() + ": " + WindowsErrorText(GetLastError())};
        }
        OVERLAPPED whole{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return Failure{"cannot lock " + target.string() + ": " + WindowsErrorText(error)};
        }
        const HANDLE current = OpenForLock(target, OPEN_EXISTING);
        const bool stillThere = current != INVALID_HANDLE_VALUE && SameFile(file, current);
        if (current != INVALID_HANDLE_VALUE) {
            CloseHandle(current);
        }
        if (stillThere) {
            const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY);
            if (fd >= 0) {
                return FileLock(fd, made, target);
            }
        }
        CloseHandle(file);
    }
    return Failure{"cannot lock " + target.string() + ": it keeps being replaced"};
}

FileLock::~FileLock()
{
    if (fd_ >= 0) {
        _close(fd_);
    }
}

void FileLock::RemoveIfMade()
{
    if (made_) {
        _wunlink(path_.c_str());
        made_ = false;
    }
}

}  // namespace varnel
