// The readers of the pending upload over one input: "pending.json" as the bytes, and the part
// plan and accepted share of a file whose sizes and part numbers are taken from the bytes. What
// reads keeps the promises of its reader and writes back to the same value. Shared by the fuzz
// target and the bounded random test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Pellora/Upload/PendingFile.h"

namespace Pellora {

inline void readUploadFiles(std::string_view bytes) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  const std::filesystem::path folder = "/home/anna/Sermon upload";
  if (const auto upload = PendingFile::decoded(bytes, folder)) {
    require(PendingFile::pathIn(folder, upload->file).has_value());
    const auto plan = upload->plan();
    if (plan) require(plan->partSize >= 1);
    for (const auto n : upload->completedParts) {
      require(plan && n >= 1 && n <= plan->totalParts());
    }
    const auto fraction = upload->fraction();
    require(fraction >= 0 && fraction <= 1);
    const auto written = PendingFile::encoded(*upload);
    require(written && PendingFile::decoded(*written, folder) == upload);
  }

  // Sizes of any sign and magnitude, the part size one at least as the service reserves it.
  std::int64_t numbers[4] = {};
  if (!bytes.empty()) std::memcpy(numbers, bytes.data(), std::min(bytes.size(), sizeof numbers));
  const PartPlan plan{numbers[0], numbers[1] == INT64_MIN ? 1 : std::max<std::int64_t>(
                                                                     1, std::abs(numbers[1]))};
  const auto total = plan.totalParts();
  require(total >= 0 && plan.range(0).length() == 0);
  if (total < INT64_MAX) require(plan.range(total + 1).length() == 0);
  if (total > 0) {
    require(plan.range(1).begin == 0 && plan.range(total).end == plan.byteSize);
    require(plan.range(total).length() >= 1 && plan.range(total).length() <= plan.partSize);
    if (total > 1) require(plan.range(total - 1).end == plan.range(total).begin);
  }
  PendingUpload upload;
  upload.byteSize = plan.byteSize;
  upload.reservation = Reservation{"v", "s", "session", plan.partSize, total, {}};
  upload.completedParts = {numbers[2], numbers[3], 1, total};
  const auto fraction = upload.fraction();
  require(fraction >= 0 && fraction <= 1);
}

}  // namespace Pellora
