#include "Platform/Time/HostTimeZone.h"

#include <gtest/gtest.h>
#include <unicode/smpdtfmt.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Support/OwnProcess.h"
#include "Support/ScopedVariables.h"

namespace {

std::string zoneName(const icu::TimeZone& zone) {
  icu::UnicodeString id;
  zone.getID(id);
  std::string name;
  id.toUTF8String(name);
  return name;
}

// Threads asking for the host's zone all at once, while others make date formats without a
// zone (which makes ICU detect its own default zone, the first time in the process), agree on
// the zone, each with an object of its own. Without TZ, ICU reads the zone's name from
// /etc/localtime into a buffer of its own: there the thread sanitizer's build sees the
// detections meet unless they are kept apart.
TEST(HostTimeZone, ThreadsAskingAtOnceAgreeEachWithItsOwnZone) {
  TestSupport::inProcessOfItsOwn([] {
    const TestSupport::ScopedVariables fromTheSystem({{"TZ", std::nullopt}});
    constexpr int askers = 8;
    constexpr int asks = 50;
    std::vector<std::vector<std::unique_ptr<icu::TimeZone>>> found(askers);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 2 * askers; ++thread) {
      threads.emplace_back([thread, &found] {
        for (int ask = 0; ask < asks; ++ask) {
          if (thread < askers) {
            found[static_cast<std::size_t>(thread)].push_back(Platform::hostTimeZone());
          } else {
            UErrorCode status = U_ZERO_ERROR;
            const icu::SimpleDateFormat format(icu::UnicodeString(u"yyyy-MM-dd"), status);
            EXPECT_TRUE(U_SUCCESS(status));
          }
        }
      });
    }
    for (std::thread& each : threads) each.join();

    const std::unique_ptr<icu::TimeZone> host = Platform::hostTimeZone();
    ASSERT_TRUE(host);
    std::set<const icu::TimeZone*> objects;
    for (const auto& asked : found) {
      for (const auto& zone : asked) {
        ASSERT_TRUE(zone);
        EXPECT_EQ(zoneName(*zone), zoneName(*host));
        objects.insert(zone.get());
      }
    }
    EXPECT_EQ(objects.size(), std::size_t{askers * asks});
  });
}

// A zone named by TZ is the one found, read anew when TZ changes.
TEST(HostTimeZone, FollowsTheZoneVariable) {
  for (const std::string zone : {"America/Chicago", "Asia/Tokyo"}) {
    const TestSupport::ScopedVariables named({{"TZ", zone}});
    EXPECT_EQ(zoneName(*Platform::hostTimeZone()), zone);
  }
}

}  // namespace
