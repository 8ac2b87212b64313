#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "SceneCore/Scene/Model/SceneSetup.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Session/Folders.h"
#include "Studio/Session/SavedDestination.h"

namespace StudioHarness {

// The church the studio harness opens, as a church's first Sunday would have saved it: the
// marked test picture as its camera and the marked tone as its sound desk, the scenes
// "Welcome" and "Sermon" showing the camera, a Holding slide of words, and a server of its own
// to stream to.
// Everything lives in one folder: the studio's own files, the recordings in "Recordings" and
// this computer's defaults in "defaults.json".
struct StudioChurch {
  static constexpr const char* account = "Harness";
  static constexpr const char* church = "St Anne's";
  static constexpr const char* destinationID = "5D0C3B2A-6E1F-4A7B-9C8D-2F3E4A5B6C7D";
  static constexpr const char* destinationName = "Church stream";

  static Studio::Folders folders(const std::filesystem::path& root);
  static std::filesystem::path defaultsFile(const std::filesystem::path& root);
  static Studio::SavedInputs::List inputs();
  static SceneCore::SceneSetup show();
  // The server on this machine: nginx's "live" application on 127.0.0.1.
  static Studio::SavedDestination destination(std::uint16_t port);

  // Saves the church into the folder through its setup store and this computer's defaults, as
  // the studio would have; what could not be saved, or nothing.
  static std::optional<std::string> save(const std::filesystem::path& root, std::uint16_t port);
};

}  // namespace StudioHarness
