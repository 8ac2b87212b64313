/*
 * Checks how the download and version folders follow from the environment, one set of variables at
 * a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Update/UpdateInstall.h"
#include "Support/ScopedVariables.h"

namespace {

TEST(UpdateFolders, LieUnderTheAbsoluteVariablesElseUnderTheHomeFolder) {
  struct Case {
    std::optional<std::string> cache;
    std::optional<std::string> data;
    std::filesystem::path downloads;
    std::filesystem::path versions;
  };
  // "cache" and "data/" are relative, so they count as unset and the home folder is used, as the
  // XDG base directory rules ask.
  for (const Case& each : std::vector<Case>{
           {std::nullopt, std::nullopt, "/home/anne/.cache/Tessary/Updates",
            "/home/anne/.local/share/Tessary/Versions"},
           {"cache", "data/", "/home/anne/.cache/Tessary/Updates",
            "/home/anne/.local/share/Tessary/Versions"},
           {"/var/cache/anne", "/srv/anne", "/var/cache/anne/Tessary/Updates",
            "/srv/anne/Tessary/Versions"},
       }) {
    SCOPED_TRACE(each.cache.value_or("(unset)"));
    // Must be a named object: a temporary would be gone before ofThisUser reads the variables.
    const TestSupport::ScopedVariables variables(
        {{"HOME", "/home/anne"}, {"XDG_CACHE_HOME", each.cache}, {"XDG_DATA_HOME", each.data}});
    const Platform::UpdateFolders folders = Platform::UpdateFolders::ofThisUser();
    EXPECT_EQ(folders.downloads, each.downloads);
    EXPECT_EQ(folders.versions, each.versions);
  }
}

}  // namespace
