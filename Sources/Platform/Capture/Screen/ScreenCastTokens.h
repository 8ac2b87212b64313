#pragma once

#include <filesystem>
#include <string>

namespace Platform {

// The screen-cast portal's restore tokens, one a display, kept in files of their own readable by
// the user alone (a token lets the desktop share that screen again without asking), so that a
// saved screen source opens again next start without a dialogue. Each grant gives a new token,
// which replaces the one before.
class ScreenCastTokens {
 public:
  // ~/.local/share/Tessary/ScreenCasts
  static std::filesystem::path standardFolder();

  explicit ScreenCastTokens(std::filesystem::path folder = standardFolder())
      : folder_(std::move(folder)) {}

  // The display's token; empty when none was kept or it cannot be read.
  std::string read(const std::string& display) const;
  // Keeps the display's token in the place of the one before; an empty token forgets it. A
  // failure to write leaves the grant to be asked for again.
  void keep(const std::string& display, const std::string& token) const;

 private:
  std::filesystem::path fileOf(const std::string& display) const;

  std::filesystem::path folder_;
};

}  // namespace Platform
