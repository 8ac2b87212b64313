/*
 * Checks how AppVersion turns build information into a version number and a display line, first
 * over a table of inputs and then for the running app. Each table row is built with the same
 * fallback name, and its information is printed when an expectation fails, which tells the rows
 * apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SupportKit/AppVersion.h"

namespace {

using StreamBase::Json;
using SupportKit::AppVersion;

TEST(AppVersion, ReadsTrimmedTextsFromTheBuildInformation) {
  struct Case {
    AppVersion::Info info;
    std::string number;
    std::string line;
  };
  // A build counts only beside a version: "1.4" with "27" gives "1.4 (27)", while "27" alone gives
  // "development". A number in place of a text is treated as missing, and trimming covers Unicode
  // spaces such as U+3000 too. The fallback name is used as given, so its leading space stays in
  // the line.
  const std::vector<Case> cases = {
      {{{"CFBundleName", "Tessary"},
        {"CFBundleShortVersionString", "1.4"},
        {"CFBundleVersion", "27"}},
       "1.4 (27)",
       "Tessary 1.4 (27)"},
      {{{"CFBundleName", "Tessary"}, {"CFBundleShortVersionString", "1.4"}}, "1.4", "Tessary 1.4"},
      {{{"CFBundleName", "Tessary"}, {"CFBundleVersion", "27"}},
       "development",
       "Tessary development"},
      {{{"CFBundleName", "Tessary"}, {"CFBundleShortVersionString", "  "}},
       "development",
       "Tessary development"},
      {{{"CFBundleName", "Tessary"}, {"CFBundleShortVersionString", Json(2.0)}},
       "development",
       "Tessary development"},
      {{{"CFBundleName", " Tessary\n"}, {"CFBundleShortVersionString", "2.0\n"}},
       "2.0",
       "Tessary 2.0"},
      {{{"CFBundleName", "\u3000Tessary\u2028"}, {"CFBundleShortVersionString", "\t3.1\u00a0"}},
       "3.1",
       "Tessary 3.1"},
      {{{"CFBundleName", ""}, {"CFBundleShortVersionString", "1.0"}}, "1.0", " tessary-app 1.0"},
      {{{"CFBundleName", Json(7)}}, "development", " tessary-app development"},
      {{}, "development", " tessary-app development"},
  };
  for (const Case& each : cases) {
    const AppVersion version(each.info, " tessary-app");
    EXPECT_EQ(version.number(), each.number) << Json(each.info).dump();
    EXPECT_EQ(version.line(), each.line) << Json(each.info).dump();
  }
  const AppVersion empty({}, "tessary");
  // A blank build must equal an absent one, not be kept as an empty text.
  EXPECT_EQ(empty, (AppVersion({{"CFBundleVersion", " "}}, "tessary")));
  EXPECT_FALSE(empty.version.has_value());
  EXPECT_FALSE(empty.build.has_value());
}

TEST(AppVersion, TheRunningAppIsThisBuild) {
  const AppVersion& running = AppVersion::running();
  // Comparing addresses shows that both calls return the same object, not equal copies.
  EXPECT_EQ(&running, &AppVersion::running());
  EXPECT_EQ(running, AppVersion(SupportKit::buildInfo(), "unused"));
  EXPECT_EQ(running.name, "Tessary");
}

}  // namespace
