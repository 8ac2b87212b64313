#include "QovVovividir/Plumbing/WindowSize.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "QovVovividir/Plumbing/FrameText.h"
#include "SetupStore/Defaults.h"
#include "Support/OwnProcess.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"
#include "Support/X11/XvfbServer.h"

namespace {

using QovVovividir::WindowSize;

constexpr int failureLimitMs = 5000;

// Where the X server itself has the window's content, on the root window: asked over a
// connection of the test's own, so that Qt's idea of the geometry is not what is checked.
std::optional<QRect> placeOnTheServer(const QWidget& window) {
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(x.get())) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data->root;
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
      xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), id), nullptr), &std::free);
  const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
      xcb_translate_coordinates_reply(x.get(), xcb_translate_coordinates(x.get(), id, root, 0, 0),
                                      nullptr),
      &std::free);
  if (!size || !origin) return std::nullopt;
  return QRect(origin->dst_x, origin->dst_y, size->width, size->height);
}

TEST(WindowSizeOnXvfb, AWindowMovedSomewhereOpensThereNextTime) {
  // The program's application object runs on the platform it was started with; the scenario
  // needs X11, so it runs in a process of its own started on this test's server.
  std::optional<TestSupport::XvfbServer> server;
  std::optional<TestSupport::ScopedVariables> onServer;
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    server.emplace(1280, 800);
    ASSERT_EQ(server->failure(), "");
    onServer.emplace(std::vector<TestSupport::ScopedVariables::Setting>{
        {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server->display()}, {"WAYLAND_DISPLAY", {}}});
  }
  TestSupport::inProcessOfItsOwn([] {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TestSupport::TemporaryFolder folder;
    SetupStore::Defaults defaults(folder / "defaults.json");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed(321, 234, 640, 480);
    {
      QWidget first;
      WindowSize::attach(first, defaults);
      first.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
      EXPECT_EQ(placeOnTheServer(first), WindowSize::firstFrame(screen));
      first.setGeometry(placed);
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return placeOnTheServer(first) == placed; }, failureLimitMs));
      first.close();
    }
    EXPECT_EQ(defaults.value(WindowSize::key),
              SetupStore::Defaults::Value(QovVovividir::FrameText::write(placed)));

    QWidget second;
    WindowSize::attach(second, defaults);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(placeOnTheServer(second), placed);
  });
}

}  // namespace
