// An NDI source on the network, found by the wizard's look through the program's NDI runtime
// (the stand-in one: the real runtime is not free to install here), added to "Welcome" and
// shown.
#include "AddSourceEndToEndFixture.h"

#include "NDIBridge/NDIBridge.h"

namespace {

using AddSourceEndToEnd::AddSourceEndToEndTest;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

constexpr const char* stageSlides = "STAGE (Slides)";
// The sender's blue, as blue, green, red and alpha bytes and as the studio shows it.
constexpr std::uint8_t blue[4] = {220, 120, 30, 255};
const QColor shownBlue(30, 120, 220);

TEST_F(AddSourceEndToEndTest, AnNDISourceOnTheNetworkIsFoundAddedToWelcomeAndShown) {
  ndi.reset();
  ndi.setConnections(1);
  ndi.addNamed(stageSlides);
  // The sender's next picture whenever a receiver has taken one.
  turns.push_back([this, taken = std::int32_t{-1}]() mutable {
    const std::int32_t now = ndi.captures();
    if (now == taken) return;
    taken = now;
    std::vector<std::uint8_t> picture(64 * 36 * 4);
    for (std::size_t at = 0; at < picture.size(); ++at) picture[at] = blue[at % 4];
    ndi.queuePicture(64, 36, 64 * 4, NDI_BRIDGE_FOURCC_BGRA, picture, 0);
  });

  const auto looksBlue = [](const QImage& picture) { return middleIs(picture, shownBlue); };
  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::ndi));
  ASSERT_NO_FATAL_FAILURE(choose(stageSlides));
  grabChoosePage(AddKind::ndi, looksBlue);
  const std::optional<Studio::SavedInput> input = addedAndShown(AddKind::ndi, Kind::ndi, looksBlue);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->deviceName, stageSlides);
  expectKeptOverReopening(*input, true);
}

}  // namespace
