#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Time/Date.h"

// Files as a service leaves them behind, made in a test's folder.
namespace AfterFiles {

// The zone the recording names of these tests are read in; its clocks change in March and
// November.
inline const std::string newYork = "America/New_York";

inline Platform::Date unix(double seconds) { return Platform::Date::fromUnixSeconds(seconds); }

inline void write(const std::filesystem::path& file, const std::string& bytes = {}) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << file;
}

}  // namespace AfterFiles

#include "SupportKit/ServiceLog.h"

namespace AfterFiles {

// 2024-03-10 10:30:00 UTC.
inline const Platform::Date tenThirty = Platform::Date::fromUnixSeconds(1'710'066'600);

// A line as the service log writes it, without its line feed.
inline std::string line(SupportKit::ServiceLog::Kind kind, double secondsAfterTenThirty,
                        const StreamBase::Json& value) {
  std::string text =
      SupportKit::ServiceLog::line(kind, tenThirty.advanced(secondsAfterTenThirty), value).value();
  text.pop_back();
  return text;
}

}  // namespace AfterFiles
