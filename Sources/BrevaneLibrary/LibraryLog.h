#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Log/Logger.h"

namespace BrevaneLibrary {

// What went wrong with the library's web requests and answers, at error level. Every message
// passes the app's redaction; nothing logged holds a token, a header or a body.
namespace LibraryLog {

inline constexpr std::string_view subsystem = "com.brevane.stream";
inline constexpr std::string_view category = "library";

const Platform::Logger& logger();

// "<what> failed: status <status or none>, code <code or none>".
void failure(std::string_view what, std::optional<int> status,
             std::optional<std::string_view> code);

// "<what> answer unreadable: <describe(error)>".
void unreadable(std::string_view what, const std::exception& error);

// The short description of why an answer could not be decoded: "missing packs.[0].slug",
// "not String at packs.[0].slug", "null at decks.[2].title", "unreadable at version", or
// "not JSON" for an error that is no decoding error.
std::string describe(const std::exception& error);

}  // namespace LibraryLog

}  // namespace BrevaneLibrary
