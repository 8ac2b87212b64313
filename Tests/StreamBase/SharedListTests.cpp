#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StreamBase/Values/SharedList.h"

namespace {

using StreamBase::SharedList;

TEST(SharedList, CopiesShareUntilOneChanges) {
  const SharedList<std::string> original{"a", "b", "c"};
  SharedList<std::string> copy = original;
  EXPECT_TRUE(copy.sharesStorageWith(original));
  EXPECT_EQ(&copy[0], &original[0]) << "a copy copies no element";

  copy.edit([](std::vector<std::string>& elements) { elements[1] = "changed"; });
  EXPECT_FALSE(copy.sharesStorageWith(original));
  EXPECT_EQ(original.elements(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(copy.elements(), (std::vector<std::string>{"a", "changed", "c"}));

  // A list that is the only holder of its storage changes it in place.
  const std::string* before = &copy[0];
  copy.edit([](std::vector<std::string>& elements) { elements[0] = "A"; });
  EXPECT_EQ(&copy[0], before);

  SharedList<std::string> empty;
  EXPECT_TRUE(empty.empty());
  empty.edit([](std::vector<std::string>& elements) { elements = {"x"}; });
  EXPECT_EQ(empty.size(), 1u);
  EXPECT_TRUE(SharedList<std::string>{}.sharesStorageWith(SharedList<std::string>{}));
}

TEST(SharedList, ComparesAndHashesItsElementsInOrder) {
  const SharedList<double> a{1, 2, 3};
  const SharedList<double> built{1, 2, 3};
  const SharedList<double> reordered{3, 2, 1};
  EXPECT_EQ(a, built);
  EXPECT_NE(a, reordered);
  EXPECT_NE(a, (SharedList<double>{1, 2}));
  EXPECT_EQ(std::hash<SharedList<double>>{}(a), std::hash<SharedList<double>>{}(built));
  EXPECT_EQ(std::hash<SharedList<double>>{}(SharedList<double>{0.0}),
            std::hash<SharedList<double>>{}(SharedList<double>{-0.0}));
  // The shortcut: a list is equal to an unchanged copy of itself, even holding a NaN; lists
  // built apart compare their elements.
  const SharedList<double> withNaN{std::nan("")};
  const SharedList<double> copy = withNaN;
  EXPECT_EQ(copy, withNaN);
  EXPECT_NE(withNaN, SharedList<double>{std::nan("")});
}

}  // namespace
