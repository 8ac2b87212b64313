/*
 * Puts together the two sentences of the story from the flow, the sent sermon and the drive's
 * name. The first sentence grows only by the parts that are known; the second is added in every
 * case. serviceOf finds the service by the file itself, or failing that by comparing fingerprints
 * with the sermons sent from each service on the board.
 */
#include "QovVovividir/After/Clips/Interruptions/AlreadySentStory.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir::AlreadySentStory {

namespace {

QString text(const std::string& words) { return QString::fromStdString(words); }

QString quoted(const QString& words) {
  return QStringLiteral("\u201c") + words + QStringLiteral("\u201d");
}

// A file copied from elsewhere belongs to no service; the sermon sent from its fingerprint
// still tells which service it is a copy of. The board lists the newest first.
std::optional<Studio::RecordedService> serviceOf(const Studio::ClipsFlow& flow,
                                                 const std::filesystem::path& file,
                                                 const Pellora::SentSermon& sent) {
  // A service that holds the file wins, so fingerprints are compared only when there is none.
  if (auto holding = ClipsFlowViews::service(flow, file)) return holding;
  for (const Studio::RecordedService& each : flow.board()->services.get()) {
    const std::vector<Pellora::SentSermon> sermons = flow.sent(each);
    if (std::any_of(sermons.begin(), sermons.end(), [&sent](const Pellora::SentSermon& sermon) {
          return sermon.fingerprint == sent.fingerprint;
        })) {
      // The first match ends the search, so the board's order decides between several services
      // with the same fingerprint.
      return each;
    }
  }
  return std::nullopt;
}

}  // namespace

QString story(const Studio::ClipsFlow& flow, const Pellora::SentSermon& sent,
              const std::optional<std::string>& drive) {
  const auto& file = flow.selected.get();
  QString told = quoted(QStringLiteral("This recording"));
  // Drive and service are told only of a chosen file; without one, a drive passed in is left out.
  if (file) {
    told = quoted(text(file->filename().string()));
    if (drive) told += QStringLiteral(" on the drive ") + quoted(text(*drive));
    if (const auto service = serviceOf(flow, *file, sent)) {
      told += QStringLiteral(" is the ") + text(service->name) + QStringLiteral(" of ") +
              text(AfterWords::day(service->started));
    }
  }
  // The full stop closes the first sentence wherever it ended. With a drive but no service it
  // reads “a.mp4” on the drive “Archive”. Its sermon went to the church, and so on.
  return told + QStringLiteral(". Its sermon went to ") + text(ClipsFlowViews::churchName(flow)) +
         QStringLiteral(" on ") + text(AfterWords::longDay(sent.sentAt)) + QStringLiteral(".");
}

}  // namespace QovVovividir::AlreadySentStory
