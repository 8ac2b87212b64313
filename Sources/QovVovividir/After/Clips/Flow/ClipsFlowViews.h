#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

// What the After screens and the clip-sending screens read of the clip flow beyond its own
// members: a service's still and total length, the service a file belongs to and the church a
// sermon goes to. They keep nothing and read the flow's board, sender and precheck as they
// are. Main queue only.
namespace QovVovividir::ClipsFlowViews {

// Where the service's still is taken: its main part (`ClipsFlow::part`) at half its known
// length, at 1 s when its length is unknown or it has no part.
struct Still {
  std::optional<std::filesystem::path> file;
  double seconds = 0;
};
Still still(const Studio::ClipsFlow& flow, const Studio::RecordedService& service);

// That still, a child of `parent`, which reads nothing before it is shown.
FramePicture* picture(const Studio::ClipsFlow& flow, const Studio::RecordedService& service,
                      double radius, QWidget* parent);

// The first of the board's services with a part that is the file, their paths compared with
// symbolic links resolved; none without a file or when no part is it.
std::optional<Studio::RecordedService> service(const Studio::ClipsFlow& flow,
                                               const std::optional<std::filesystem::path>& file);

// The flow's step as the pages' step strip counts it: choosing is 1; none between sendings.
std::optional<int> stepNumber(const Studio::ClipsFlow& flow);

// The church of the clip service's last answer, else the sender's chosen church among its
// churches, else "your church".
std::string churchName(const Studio::ClipsFlow& flow);

// The board's length of the file in seconds, the two compared with symbolic links resolved;
// none when the board has not measured it.
std::optional<double> length(const Studio::ClipsFlow& flow, const std::filesystem::path& file);

// The sum of the board's lengths of the service's parts in seconds; none when a part's length
// is not known.
std::optional<double> length(const Studio::ClipsFlow& flow, const Studio::RecordedService& service);

}  // namespace QovVovividir::ClipsFlowViews
