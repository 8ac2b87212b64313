#include "Studio/Session/DateWriting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Support/ScopedVariables.h"

namespace {

using Studio::DateWriting;

// The person's locale for times comes from the environment as the C library's time category
// takes it: LC_ALL before LC_TIME before LANG, without the encoding and modifier.
TEST(DateWriting, ThePersonsLocaleIsTheTimeCategorysOwn) {
  const struct {
    std::optional<std::string> all;
    std::optional<std::string> time;
    std::optional<std::string> lang;
    std::string locale;
  } cases[] = {
      {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", "de_DE"},
      {"", "en_GB.UTF-8@euro", "de_DE.UTF-8", "en_GB"},
      {std::nullopt, std::nullopt, "de_DE.UTF-8", "de_DE"},
      {std::nullopt, std::nullopt, "C.UTF-8", "en_US_POSIX"},
      {std::nullopt, std::nullopt, std::nullopt, "en_US_POSIX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const TestSupport::ScopedVariables variables({{"LC_ALL", c.all},
                                                  {"LC_TIME", c.time},
                                                  {"LANG", c.lang},
                                                  {"TZ", std::string("America/Chicago")}});
    const DateWriting writing = DateWriting::user();
    EXPECT_EQ(writing.locale, c.locale);
    EXPECT_EQ(writing.zone, "America/Chicago") << "the zone the calendar is made in too";
  }
}

}  // namespace
