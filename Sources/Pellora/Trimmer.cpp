/*
 * Copies the chosen range of a recording into a new file, then measures that file before reporting
 * it. `copy` hands the cutting to the platform, turns each cause of failure into a cancellation or
 * a sentence for the user, and then takes size and length from the finished file. The helpers
 * above it delete a rejected file and read the length when the seams bring no reader of their own.
 */
#include "Pellora/Trimmer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Container/ContainerProbe.h"
#include "Platform/Container/RangeCut.h"

namespace Pellora::Trimmer {

namespace {

using BrevaneWeb::Cancelled;
using BrevaneWeb::failedWith;
using BrevaneWeb::Problem;
using Why = Platform::RangeCutFailure::Why;

const std::string tooLarge =
    "This sermon is over the 10 GB upload limit. Move the start or end closer.";
const std::string notCut = "The sermon couldn't be cut from the recording.";

void removeQuietly(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

Platform::Expected<double> probedSeconds(const std::filesystem::path& file) {
  auto facts = Platform::probeContainer(file);
  if (!facts) return Platform::failed(facts.error());
  // A container that states no length gives NaN, which `copy` treats as a failed cut.
  return facts->seconds.value_or(std::nan(""));
}

}  // namespace

BrevaneWeb::WebResult<Cut> copy(const std::filesystem::path& source, const TrimRange& range,
                                const std::filesystem::path& destination, std::stop_token stop,
                                const Seams& seams) {
  auto cut =
      Platform::cutRange(source, destination, range.start(), range.end(), seams.maximumBytes, stop);
  // Tested before the cut's own result, so a stop wins over success and over every other failure.
  if (stop.stop_requested()) return failedWith(Cancelled{});
  if (!cut) {
    switch (cut.error().why) {
      case Why::cancelled:
        return failedWith(Cancelled{});
      case Why::unreadable:
        return failedWith(Problem(Problem::Kind::refused, "This recording can't be read."));
      case Why::tooLarge:
        removeQuietly(destination);
        return failedWith(Problem(Problem::Kind::refused, tooLarge));
      case Why::writing:
        removeQuietly(destination);
        return failedWith(Problem(
            Problem::Kind::retry,
            notCut + " Check this computer has free disk space. " + cut.error().libavWords));
    }
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(destination, error);
  if (error) {
    return failedWith(Platform::Failure{error, destination.string() + " cannot be measured."});
  }
  auto seconds = seams.loadSeconds ? seams.loadSeconds(destination) : probedSeconds(destination);
  if (!seconds) return failedWith(seconds.error());
  // The negated comparison catches NaN too, which `*seconds <= 0` would let through.
  if (size < 1 || !(*seconds > 0)) return failedWith(Problem(Problem::Kind::retry, notCut));
  // The finished file is measured against the same limit; a size exactly at it passes.
  if (size > seams.maximumBytes) {
    removeQuietly(destination);
    return failedWith(Problem(Problem::Kind::refused, tooLarge));
  }
  return Cut{size, std::min(*seconds, TrimRange::maximumSeconds)};
}

}  // namespace Pellora::Trimmer
