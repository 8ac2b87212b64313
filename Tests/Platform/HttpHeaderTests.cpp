/*
 * Checks that setting a header edits the list in place and that looking one up ignores case but
 * wants the whole name.
 */
#include "Platform/Http/HttpHeader.h"

#include <gtest/gtest.h>

namespace {

using Platform::HttpHeaders;

TEST(HttpHeader, SetReplacesEveryHeaderOfTheNameWhateverItsCaseAndKeepsTheOthers) {
  HttpHeaders headers{{"Accept", "text/plain"},
                      {"authorization", "Bearer old"},
                      {"X-Church", "7"},
                      {"AUTHORIZATION", "Basic other"}};
  // Two entries match: the new value takes the first one's place under its old spelling, and the
  // second is dropped.
  Platform::setHeader(headers, "Authorization", "Bearer new");
  EXPECT_EQ(
      headers,
      (HttpHeaders{{"Accept", "text/plain"}, {"authorization", "Bearer new"}, {"X-Church", "7"}}));
  Platform::setHeader(headers, "X-Added", "yes");
  EXPECT_EQ(headers.back(), (Platform::HttpHeader{"X-Added", "yes"}));
  EXPECT_EQ(Platform::headerValue(headers, "x-church"), "7");
  EXPECT_EQ(Platform::headerValue(headers, "X-Chur"), std::nullopt);
}

}  // namespace
