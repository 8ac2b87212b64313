/*
 * Pins down when a size is offered after a headroom check and what the user is told. The tests
 * start from one smooth reading, change a field or two, and pass it with an output size to
 * verdict(). The table covers the decision at and around its limits, the sentence test covers the
 * wording, and the last test fixes the budgets the decision rests on. A budget changed on purpose
 * therefore needs its boundary rows changed too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "StreamEngine/Headroom/Verdict.h"

namespace {

using OutputKit::OutputSize;
using Platform::ThermalState;
using StreamEngine::Headroom::Budget;
using StreamEngine::Headroom::Reading;
using StreamEngine::Headroom::Verdict;
namespace Headroom = StreamEngine::Headroom;

// Comparisons with this value are false, so a limit written as "refuse when over" would let it
// through. The rows using it require a refusal.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Well within every limit of every size.
Reading smooth() { return Reading{5, 10, 0, 0, true, ThermalState::nominal, true}; }

// change edits a fresh smooth reading in place; offered is the expected decision for size.
struct VerdictCase {
  const char* name;
  std::function<void(Reading&)> change;
  OutputSize size;
  bool offered;
};

// The first row changes nothing and the others change one field, so a failure points at a single
// limit. Median and p99 may equal their limit, while the late share must stay below its own: a
// median of 8 passes at 1080p, but a late share of 0.1 fails at 2K. A median of 10 is refused at
// 2K and offered at 4K, which shows that the limit depends on the size. Dropped pictures have no
// allowance, and fair heat is the warmest state that passes.
const std::vector<VerdictCase> verdictCases = {
    {"smooth at 1080p", [](Reading&) {}, OutputSize::p1080, true},
    {"median exactly 8 at 1080p", [](Reading& r) { r.median = 8; }, OutputSize::p1080, true},
    {"median just over 8 at 1080p", [](Reading& r) { r.median = 8.001; }, OutputSize::p1080, false},
    {"median exactly 14 at 4K", [](Reading& r) { r.median = 14; }, OutputSize::p2160, true},
    {"median just over 14 at 4K", [](Reading& r) { r.median = 14.001; }, OutputSize::p2160, false},
    {"median 10 at 2K", [](Reading& r) { r.median = 10; }, OutputSize::p1440, false},
    {"median 10 at 4K", [](Reading& r) { r.median = 10; }, OutputSize::p2160, true},
    {"p99 exactly 22", [](Reading& r) { r.p99 = 22; }, OutputSize::p1080, true},
    {"p99 exactly 22 at 4K", [](Reading& r) { r.p99 = 22; }, OutputSize::p2160, true},
    {"p99 just over 22", [](Reading& r) { r.p99 = 22.001; }, OutputSize::p720, false},
    {"late share exactly 0.1 at 2K", [](Reading& r) { r.lateShare = 0.1; }, OutputSize::p1440,
     false},
    {"late share under 0.1 at 2K", [](Reading& r) { r.lateShare = 0.099; }, OutputSize::p1440,
     true},
    {"late share exactly 0.5 at 4K", [](Reading& r) { r.lateShare = 0.5; }, OutputSize::p2160,
     false},
    {"late share 0.4 at 4K", [](Reading& r) { r.lateShare = 0.4; }, OutputSize::p2160, true},
    {"one dropped picture", [](Reading& r) { r.dropped = 1; }, OutputSize::p720, false},
    {"a test encoder that did not keep up", [](Reading& r) { r.usesHardware = false; },
     OutputSize::p1080, false},
    {"fair heat", [](Reading& r) { r.heat = ThermalState::fair; }, OutputSize::p1080, true},
    {"serious heat", [](Reading& r) { r.heat = ThermalState::serious; }, OutputSize::p1080, false},
    {"critical heat", [](Reading& r) { r.heat = ThermalState::critical; }, OutputSize::p2160,
     false},
    {"heat beyond the named states", [](Reading& r) { r.heat = static_cast<ThermalState>(7); },
     OutputSize::p1080, false},
    {"no fan", [](Reading& r) { r.hasFan = false; }, OutputSize::p1080, true},
    {"median not a number", [](Reading& r) { r.median = notANumber; }, OutputSize::p1080, false},
    {"p99 not a number", [](Reading& r) { r.p99 = notANumber; }, OutputSize::p2160, false},
    {"late share not a number", [](Reading& r) { r.lateShare = notANumber; }, OutputSize::p1080,
     false},
};

TEST(HeadroomVerdict, OffersASizeOnlyWhenEveryLimitHolds) {
  for (const VerdictCase& verdictCase : verdictCases) {
    // Built anew for each row, so that one row's change can't carry over into the next.
    Reading reading = smooth();
    verdictCase.change(reading);
    const Verdict verdict = Headroom::verdict(reading, verdictCase.size);
    EXPECT_EQ(verdict.isOffered(), verdictCase.offered) << verdictCase.name;
    // isOffered() and kind() are checked separately because they must agree on the same decision.
    EXPECT_EQ(verdict.kind(),
              verdictCase.offered ? Verdict::Case::offered : Verdict::Case::notOnThisMac)
        << verdictCase.name;
  }
}

// Whole sentences are compared, so the size names count as well: 1440 lines read as 2K and 2160 as
// 4K, while the smaller sizes keep their line count. A missing fan adds a second sentence without
// changing the decision.
TEST(HeadroomVerdict, SaysHowTheCheckWentInOneSentence) {
  Reading noFan = smooth();
  noFan.hasFan = false;
  Reading dropped = smooth();
  dropped.dropped = 3;
  // Copied from dropped, so the three dropped pictures cause the refusal; the heat is still
  // nominal.
  Reading hotWithoutFan = dropped;
  hotWithoutFan.hasFan = false;

  EXPECT_EQ(Headroom::verdict(smooth(), OutputSize::p1440),
            Verdict::offered("This computer ran 2K smoothly in the check."));
  EXPECT_EQ(Headroom::verdict(noFan, OutputSize::p2160),
            Verdict::offered("This computer ran 4K smoothly in the check. This computer has no "
                             "fan; 4K may slow down in a warm room."));
  EXPECT_EQ(Headroom::verdict(noFan, OutputSize::p720).sentence(),
            "This computer ran 720p smoothly in the check. This computer has no fan; 720p may "
            "slow down in a warm room.");
  EXPECT_EQ(Headroom::verdict(dropped, OutputSize::p1080),
            Verdict::notOnThisMac(
                "1080p is not on this computer: it could not keep the picture smooth in the "
                "check."));
  // The fan clause belongs to an offer only.
  EXPECT_EQ(Headroom::verdict(hotWithoutFan, OutputSize::p2160).sentence(),
            "4K is not on this computer: it could not keep the picture smooth in the check.");
}

// The values are the median limit, the p99 limit and the late share. The share is per hundred
// frames, so 0.1 is one late frame in a thousand and 0.5 is five. The p99 limit of 22 is common to
// the four sizes.
TEST(HeadroomVerdict, BudgetsAreTighterBelow4K) {
  EXPECT_EQ(Headroom::budget(OutputSize::p720), (Budget{8, 22, 0.1}));
  EXPECT_EQ(Headroom::budget(OutputSize::p1080), (Budget{8, 22, 0.1}));
  EXPECT_EQ(Headroom::budget(OutputSize::p1440), (Budget{8, 22, 0.1}));
  EXPECT_EQ(Headroom::budget(OutputSize::p2160), (Budget{14, 22, 0.5}));
}

}  // namespace
