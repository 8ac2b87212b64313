#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/UserFolders.h"
#include "Support/ScopedVariables.h"

namespace {

TEST(UserFolders, ConfigDirsKeepTheAbsoluteEntriesInOrder) {
  std::optional<std::string> old;
  if (const char* value = std::getenv("XDG_CONFIG_DIRS")) old = value;
  struct Case {
    std::optional<std::string> variable;
    std::vector<std::filesystem::path> folders;
  };
  for (const Case& each : std::vector<Case>{
           {std::nullopt, {"/etc/xdg"}},
           {"", {"/etc/xdg"}},
           {"relative:also/relative", {"/etc/xdg"}},
           {"/opt/site:/etc/xdg", {"/opt/site", "/etc/xdg"}},
           {"::/a::relative:/b/", {"/a", "/b/"}},
       }) {
    if (each.variable) {
      ::setenv("XDG_CONFIG_DIRS", each.variable->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_DIRS");
    }
    EXPECT_EQ(Platform::configDirs(), each.folders) << each.variable.value_or("(unset)");
  }
  if (old) {
    ::setenv("XDG_CONFIG_DIRS", old->c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_DIRS");
  }
}

TEST(UserFolders, CacheHomeIsTheAbsoluteVariableElseTheHomeFoldersCache) {
  struct Case {
    std::optional<std::string> variable;
    std::filesystem::path folder;
  };
  for (const Case& each : std::vector<Case>{
           {std::nullopt, "/home/anne/.cache"},
           {"", "/home/anne/.cache"},
           {"relative/cache", "/home/anne/.cache"},
           {"/var/cache/anne", "/var/cache/anne"},
       }) {
    const TestSupport::ScopedVariables variables(
        {{"HOME", "/home/anne"}, {"XDG_CACHE_HOME", each.variable}});
    EXPECT_EQ(Platform::cacheHome(), each.folder) << each.variable.value_or("(unset)");
  }
}

}  // namespace
