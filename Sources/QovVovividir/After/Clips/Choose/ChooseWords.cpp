/*
 * Turns the state of the flow into the choose page's wording. Each function reads what it needs at
 * the call and tests its cases in order of precedence, so the first that fits decides: recording
 * comes before sending, and sending before lengths and parts. A length that is not known is left
 * out of the text.
 */
#include "QovVovividir/After/Clips/Choose/ChooseWords.h"

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir::ChooseWords {

namespace {

QString text(const std::string& words) { return QString::fromStdString(words); }

}  // namespace

QString line(const Studio::ClipsFlow& flow, const Studio::RecordedService& service) {
  if (service.isRecordingNow()) return QStringLiteral("You can choose it when the service ends.");
  const auto sent = flow.sent(service);
  if (sent.empty()) {
    const auto total = ClipsFlowViews::length(flow, service);
    return total ? text(Pellora::TrimRange::clock(*total)) : QString();
  }
  // The first entry is taken as the newest, which relies on the order the flow lists them in.
  return QStringLiteral("Sent ") + text(AfterWords::day(sent.front().sentAt)) +
         QStringLiteral(" \u00b7 opens its clips");
}

std::optional<Tag> tag(const Studio::RecordedService& service, bool sent) {
  if (service.isRecordingNow()) {
    return Tag{QStringLiteral("Recording now"), "circle.fill", Theme::onRed(), Theme::red()};
  }
  // Tested before the parts, so a service of three parts that was sent says so and does not show
  // "3 parts".
  if (sent)
    return Tag{QStringLiteral("Sent to Pellora"), "checkmark.circle", Theme::green(),
               Chip::sentFill()};
  if (service.parts.size() >= 2) {
    return Tag{QString::number(service.parts.size()) + QStringLiteral(" parts"), "film",
               Theme::text(), Theme::hover()};
  }
  return std::nullopt;
}

QString partTitle(const Studio::ClipsFlow& flow, const Studio::RecordedPart& part) {
  QString title = QStringLiteral("Part ") + QString::number(part.number);
  const auto& lengths = flow.board()->lengths.get();
  if (const auto found = lengths.find(part.url); found != lengths.end()) {
    title += QStringLiteral(" \u00b7 ") + text(Pellora::TrimRange::clock(found->second));
  }
  return title;
}

QString chosen(const Studio::ClipsFlow& flow) {
  const auto& selected = flow.selected.get();
  if (!selected) return {};
  // Comes before the lookup, so the notice stands in for the summary even when the service is
  // already known.
  if (flow.isMatching.get()) return QStringLiteral("Checking whether it was sent\u2026");
  if (const auto service = ClipsFlowViews::service(flow, selected)) {
    QString summary =
        text(service->name) + QStringLiteral(", ") + text(AfterWords::day(service->started));
    // Asks for the length of the selected file and not of the service, so a part of 42:10 shows
    // 42:10 whatever the other parts last.
    if (const auto seconds = ClipsFlowViews::length(flow, *selected)) {
      summary += QStringLiteral(" \u00b7 ") + text(Pellora::TrimRange::clock(*seconds));
    }
    return summary;
  }
  // Only the last piece of the path is shown, without its folders.
  return text(selected->filename().string());
}

}  // namespace QovVovividir::ChooseWords
