#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Update/UpdateInstall.h"

namespace Platform {

struct UpdateSettings {
  std::string feed;                           // https address of the feed
  std::string publicKey;                      // base64 of the 32-byte Ed25519 public key
  std::optional<std::string> runningVersion;  // none (a development build): nothing is above it
  UpdateFolders folders;
  std::string executableName;          // the program's file inside the application folder
  std::vector<std::string> arguments;  // what the new version is started with
  double firstCheckSeconds = 3600;     // the first background check after `start()`
  double checkEverySeconds = 86400;    // then daily
};

}  // namespace Platform
