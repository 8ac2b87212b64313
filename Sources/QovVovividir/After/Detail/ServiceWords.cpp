/*
 * Builds the page's sentences from dates, lengths, paths and sent sermons, leaving the wording of
 * days, times and durations to `AfterWords` and of clock positions to `TrimRange`. The functions
 * keep no state and return new strings. Details that are missing or make no sense are left out of
 * the sentence instead of being reported.
 */
#include "QovVovividir/After/Detail/ServiceWords.h"

#include <cmath>
#include <vector>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Parts/AfterWords.h"

namespace QovVovividir::ServiceWords {

std::string when(Platform::Date date) {
  return AfterWords::longDay(date) + " \u00b7 " + AfterWords::time(date);
}

std::string length(double seconds, std::size_t parts) {
  std::string text = AfterWords::length(seconds, false);
  if (parts >= 2) text += ", in " + std::to_string(parts) + " parts";
  return text;
}

std::string folder(const std::filesystem::path& recordings) {
  std::vector<std::string> components;
  for (const auto& component : recordings) {
    // A trailing separator gives an empty last component, which names no folder.
    if (!component.empty()) components.push_back(component.string());
  }
  std::string place;
  // For "/home/ana/Videos/Tessary" there are five components, the root included, so `from` is 3
  // and "Videos › Tessary" remains. The size is compared before subtracting because an unsigned 1
  // - 2 would wrap to a huge index.
  const std::size_t from = components.size() > 2 ? components.size() - 2 : 0;
  for (std::size_t index = from; index < components.size(); ++index) {
    if (!place.empty()) place += " \u203a ";
    place += components[index];
  }
  return "On this computer, in " + place;
}

std::string sent(const Pellora::SentSermon& sermon) {
  std::string text = AfterWords::longDay(sermon.sentAt) + " at " + AfterWords::time(sermon.sentAt);
  if (!sermon.start || !sermon.end) return text;
  const double start = *sermon.start;
  const double end = *sermon.end;
  // The finite checks are needed beside the comparison: NaN compares false with everything, so
  // `end < start` alone would let it through. Equal ends pass. A start of 720 and an end of 3450
  // give a stretch of 2730 seconds.
  if (!std::isfinite(start) || !std::isfinite(end) || end < start) return text;
  return text + " \u00b7 the sermon from " + Pellora::TrimRange::clock(start) + " to " +
         Pellora::TrimRange::clock(end) + " (" + AfterWords::length(end - start, false) + ")";
}

std::string status(Pellora::SentSermon::Status status) {
  switch (status) {
    case Pellora::SentSermon::Status::processing:
      return "Its clips, posts, small group guide, email recap and sermon notes are being made "
             "in Pellora on the web.";
    case Pellora::SentSermon::Status::ready:
      return "Its clips, posts, small group guide, email recap and sermon notes are in Pellora "
             "on the web.";
    case Pellora::SentSermon::Status::failed:
      return "It was sent, but making its clips failed. Open it in Pellora to try again.";
  }
  // Reached only by a value outside the named statuses. Without a `default`, compilers can warn
  // when a new status has no case.
  return {};
}

}  // namespace QovVovividir::ServiceWords
