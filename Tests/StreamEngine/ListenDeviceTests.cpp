/*
 * Checks that a pull into a listen output writes every sample asked for, whatever the length, and
 * that the natural order compares numbers inside names by value and lets case make no difference
 * to the words.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "StreamEngine/Listen/ListenDevice.h"
#include "StreamEngine/Listen/NaturalOrder.h"

namespace {

using StreamEngine::ListenDevice;

TEST(ListenDevicePull, FillsEveryFrameOfAPullLongerThanTheOutputTakesAtOnce) {
  SoundKit::ListenOutput output(48000, 0.1);
  for (std::size_t frames :
       {std::size_t{0}, std::size_t{1}, std::size_t{8192}, std::size_t{8193}, std::size_t{20000}}) {
    SCOPED_TRACE(frames);
    // NaN marks a sample no write has reached; a buffer of zeros could not be told from written
    // silence.
    std::vector<float> buffer(2 * frames, std::numeric_limits<float>::quiet_NaN());
    ListenDevice::pull(output, buffer, Platform::MediaTime::make(5'000'000'000, 1'000'000'000));
    for (std::size_t i = 0; i < buffer.size(); ++i) {
      ASSERT_FALSE(std::isnan(buffer[i])) << "sample " << i << " left as it was";
    }
  }
}

TEST(NaturalOrder, OrdersNumbersInNamesByTheirValue) {
  const StreamEngine::NaturalOrder order;
  struct Case {
    const char* a;
    const char* b;
  };
  // By character codes "Speaker 10" would come before "Speaker 2" and "Speaker" before "booth".
  for (const Case c : {Case{"Speaker 2", "Speaker 10"}, Case{"Booth", "Speaker 1"},
                       Case{"booth", "Speaker"}, Case{"Headphones 9", "Headphones 10 (USB)"}}) {
    EXPECT_TRUE(order.before(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(order.before(c.b, c.a)) << c.b << " < " << c.a;
  }
  EXPECT_FALSE(order.before("Speaker 2", "Speaker 2"));
}

}  // namespace
