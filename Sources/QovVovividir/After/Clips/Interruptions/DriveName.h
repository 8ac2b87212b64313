#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The name of the drive a recording lies on, for telling the operator where it is. Reads the
// system's mounts, so a view asks once for each file it shows, never while it draws. Any
// thread.
namespace QovVovividir::DriveName {

// The folders the system mounts drives under: "/media", "/run/media" and "/mnt".
const std::vector<std::filesystem::path>& drivePlaces();

// For a file under one of `places`: the label of the file system holding it, else the last
// name of the folder that file system is mounted on. None for a file anywhere else, on the
// root file system, or whose file system cannot be read.
std::optional<std::string> of(const std::filesystem::path& file,
                              const std::vector<std::filesystem::path>& places = drivePlaces());

}  // namespace QovVovividir::DriveName
