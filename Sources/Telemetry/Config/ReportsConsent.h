#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "Platform/Base/Failure.h"
#include "SetupStore/Defaults.h"

namespace Telemetry {

// The user's choice about usage reports, kept in the user's defaults under "telemetry.choice",
// and the privacy signal, "telemetry.disabled", which turns every report off whatever the user
// chose. The computer's administrator sets the signal in a system-wide defaults file
// ("Tessary/defaults.json" in a folder of $XDG_CONFIG_DIRS, which users cannot write); where
// one of those files holds it, it wins over the user's own file. The app never writes the
// signal. Nothing is cached: every answer reads the files as they are now.
class ReportsConsent {
 public:
  enum class Choice { undecided, accepted, declined };

  // `administrator`: the system-wide files, most important first; they are only read.
  explicit ReportsConsent(std::shared_ptr<SetupStore::Defaults> defaults,
                          std::vector<std::shared_ptr<SetupStore::Defaults>> administrator = {});

  // Over the user's defaults and the system-wide files of $XDG_CONFIG_DIRS.
  static ReportsConsent standard(std::shared_ptr<SetupStore::Defaults> defaults);
  static std::vector<std::filesystem::path> administratorFiles();

  // The stored choice; undecided when none is stored or the stored text is none of the three.
  Choice choice() const;
  // Stores the choice's text under "telemetry.choice".
  Platform::Expected<void> setChoice(Choice choice);

  // The Boolean under "telemetry.disabled"; false when absent.
  bool privacySignal() const;
  // Reports may leave: the user did not decline and the signal is off.
  bool allows() const;
  // The reports notice is to be offered: the user has not chosen and the signal is off.
  bool needsNotice() const;

 private:
  std::shared_ptr<SetupStore::Defaults> defaults_;
  std::vector<std::shared_ptr<SetupStore::Defaults>> administrator_;
};

}  // namespace Telemetry
