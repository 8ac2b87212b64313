#pragma once

#include <filesystem>

#include "Platform/Time/Date.h"

// The recorded service the clip pages send from, as a church's recorder leaves it: a part of
// 3:30 written by the recorder's own writer, at a rate that makes three minutes of it about ten
// mebibytes, and its service log putting "Sermon" on Live from 0:06 to 3:16 (a sermon is
// suggested only when it lasts three minutes or more). The part is made once a program; each
// test gets copies of its own.
namespace ClipPagesEndToEndTests::ClipPagesRecording {

inline const Platform::Date started = Platform::Date::fromUnixSeconds(1'766'831'400);
inline constexpr double seconds = 210;
inline constexpr double sermonFrom = 6;
inline constexpr double sermonTo = 196;

// Puts the part, under the name the recorder gives it, in `recordings`, and its log in `logs`.
void placeIn(const std::filesystem::path& recordings, const std::filesystem::path& logs);

}  // namespace ClipPagesEndToEndTests::ClipPagesRecording
