#include <gtest/gtest.h>

#include <functional>

#include "QovVovividir/Library/Page/BrevaneContent.h"

namespace {

using QovVovividir::SignInAction;

// The live window's action is compared by who made it: storing the one held is no change, a
// new one is, and an empty function is no action at all.
TEST(SignInAction, CopiesAreTheSameActionAndAnEmptyFunctionIsNone) {
  int started = 0;
  const SignInAction action([&] { ++started; });
  const SignInAction copy = action;
  const SignInAction again([&] { ++started; });
  EXPECT_TRUE(action);
  EXPECT_EQ(copy, action);
  EXPECT_NE(again, action);
  EXPECT_FALSE(SignInAction(std::function<void()>()));
  EXPECT_EQ(SignInAction(std::function<void()>()), SignInAction());
  copy();
  SignInAction()();
  EXPECT_EQ(started, 1);
}

}  // namespace
