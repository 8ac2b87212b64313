#include <optional>
#include <string>
#include <utility>

#include "QovVovividir/Live/Sheets/PINSheet.h"

// The two places the PIN is asked for: setting it, which turns the volunteer lock on, and
// leaving the Volunteer view. The rules of the PIN, the check and the pause after wrong PINs are
// the studio's volunteer lock's; each use only answers its one refusal for every way it fails.
namespace QovVovividir {

PINSheet* PINSheet::settingUse(Studio::Rig& rig, LiveModel& model, QWidget* parent) {
  return new PINSheet(
      {"Set a 4-number PIN",
       "The Volunteer view is locked until the PIN is typed. Keep it with your tech lead.",
       "Set PIN and lock"},
      [&rig, &model](const std::string& typed) -> std::optional<std::string> {
        if (!rig.lock().setPIN(typed)) return "Type 4 numbers.";
        rig.lock().lock();
        model.setPIN.set(false);
        return std::nullopt;
      },
      [&model] { model.setPIN.set(false); }, {}, parent);
}

PINSheet* PINSheet::leavingUse(Studio::Rig& rig, LiveModel& model, Forgot forgetPIN, Clock now,
                               QWidget* parent) {
  return new PINSheet(
      {"Leave the Volunteer view", "Type the PIN to open the full screen.", "Unlock"},
      [&rig, &model, now = std::move(now)](const std::string& typed)
          -> std::optional<std::string> {
        // Wrong and paused read the same, so a guesser learns nothing of the pause.
        if (!rig.lock().unlock(typed, now())) return "That is not the PIN.";
        model.enterPIN.set(false);
        return std::nullopt;
      },
      [&model] { model.enterPIN.set(false); }, std::move(forgetPIN), parent);
}

}  // namespace QovVovividir
