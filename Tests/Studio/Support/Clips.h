#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "InputKit/MediaFixtures.h"
#include "Platform/Files/Url.h"

// Video files made by ffmpeg in a folder of this process, for the suites that read what a file
// does at its end: "anthem.mp4" (45 s) and "sermon.mp4" (2 minutes), both with sound, and
// "silent.mp4" (10 s) without. Made for a suite as it starts, removed as it ends.
namespace StudioFixtures {

inline std::filesystem::path clipFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessary-file-inputs-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

inline void makeClips() {
  const std::string picture = "-f lavfi -i testsrc=size=64x36:rate=5:duration=";
  const std::string tone = " -f lavfi -i sine=frequency=440:duration=";
  const std::string codecs = "-c:v libx264 -preset ultrafast -c:a aac -shortest";
  InputKitTests::makeMedia(clipFolder() / "anthem.mp4", picture + "45" + tone + "45", codecs);
  InputKitTests::makeMedia(clipFolder() / "sermon.mp4", picture + "120" + tone + "120", codecs);
  InputKitTests::makeMedia(clipFolder() / "silent.mp4", picture + "10",
                           "-c:v libx264 -preset ultrafast");
}

inline void removeClips() { std::filesystem::remove_all(clipFolder()); }

// The file URL of a name in the clips' folder, whether or not the file is there.
inline Platform::Url clip(const std::string& name) {
  return Platform::Url::fromFilePath(clipFolder() / name);
}

}  // namespace StudioFixtures
