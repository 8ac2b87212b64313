/*
 * Builds the Sunday page from the studio fixture after giving it a note and a contact, then checks
 * what reached the page. The note and the edit come first because glance() is asked once and the
 * expectations read that one result. The moment is passed in, which fixes the printed date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Studio/Setup/SundayActionsFixture.h"

namespace {

using namespace SundayActionsFixtures;
using Studio::SundayGlance;

class SundayGlanceStudioTest : public SundayActionsTest {};

TEST_F(SundayGlanceStudioTest, TheChurchsStudioFillsThePage) {
  sunday->setNote("Lights down", SceneID(sunday->parts().begin()->id.rawValue));
  sunday->edit([](SundayPlan& plan) { plan.whoToCall = "Sam, 555 0100"; });
  const SundayGlance glance = sunday->glance("St Anne's", newYork(3, 5, 15));

  EXPECT_EQ(glance.church, "St Anne's");
  EXPECT_EQ(glance.when, "Set the service time");
  ASSERT_FALSE(glance.before.empty());
  EXPECT_EQ(glance.before.front(), "Front camera is plugged in and shows the right picture")
      << "the catalogue's first picture comes first";
  const auto disk = std::find(glance.before.begin(), glance.before.end(),
                              std::string("The recording disk has room"));
  ASSERT_NE(disk, glance.before.end());
  // The search ends at the disk line and returns it when nothing matched, so a different iterator
  // means the sound line was found earlier.
  EXPECT_TRUE(std::find(glance.before.begin(), disk, std::string("Sound desk is plugged in and heard")) !=
              disk)
      << "sound lines come before the disk line";
  // Parts left off the page must still be counted.
  EXPECT_EQ(glance.parts.size() + static_cast<std::size_t>(glance.moreParts),
            sunday->parts().size());
  ASSERT_FALSE(glance.parts.empty());
  EXPECT_EQ(glance.parts.front().key, 1);
  EXPECT_EQ(glance.parts.front().note, "Lights down");
  for (const SundayGlance::Part& part : glance.parts) EXPECT_LE(part.pictures.size(), 2U);
  EXPECT_EQ(glance.whoToCall, "Sam, 555 0100");
  EXPECT_EQ(glance.printed, "Tessary · printed March 5, 2024");
}

}  // namespace
