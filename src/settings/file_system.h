#pragma once

#include <filesystem>
#include <string>

// What the portable part of saving files needs from the platform's part.
namespace varnel::file_system {

// A short random file name for a temporary file beside a target.
std::string TemporaryName();

// The C library's words for an errno value.
std::string Reason(int error);

// Whether this process may write the file at `path`.
bool MayWrite(const std::filesystem::path& path);

}  // namespace varnel::file_system
