/*
 * Turns the flow's pending upload into the words, numbers and recordings its page shows.
 * recordingFile() is the starting point: the name, the still's time and the other recordings all
 * match its path against the board. story() then joins the name, the length, the percentage and
 * the until clause into one text. Without a pending upload there are still usable answers, such as
 * 0 percent and a still at 1 second.
 */
#include "QovVovividir/After/Clips/Interruptions/InterruptedStory.h"

#include <string>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Send/SendingWords.h"
#include "QovVovividir/After/Parts/AfterWords.h"

namespace QovVovividir::InterruptedStory {

namespace {

constexpr std::size_t shownOthers = 3;

// Tries the service holding the recording first, giving "Morning Service, March 3", as that says
// more than a file name.
std::string sourceName(const Studio::ClipsFlow& flow) {
  if (const auto holding = ClipsFlowViews::service(flow, recordingFile(flow))) {
    return holding->name + ", " + AfterWords::day(holding->started);
  }
  const auto& pending = flow.sender()->pending.get();
  return pending ? pending->fileName : "your recording";
}

}  // namespace

std::optional<std::filesystem::path> recordingFile(const Studio::ClipsFlow& flow) {
  const auto& pending = flow.sender()->pending.get();
  if (!pending || !pending->recording) return std::nullopt;
  return pending->recording->filePath();
}

int percent(const Studio::ClipsFlow& flow) {
  const auto& pending = flow.sender()->pending.get();
  return pending ? SendingWords::percent(pending->fraction()) : 0;
}

QString story(const Studio::ClipsFlow& flow, Platform::Date now) {
  const auto& pending = flow.sender()->pending.get();
  // Carries its own leading space and brackets, so that without a pending upload it drops out of
  // the sentence whole.
  const std::string length =
      pending ? " (" + AfterWords::length(pending->durationSeconds, true) + ")" : std::string();
  return QString::fromStdString("The sermon from " + sourceName(flow) + length + " is " +
                                std::to_string(percent(flow)) +
                                "% sent. Carry on picks up where it stopped" +
                                SendingWords::untilClause(SendingWords::until(pending, now)) + ".");
}

double stillSeconds(const Studio::ClipsFlow& flow) {
  const auto file = recordingFile(flow);
  if (!file) return 1;
  const auto length = ClipsFlowViews::length(flow, *file);
  // A recording of 2052 seconds gives a still at 1026.
  return length ? *length / 2 : 1;
}

std::vector<Studio::RecordedService> others(const Studio::ClipsFlow& flow) {
  const auto holding = ClipsFlowViews::service(flow, recordingFile(flow));
  std::vector<Studio::RecordedService> chosen;
  for (const auto& service : flow.board()->services.get()) {
    if (chosen.size() == shownOthers) break;
    // The pending recording's service is known by its id. When no service holds it, holding is
    // empty and just the services being recorded are passed over.
    if (service.isRecordingNow() || (holding && holding->id == service.id)) continue;
    chosen.push_back(service);
  }
  return chosen;
}

}  // namespace QovVovividir::InterruptedStory
