#include "AddChooseStepFixture.h"

namespace {

using AddChooseStepFixtures::AddChooseStepTest;
using QovVovividir::AddChooseStep;
using QovVovividir::AddKind;

// The wizard shows the real step on its choose page, laid out by the kind.
TEST_F(AddChooseStepTest, TheWizardShowsTheStepLaidOutByItsKind) {
  openChurch();
  openOn(AddKind::camera);
  ASSERT_NE(step(), nullptr);
  EXPECT_EQ(AddChooseStep::layout(AddKind::camera), AddChooseStep::Layout::found);
  EXPECT_EQ(AddChooseStep::layout(AddKind::webPage), AddChooseStep::Layout::webAddress);
  EXPECT_EQ(AddChooseStep::layout(AddKind::googleSlides), AddChooseStep::Layout::files);
  EXPECT_EQ(AddChooseStep::layout(AddKind::pdf), AddChooseStep::Layout::files);
}

}  // namespace
