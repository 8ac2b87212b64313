// The volunteer ends a service streaming to a real nginx by holding the end button for one
// second of the studio's clock; a shorter hold or a click leaves it on air.
#include <gtest/gtest.h>

#include <QMouseEvent>

#include <filesystem>
#include <string>

#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Controls/HoldToEndButton.h"
#include "QovVovividir/Live/Volunteer/VolunteerFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using namespace VolunteerFixtures;

// Given both to the server and to the saved destination, which must agree for the stream to be
// accepted.
const std::string streamKey = "volunteer-live-key-5521";

class VolunteerViewOverNginx : public VolunteerTest {
 protected:
  // Puts the service on air with the test server as its only destination and without a recording,
  // and returns once the stream has arrived. Its assertions leave only this helper, not the test
  // that called it.
  void goLiveToNginx() {
    const Studio::SavedDestination server(
        "church", Studio::SavedDestination::Kind::custom, std::string("Church server"),
        Platform::Url("rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live"));
    ASSERT_EQ(rig->session().add(server, streamKey), std::nullopt);
    ASSERT_EQ(rig->session().goLiveAtOnce("Morning", false, {"church"}, false), std::nullopt);
    // More than 20,000 bytes in the server's file shows that media is flowing and not just that a
    // connection opened. The size is read only when exactly one file exists, so files[0] is there.
    ASSERT_TRUE(eventually([&] {
      const auto files = nginx.recordings();
      return files.size() == 1 && std::filesystem::file_size(files[0]) > 20'000;
    })) << "nginx receives the stream";
    settle();
  }

  QovVovividir::HoldToEndButton* end() const {
    return find<QovVovividir::HoldToEndButton>("volunteer.end");
  }

  // Being a member, the server outlives TearDown, where the service is ended, so the stream is
  // closed while nginx still runs.
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey, {}, true};
};

TEST_F(VolunteerViewOverNginx, HoldingEndForOneSecondEndsTheStreamAndGoLiveComesBack) {
  openWith();
  press("volunteer.scene.1");
  goLiveToNginx();
  // The status clock and the queue's clock are separate: this sets 75 s, read as 00:01:15, and the
  // advance below makes the line read it.
  now = rig->session().run()->opened.advanced(75);
  main.advance(1);
  EXPECT_EQ(view->status().first(), "LIVE 00:01:15");
  EXPECT_EQ(view->status().second(), QString::fromUtf8("· Not recording"));
  ASSERT_NE(end(), nullptr);
  ASSERT_TRUE(end()->isVisibleTo(view.get()));
  EXPECT_FALSE(shown("volunteer.golive"));
  ViewTests::saveGrab(*view, "Volunteer", "live-streaming");

  const QPoint inside = end()->rect().center();
  // A click and a hold let go after 0.9 s end nothing.
  QTest::mouseClick(end(), Qt::LeftButton, {}, inside);
  // Waiting longer than a full hold would expose a count that went on after the release.
  main.advance(2);
  QTest::mousePress(end(), Qt::LeftButton, {}, inside);
  main.advance(0.9);
  QTest::mouseRelease(end(), Qt::LeftButton, {}, inside);
  main.advance(2);
  settle();
  EXPECT_TRUE(rig->session().isLive());
  EXPECT_TRUE(rig->session().isStreaming());

  QTest::mousePress(end(), Qt::LeftButton, {}, inside);
  // Stops a thousandth short of the second; the next 0.001 completes it, which pins the limit from
  // both sides.
  main.advance(0.999);
  EXPECT_TRUE(rig->session().isLive());
  main.advance(0.001);
  // The service ends while the button is still held down, without waiting for the release.
  ASSERT_TRUE(eventually([&] {
    return !rig->session().isLive() && !rig->session().isStreaming();
  }));
  settle();
  // The late release reaches a button whose work is done and must neither bring it back nor change
  // the status.
  QTest::mouseRelease(end(), Qt::LeftButton, {}, inside);
  EXPECT_TRUE(shown("volunteer.golive"));
  EXPECT_FALSE(end()->isVisibleTo(view.get()));
  EXPECT_EQ(view->status().first(), "Not live");
  EXPECT_EQ(nginx.recordings().size(), 1u) << "one publish, ended once";
}

}  // namespace
