/*
 * Exercises an Observable through the callbacks registered on it and the Observation handles
 * returned for them. Callbacks append to a list of strings, so one comparison shows who was told,
 * with what value and in which order. A handle must be kept for as long as its callback should
 * hear changes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"

namespace {

using Platform::Observable;
using Platform::Observation;

TEST(Observable, TellsObserversOfRealChangesOnlyInTheOrderTheyCame) {
  Observable<std::string> name("Morning");
  std::vector<std::string> heard;
  const Observation first =
      name.observe([&](const std::string& now) { heard.push_back("1 " + now); });
  const Observation second =
      name.observe([&](const std::string& now) { heard.push_back("2 " + now); });

  // Setting the value already held returns false and calls nobody.
  EXPECT_FALSE(name.set("Morning"));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(name.set("Evening"));
  EXPECT_EQ(name.get(), "Evening");
  EXPECT_EQ(heard, (std::vector<std::string>{"1 Evening", "2 Evening"}));
}

TEST(Observable, AnEndedObservationIsNotCalledAgainEvenFromInsideANotification) {
  Observable<int> count(0);
  std::vector<std::string> heard;
  std::optional<Observation> later;
  // This observer runs first because it was registered first, so it can end `later` while the same
  // notification is still going round.
  Observation first = count.observe([&](int) {
    heard.push_back("first");
    later.reset();  // ends the one registered after it, before it is told
  });
  later.emplace(count.observe([&](int) { heard.push_back("later"); }));
  count.set(1);
  EXPECT_EQ(heard, std::vector<std::string>{"first"});

  first.end();
  count.set(2);
  EXPECT_EQ(heard, std::vector<std::string>{"first"});

  {
    const Observation scoped =
        count.observe([&](int value) { heard.push_back(std::to_string(value)); });
    // Only the scoped observer is left, and leaving the block ends it, so the 4 is not heard.
    count.set(3);
  }
  count.set(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "3"}));
}

}  // namespace
