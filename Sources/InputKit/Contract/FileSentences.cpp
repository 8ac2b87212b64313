/*
 * Words the failure by first checking that the file exists, and only then naming its kind.
 */
#include "InputKit/Contract/FileSentences.h"

#include <filesystem>
#include <system_error>

namespace InputKit::FileSentences {

std::string unusable(const Platform::Url& url, std::string_view kind) {
  const std::string name = url.lastPathComponent();
  const auto path = url.filePath();
  std::error_code error;
  // With `error` passed, `exists` does not throw; a check that fails reads as a missing file.
  if (!path || !std::filesystem::exists(*path, error)) return name + " is not there any more.";
  const std::string_view verb = kind == "a video" ? "play" : "show";
  return name + " is not " + std::string(kind) + " Tessary can " + std::string(verb) + ".";
}

}  // namespace InputKit::FileSentences
