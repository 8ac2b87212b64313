/*
 * Turns the distances between flashes and beeps into test expectations, prints their range and
 * returns the measured ones.
 */
#include "Checks/LipSync.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <optional>

#include "Support/RealTimeHolds.h"

namespace IntegrationChecks {

std::vector<double> expectLipSync(const std::filesystem::path& file, const MarkerTimes& markers) {
  std::vector<double> offsets;
  for (const std::optional<double>& offset : markers.offsets(beepSearch)) {
    EXPECT_TRUE(offset.has_value())
        << "a flash without its beep; flashes " << nlohmann::json(markers.flashes).dump()
        << "\nbeeps " << nlohmann::json(markers.beeps).dump();
    // A flash without a beep has already failed above and has no distance to read.
    if (!offset) continue;
    if (TestSupport::realTimeHolds) {
      EXPECT_NEAR(*offset, 0, lipSync) << "flash after beep";
    }
    offsets.push_back(*offset);
  }
  if (!offsets.empty()) {
    // The spread is the largest distance less the smallest: 10 ms and 12 ms differ by 2 ms, inside
    // the 3 ms allowed. An empty list would have no elements to dereference.
    const auto [least, most] = std::minmax_element(offsets.begin(), offsets.end());
    if (TestSupport::realTimeHolds) {
      EXPECT_LE(*most - *least, steadyWithin) << nlohmann::json(offsets).dump();
    }
    std::cout << file.filename().string() << ": flash after beep by " << *least * 1000 << " to "
              << *most * 1000 << " ms\n";
  }
  return offsets;
}

}  // namespace IntegrationChecks
