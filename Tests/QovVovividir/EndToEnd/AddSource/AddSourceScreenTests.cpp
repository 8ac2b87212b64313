// One of the computer's two monitors (an X server of the test's own, its monitors told apart by
// their EDIDs), found by the wizard's look, added to "Welcome" and shown.
#include <xcb/xcb.h>

#include <cstdlib>

#include "AddSourceEndToEndFixture.h"
#include "Support/ChildProcess.h"

namespace {

using AddSourceEndToEnd::AddSourceEndToEndTest;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

// A monitor's EDID of its own: 128 bytes that differ from another monitor's.
std::vector<std::uint8_t> edidOf(std::uint8_t monitor) {
  std::vector<std::uint8_t> edid(128);
  for (std::size_t at = 0; at < edid.size(); ++at) {
    edid[at] = static_cast<std::uint8_t>(at * 5 + monitor);
  }
  return edid;
}

// Another program's window over the whole of an X screen, of one colour (xlogo, its logo the
// colour of its background); there once the server shows it.
class PaintedScreen {
 public:
  PaintedScreen(const std::string& display, int screen, const QColor& colour) {
    const std::string on = display + "." + std::to_string(screen);
    const char* authority = std::getenv("XAUTHORITY");
    const std::string name = colour.name().toStdString();
    pid_ = TestSupport::startChild(
        {"/usr/bin/xlogo", "-display", on, "-geometry", "1280x720+0+0", "-bg", name, "-fg", name},
        {"PATH=/usr/bin:/bin", std::string("XAUTHORITY=") + (authority ? authority : "")});
    xcb_connection_t* x = xcb_connect(on.c_str(), nullptr);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int skipped = 0; skipped < screen && screens.rem > 0; ++skipped) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!shown_ && pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
      for (int i = 0; tree != nullptr && i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            x, xcb_get_window_attributes(x, xcb_query_tree_children(tree)[i]), nullptr);
        shown_ =
            shown_ || (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE);
        std::free(attributes);
      }
      std::free(tree);
      // Once mapped, it paints in the next moments.
      std::this_thread::sleep_for(std::chrono::milliseconds(shown_ ? 300 : 20));
    }
    xcb_disconnect(x);
  }
  ~PaintedScreen() { TestSupport::endChild(pid_); }
  PaintedScreen(const PaintedScreen&) = delete;
  PaintedScreen& operator=(const PaintedScreen&) = delete;

  bool shown() const { return shown_; }

 private:
  pid_t pid_ = -1;
  bool shown_ = false;
};

TEST_F(AddSourceEndToEndTest, TheSecondScreenIsFoundAddedToWelcomeAndShown) {
  const QColor first(200, 40, 160);
  const QColor second(40, 170, 90);
  ASSERT_EQ(screens.setEDID("screen", edidOf(1), 0), "");
  ASSERT_EQ(screens.setEDID("screen", edidOf(2), 1), "");
  const PaintedScreen one(screens.display(), 0, first);
  const PaintedScreen two(screens.display(), 1, second);
  ASSERT_TRUE(one.shown() && two.shown());
  const std::string monitor = "Display 2 (1280 \u00D7 720)";

  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::screen));
  ASSERT_NO_FATAL_FAILURE(choose(monitor));
  EXPECT_NE(shown("addsource.choice.Display 1 (1280 \u00D7 720)"), nullptr)
      << "both monitors are listed";
  // Away from the middle, where the pointer is drawn in.
  const auto looksLikeTheSecond = [&](const QImage& picture) {
    return pointIs(picture, 0.25, 0.25, second);
  };
  grabChoosePage(AddKind::screen, looksLikeTheSecond);
  const std::optional<Studio::SavedInput> input =
      addedAndShown(AddKind::screen, Kind::screen, looksLikeTheSecond);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->deviceName, monitor);
  expectKeptOverReopening(*input, true);
}

}  // namespace
