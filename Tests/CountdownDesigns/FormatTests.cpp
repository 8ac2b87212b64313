#include <gtest/gtest.h>

#include "CountdownDesigns/CountdownCatalog.h"

namespace {
TEST(Placeholder, Builds) { EXPECT_TRUE(true); }
}  // namespace
