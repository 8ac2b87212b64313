#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "Platform/Base/Descriptor.h"
#include "Platform/Base/Failure.h"

namespace Platform {

// An answer's body on its way into a file. The bytes go into a hidden file beside the target
// (mode 0600) that takes the target's name only when `keep` is called; otherwise it is removed
// when this goes, so a half-received body never appears under the target's name.
class SavedBody {
 public:
  static Expected<std::unique_ptr<SavedBody>> make(const std::filesystem::path& target);
  ~SavedBody();
  SavedBody(const SavedBody&) = delete;
  SavedBody& operator=(const SavedBody&) = delete;

  Expected<void> append(std::string_view bytes);
  // Gives the file the target's name, replacing what was there.
  Expected<void> keep();

 private:
  SavedBody(std::filesystem::path target, std::filesystem::path partial, int descriptor);

  const std::filesystem::path target_;
  const std::filesystem::path partial_;
  Descriptor descriptor_;
  bool kept_ = false;
};

}  // namespace Platform
