#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "Pellora/SentSermon.h"
#include "Platform/Time/Date.h"

// How the recordings page words one recorded service and the sermons sent from it. Plain
// functions, any thread.
namespace QovVovividir::ServiceWords {

// The day and the time of `date`: "Sunday, March 10 · 10:30 AM".
std::string when(Platform::Date date);

// The service's length without seconds and, for two or more parts, how many: "46 minutes, in
// 2 parts".
std::string length(double seconds, std::size_t parts);

// Where the recordings are: "On this computer, in " and the folder's last two path components,
// "Videos › Tessary" ("/ › Tessary" for a folder right under the root).
std::string folder(const std::filesystem::path& recordings);

// When the sermon was sent and, when the stretch sent is known, which: "Sunday, March 10 at
// 1:15 PM · the sermon from 12:00 to 57:30 (46 minutes)". A stretch that ends before it starts,
// or is not a number, counts as unknown.
std::string sent(const Pellora::SentSermon& sermon);

// What the clip service has made of the sermon.
std::string status(Pellora::SentSermon::Status status);

}  // namespace QovVovividir::ServiceWords
