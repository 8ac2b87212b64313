#include "Platform/RealTime/RealTimeInbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <thread>

#include "Support/Allocations/ThreadAllocations.h"

namespace {

using Platform::RealTimeInbox;
using TestSupport::ThreadAllocations;

TEST(RealTimeInbox, HandsItemsOverInOrderAndDropsAndCountsWhatFindsItFull) {
  RealTimeInbox<int> inbox(3);
  EXPECT_EQ(inbox.capacity(), 3u);
  EXPECT_FALSE(inbox.pop());
  // Round the ring several times, filling it each time.
  int next = 0;
  int expected = 0;
  for (int round = 0; round < 4; ++round) {
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(inbox.push(next++));
    EXPECT_EQ(inbox.size(), 3u);
    EXPECT_FALSE(inbox.push(-1));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(inbox.pop(), expected++);
    EXPECT_FALSE(inbox.pop());
  }
  EXPECT_EQ(inbox.dropped(), 4);
  EXPECT_EQ(inbox.size(), 0u);
}

TEST(RealTimeInbox, PushingAllocatesNothingAndWhatAPopTakesLeavesWithTheConsumer) {
  RealTimeInbox<std::shared_ptr<int>> inbox(2);
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  auto third = std::make_shared<int>(3);
  const ThreadAllocations before = ThreadAllocations::current();
  EXPECT_TRUE(inbox.push(first));              // copied
  EXPECT_TRUE(inbox.push(std::move(second)));  // moved
  EXPECT_FALSE(inbox.push(std::move(third)));  // refused: left as it was
  const ThreadAllocations pushing = ThreadAllocations::current().since(before);
  EXPECT_EQ(pushing.allocations, 0);
  EXPECT_EQ(pushing.releases, 0);
  EXPECT_EQ(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(*third, 3);

  EXPECT_EQ(first.use_count(), 2);
  std::optional<std::shared_ptr<int>> taken = inbox.pop();
  ASSERT_TRUE(taken);
  // The slot holds nothing any more: the consumer has the only other reference.
  EXPECT_EQ(first.use_count(), 2);
  taken.reset();
  EXPECT_EQ(first.use_count(), 1);
  EXPECT_EQ(**inbox.pop(), 2);
}

// Whole items arrive, in order, none twice and none made up, while both sides run flat out:
// every field of an item carries its number, so a torn slot would show.
TEST(RealTimeInboxStress, OneProducerAndOneConsumerSeeWholeItemsInOrder) {
  struct Item {
    std::array<std::uint64_t, 6> fields{};
  };
  RealTimeInbox<Item> inbox(16);
  constexpr std::uint64_t sent = 200'000;
  std::uint64_t received = 0;
  std::uint64_t last = 0;
  bool whole = true;
  bool ordered = true;
  std::thread consumer([&] {
    while (received + static_cast<std::uint64_t>(inbox.dropped()) < sent || inbox.size() > 0) {
      const std::optional<Item> item = inbox.pop();
      if (!item) continue;
      const std::uint64_t number = item->fields[0];
      for (const std::uint64_t field : item->fields) whole = whole && field == number;
      ordered = ordered && number > last;
      last = number;
      ++received;
    }
  });
  for (std::uint64_t number = 1; number <= sent; ++number) {
    Item item;
    item.fields.fill(number);
    inbox.push(item);
  }
  consumer.join();
  EXPECT_TRUE(whole);
  EXPECT_TRUE(ordered);
  EXPECT_EQ(received + static_cast<std::uint64_t>(inbox.dropped()), sent);
  EXPECT_GT(received, 0u);
}

TEST(RealTimeInboxDeathTest, NeedsASlot) {
  EXPECT_DEATH(RealTimeInbox<int>(0), "an inbox has at least one slot");
}

}  // namespace
