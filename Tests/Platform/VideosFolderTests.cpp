#include "Platform/Files/VideosFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "Support/TemporaryFolder.h"

namespace {

using Platform::userFolder;

TEST(VideosFolder, ReadsTheUserDirsLine) {
  const std::filesystem::path home = "/home/anna";
  const std::pair<std::string, std::optional<std::filesystem::path>> rows[] = {
      {"XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", "/home/anna/Videos"},
      {"# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_VIDEOS_DIR = \"$HOME/Filme\"",
       "/home/anna/Filme"},
      {"XDG_VIDEOS_DIR=\"/srv/video\"\n", "/srv/video"},
      {"XDG_VIDEOS_DIR=\"$HOME/My\\\"Videos\\\\\"\n", "/home/anna/My\"Videos\\"},
      {"XDG_VIDEOS_DIR=\"$HOME\"\n", "/home/anna/"},
      {"XDG_VIDEOS_DIR=\"$HOME/A\"\nXDG_VIDEOS_DIR=\"$HOME/B\"\n", "/home/anna/B"},
      {"XDG_VIDEOS_DIR=\"$HOME/A\"\nXDG_VIDEOS_DIR=\"relative\"\n", "/home/anna/A"},
      {"XDG_VIDEOS_DIR=\"relative/Videos\"\n", std::nullopt},
      {"XDG_VIDEOS_DIR=\"$HOMEVideos\"\n", std::nullopt},
      {"XDG_VIDEOS_DIR=\"$HOME/Videos\n", std::nullopt},
      {"XDG_VIDEOS_DIR=$HOME/Videos\n", std::nullopt},
      {"#XDG_VIDEOS_DIR=\"$HOME/Videos\"\n", std::nullopt},
      {"XDG_VIDEOSX_DIR=\"$HOME/Videos\"\n", std::nullopt},
      {std::string("XDG_VIDEOS_DIR=\"/a\\\0b\"\n", 23), std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, folder] : rows) {
    EXPECT_EQ(userFolder(text, "VIDEOS", home), folder) << text;
  }
}

TEST(VideosFolder, ComesFromTheConfigurationOrDefaultsToVideos) {
  const TestSupport::TemporaryFolder home;
  const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.path().c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Platform::videosFolder(), home / "Videos");
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
  EXPECT_EQ(Platform::videosFolder(), home / "Filme");
  std::filesystem::create_directories(home / "elsewhere");
  std::ofstream(home / "elsewhere" / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"/srv/v\"\n";
  setenv("XDG_CONFIG_HOME", (home / "elsewhere").c_str(), 1);
  EXPECT_EQ(Platform::videosFolder(), "/srv/v");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", previousHome.c_str(), 1);
}

// The reader takes any bytes: random texts and texts near a valid line end in a folder or in
// nothing, never in a crash or a hang.
TEST(VideosFolder, ReadsRandomBytesSafely) {
  std::mt19937 random(20261220);
  const std::string valid = "XDG_VIDEOS_DIR=\"$HOME/Vi\\deos\"\n";
  for (int n = 0; n < 20'000; ++n) {
    std::string text = valid;
    if (n % 2 == 0) {
      text.resize(random() % 80);
      for (char& byte : text) byte = static_cast<char>(random());
    } else {
      for (int flips = 0; flips < 3; ++flips) {
        text[random() % text.size()] = static_cast<char>(random());
      }
    }
    const auto folder = userFolder(text, "VIDEOS", "/home/anna");
    if (folder) {
      EXPECT_FALSE(folder->empty());
    }
  }
  EXPECT_EQ(userFolder(std::string(200'000, 'X') + valid, "VIDEOS", "/h"), std::nullopt);
}

}  // namespace
