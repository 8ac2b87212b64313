/*
 * Decides whether reports may leave by combining two independent settings, the choice and the
 * signal. The choice comes from the user's store alone, while the signal is looked up in the
 * administrator stores in order and then in the user's. Both allows and needsNotice rest on these
 * two answers, so a signal that is on makes both false whatever the choice. A value of the wrong
 * type counts as missing, not as an error.
 */
#include "Telemetry/Config/ReportsConsent.h"

#include <string>
#include <variant>

#include "Platform/Files/UserFolders.h"

namespace Telemetry {

namespace {

constexpr std::string_view choiceKey = "telemetry.choice";
constexpr std::string_view signalKey = "telemetry.disabled";

std::string_view text(ReportsConsent::Choice choice) {
  switch (choice) {
    case ReportsConsent::Choice::accepted:
      return "accepted";
    case ReportsConsent::Choice::declined:
      return "declined";
    case ReportsConsent::Choice::undecided:
      break;
  }
  return "undecided";
}

std::optional<bool> flagUnder(SetupStore::Defaults& defaults, std::string_view key) {
  const auto stored = defaults.currentValue(key);
  if (!stored) return std::nullopt;
  // A stored text such as "true" is not a Boolean, so it gives nothing and the search moves on to
  // the next store.
  if (const bool* flag = std::get_if<bool>(&*stored)) return *flag;
  return std::nullopt;
}

}  // namespace

ReportsConsent::ReportsConsent(std::shared_ptr<SetupStore::Defaults> defaults,
                               std::vector<std::shared_ptr<SetupStore::Defaults>> administrator)
    : defaults_(std::move(defaults)), administrator_(std::move(administrator)) {}

std::vector<std::filesystem::path> ReportsConsent::administratorFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : Platform::configDirs()) {
    files.push_back(folder / "Tessary" / "defaults.json");
  }
  return files;
}

ReportsConsent ReportsConsent::standard(std::shared_ptr<SetupStore::Defaults> defaults) {
  std::vector<std::shared_ptr<SetupStore::Defaults>> administrator;
  for (const auto& file : administratorFiles()) {
    administrator.push_back(std::make_shared<SetupStore::Defaults>(file));
  }
  return ReportsConsent(std::move(defaults), std::move(administrator));
}

ReportsConsent::Choice ReportsConsent::choice() const {
  const auto stored = defaults_->currentValue(choiceKey);
  const std::string* written = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (written == nullptr) return Choice::undecided;
  // Undecided needs no comparison, since its own text and an unknown one both end in the fallback
  // below.
  for (const Choice candidate : {Choice::accepted, Choice::declined}) {
    if (*written == text(candidate)) return candidate;
  }
  return Choice::undecided;
}

Platform::Expected<void> ReportsConsent::setChoice(Choice choice) {
  return defaults_->set(choiceKey, SetupStore::Defaults::Value(std::string(text(choice))));
}

bool ReportsConsent::privacySignal() const {
  for (const auto& system : administrator_) {
    // The first store holding a Boolean decides, even when it is false: an administrator's false
    // overrides a true in the user's store.
    if (const auto flag = flagUnder(*system, signalKey)) return *flag;
  }
  return flagUnder(*defaults_, signalKey).value_or(false);
}

// An undecided user passes here, so reports may leave before the notice is answered; only an
// explicit decline or the signal stops them.
bool ReportsConsent::allows() const { return choice() != Choice::declined && !privacySignal(); }

bool ReportsConsent::needsNotice() const {
  return choice() == Choice::undecided && !privacySignal();
}

}  // namespace Telemetry
