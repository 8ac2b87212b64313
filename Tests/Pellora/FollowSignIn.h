#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Files/ReadFile.h"

namespace Pellora {

// What tools/follow-sign-in.sh did with a sign-in page: its exit status, the address it handed
// the program in place of the app (empty when it ran none) and what it wrote on its errors.
struct FollowedSignIn {
  int status = -1;
  std::string callback;
  std::string errors;
};

// Runs the script on the page address with a stand-in for the app that notes its argument, in
// the folder.
inline FollowedSignIn followSignIn(const std::string& page, const std::filesystem::path& folder,
                                   bool namingTheProgram = true) {
  const auto recorder = folder / "record-callback.sh";
  const auto recorded = folder / "callback.txt";
  const auto errors = folder / "follow-errors.txt";
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << recorded.string() << "'\n";
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  std::filesystem::remove(recorded);
  const std::string program =
      namingTheProgram ? "TESSARY_PROGRAM='" + recorder.string() + "' " : "TESSARY_PROGRAM= ";
  const std::string command =
      program + "'" + TESSARY_FOLLOW_SIGN_IN + "' '" + page + "' 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          Platform::readWholeFile(recorded).value_or(""),
          Platform::readWholeFile(errors).value_or("")};
}

}  // namespace Pellora
