/*
 * Checks that a sink name made by name() leads maker() back to this process, and that names of
 * other forms give no process.
 */
#include "InputKit/Runtime/OwnSinks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace {

using InputKit::OwnSinks::maker;
using InputKit::OwnSinks::name;

TEST(OwnSinks, NamesCarryTheirProcessAndAreTheProgramsAlone) {
  const std::string first = name("page_B2_1");
  const std::string second = name("tap");
  EXPECT_NE(first, second);
  EXPECT_EQ(maker(first), ::getpid());
  EXPECT_EQ(maker(second), ::getpid());
  // Characters a sink name or the module's arguments could not carry become "_".
  const std::string odd = name("a b'c=d");
  // Only the end is compared, because the process number before it differs from run to run.
  EXPECT_TRUE(odd.ends_with("_a_b_c_d")) << odd;
  EXPECT_EQ(maker(odd), ::getpid());

  // The label may be empty but the underscore before it may not be missing: "tessary_4242_0_"
  // counts, "tessary_4242_0" does not. A process number of 0 or one too large is refused.
  const std::pair<const char*, std::optional<pid_t>> sinks[] = {
      {"tessary_4242_0_tap", 4242},
      {"tessary_4242_17_page_B2_1", 4242},
      {"tessary_4242_0_", 4242},
      // Sinks of others, and of the test daemons, are never the program's.
      {"tessary_main", std::nullopt},
      {"tessary_tap_4242_0", std::nullopt},
      {"tessary_4242_tap", std::nullopt},
      {"tessary_4242_0", std::nullopt},
      {"tessary__0_tap", std::nullopt},
      {"tessary_0_0_tap", std::nullopt},
      {"tessary_99999999999999999999_0_tap", std::nullopt},
      {"Tessary_4242_0_tap", std::nullopt},
      {"alsa_output.pci-0000_00_1f.3.analog-stereo", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [sink, process] : sinks) EXPECT_EQ(maker(sink), process) << sink;
}

}  // namespace
