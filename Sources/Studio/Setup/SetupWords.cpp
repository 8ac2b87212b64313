#include "Studio/Setup/SetupWords.h"

#include <array>
#include <cmath>

namespace Studio::SetupWords {

namespace {

bool recordsOnly(const std::optional<SetupAnswers>& answers) {
  return answers && answers->recordsOnly();
}

std::optional<std::string> whenRecordsOnly(const std::optional<SetupAnswers>& answers,
                                           std::string_view text) {
  if (recordsOnly(answers)) return std::string(text);
  return std::nullopt;
}

struct CommonRate {
  double rate;
  // How the note names it; none for the rates the program's 30 shows evenly.
  std::optional<std::string_view> label;
};

// In the order of preference: a rate exactly between two keeps the earlier.
constexpr std::array<CommonRate, 8> commonRates{{
    {30.0, std::nullopt},
    {60.0, std::nullopt},
    {30000.0 / 1001.0, std::nullopt},
    {60000.0 / 1001.0, std::nullopt},
    {25.0, "25"},
    {50.0, "50"},
    {24000.0 / 1001.0, "23.98"},
    {24.0, "24"},
}};

// Nearer than this share of the rate counts as the same rate.
constexpr double sameRate = 0.0004;

}  // namespace

std::string goLive(const std::optional<SetupAnswers>& answers) {
  return recordsOnly(answers) ? "Start recording" : "Go live";
}

std::optional<std::string> goLiveNote(const std::optional<SetupAnswers>& answers,
                                      bool hasSwitcher) {
  if (recordsOnly(answers)) return "Start the stream on your switcher too.";
  if (hasSwitcher)
    return "If your switcher also streams to the same channel, turn one of them off.";
  return std::nullopt;
}

std::optional<std::string> liveLabel(const std::optional<SetupAnswers>& answers) {
  return whenRecordsOnly(answers, "Recording only (not what viewers see)");
}

std::optional<std::string> graphicsTag(const std::optional<SetupAnswers>& answers) {
  return whenRecordsOnly(answers, "recording only");
}

std::optional<std::string> otherStream(const std::optional<SetupAnswers>& answers) {
  return whenRecordsOnly(answers, "We cannot see your other stream.");
}

std::optional<std::string> frameRate(std::optional<double> rate) {
  // Not a number and the infinities are no measurement either.
  if (!rate || !std::isfinite(*rate) || *rate <= 0) return std::nullopt;
  const CommonRate* best = &commonRates.front();
  double bestDistance = std::abs(best->rate - *rate);
  for (const CommonRate& candidate : commonRates) {
    const double distance = std::abs(candidate.rate - *rate);
    if (distance < bestDistance) {
      best = &candidate;
      bestDistance = distance;
    }
  }
  if (!(bestDistance / *rate < sameRate) || !best->label) return std::nullopt;
  return "Your switcher sends " + std::string(*best->label) +
         " pictures a second. Tessary sends 30, so movement may look slightly uneven. This is "
         "fine for most services.";
}

}  // namespace Studio::SetupWords
