/*
 * Saves text over a file without ever leaving a partial one. FollowLinks finds the file a write
 * really lands on, and ReplaceFile refuses a read-only target. ReplaceFile then has a
 * TemporaryFile created beside the target with the target's permissions, writes it, and commits it
 * by rename. The platform helpers TemporaryName and Reason supply the temporary name and the error
 * wording. The move constructors hand over the descriptor and path, so only one object ever closes
 * or removes them.
 */
#include "settings/atomic_file.h"

#include <cstring>
#include <random>
#include <utility>

#include "settings/file_system.h"

namespace varnel {

namespace fs = std::filesystem;

namespace file_system {

// Gives ".vs", six characters drawn from 36 letters and digits, then ".tmp": always thirteen
// characters, such as ".vsa3k9z0.tmp", whatever the target is called.
std::string TemporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 generator(std::random_device{}());
    std::string name = ".vs";
    for (int i = 0; i < 6; ++i) {
        // sizeof counts the array's trailing NUL, hence the minus one: indexes run from 0 to 35.
        name += kLetters[generator() % (sizeof kLetters - 1)];
    }
    return name + ".tmp";
}

std::string Reason(int error)
{
    return std::strerror(error);
}

}  // namespace file_system

// The moved-from object is left with -1 and an empty path, which its destructor reads as nothing
// to close and nothing to remove.
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {}))
{
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), made_(std::exchange(other.made_, false)), path_(std::move(other.path_))
{
}

// A relative link is resolved against the folder holding the link itself, not against the current
// folder.
Result<fs::path> FollowLinks(const fs::path& path)
{
    fs::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        // is_symlink looks at the link itself, so a link whose target is missing is still
        // followed, and that missing file is what gets written.
        if (!fs::is_symlink(target, error)) {
            // Only the folder must exist, since the file may be new; an empty parent path means
            // the current folder and is not checked.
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
        // Example: "/etc/app/x.ini" linking to "../y.ini" continues the walk with
        // "/etc/app/../y.ini".
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // Reached after 40 links in a row, which is also how a loop of links ends.
    return Failure{"cannot save " + path.string() + ": its links go round in a circle"};
}

Result<> ReplaceFile(const fs::path& path, const std::string& text)
{
    const Result<fs::path> followed = FollowLinks(path);
    if (!followed) {
        return Failure{followed.Reason()};
    }
    const fs::path& target = *followed;
    std::error_code error;
    // A target that is not found is a new file; any other status counts as an existing file whose
    // permissions are kept.
    const fs::file_status existing = fs::status(target, error);
    const bool exists = existing.type() != fs::file_type::not_found;
    constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // As the platform's own profile writer does, a file made read-only stays as it is.
    if (exists && ((existing.permissions() & kWritable) == fs::perms::none || !file_system::MayWrite(target))) {
        return Failure{"cannot save " + target.string() + ": the file is read-only, so it is left as it is"};
    }
    Result<TemporaryFile> temporary =
        TemporaryFile::CreateBeside(target, exists ? std::optional(existing.permissions()) : std::nullopt);
    if (!temporary) {
        return Failure{temporary.Reason()};
    }
    // On any failure from here on, the TemporaryFile's destructor closes and removes the temporary
    // file, so the target is untouched.
    if (const Result<> written = temporary->Write(text); !written) {
        return Failure{"cannot write " + target.string() + ": " + written.Reason()};
    }
    if (const Result<> committed = temporary->Commit(target); !committed) {
        return Failure{"cannot replace " + target.string() + ": " + committed.Reason()};
    }
    return {};
}

}  // namespace varnel
