// The toolbar while the church streams to a real nginx: the bar through each kind of service
// run, and the destination lights following the stream as it sends, is refused and loses its
// server.
#include <gtest/gtest.h>

#include <QLabel>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "QovVovividir/Live/Toolbar/ToolbarFixture.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using Strings = std::vector<std::string>;
using Light = Studio::DestinationStatus::Light;
using Kind = Studio::SavedDestination::Kind;

class ToolbarOverNginx : public ToolbarFixtures::ToolbarTest {
 protected:
  static constexpr const char* key = "toolbar-key-5521";

  // The church's own server saved with its key in the studio's store.
  void openWithServer() {
    openReady();
    save("main", "Main", key);
    makeToolbar();
  }

  void save(const char* id, const char* name, const std::string& streamKey) {
    const Studio::SavedDestination server(
        id, Kind::custom, name,
        Platform::Url("rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live"));
    ASSERT_EQ(rig->session().add(server, streamKey), std::nullopt);
  }

  // The destination's light as the bar shows it: its colour and what accessibility reads.
  struct Shown {
    std::optional<Light> light;
    std::string said;
  };
  Shown light(const char* name) const {
    for (QWidget* box : toolbar->findChildren<QWidget*>()) {
      if (box->toolTip() != QString::fromLatin1(name)) continue;
      for (QWidget* inside : box->findChildren<QWidget*>()) {
        if (auto* icon = dynamic_cast<QovVovividir::DestinationIcon*>(inside)) {
          return {icon->light(), box->accessibleName().toStdString()};
        }
      }
    }
    ADD_FAILURE() << "no light for " << name;
    return {};
  }

  bool lightIs(const char* name, Light wanted, const std::string& said) const {
    const Shown shown = light(name);
    return shown.light == wanted && shown.said.rfind(said, 0) == 0;
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", key, {}, true};
};

// Every kind of run shows the LIVE pill and the buttons that continue and end it; only the
// recorder's count shows the REC clock. After the end the bar offers to go live again.
TEST_F(ToolbarOverNginx, TheBarFollowsEachKindOfServiceRun) {
  struct Case {
    const char* name;
    bool stream;
    bool record;
  };
  openWithServer();
  const Strings notLive{"Tessary", "Full", "Not live", "Not recording"};
  EXPECT_EQ(texts(), notLive);
  for (const Case& each : {Case{"streaming-and-recording", true, true},
                           Case{"streaming-only", true, false},
                           Case{"recording-only", false, true}}) {
    SCOPED_TRACE(each.name);
    const std::set<std::string> ids =
        each.stream ? std::set<std::string>{"main"} : std::set<std::string>{};
    ASSERT_EQ(rig->session().goLiveAtOnce("Morning", each.record, ids, false), std::nullopt);
    ASSERT_TRUE(tickedUntil([&] {
      return rig->session().isLive() && rig->session().isRecording() == each.record &&
             (!each.stream || lightIs("Main", Light::sending, "Main, Sending"));
    }));
    liveFor(59.9);
    tick();
    const Strings shown = texts();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ((Strings{shown[0], shown[1], shown[2]}), (Strings{"Tessary", "Full", "LIVE 00:00:59"}));
    EXPECT_EQ(shown[3].rfind("REC ", 0) == 0, each.record) << shown[3];
    if (!each.record) {
      EXPECT_EQ(shown[3], "Not recording");
    }
    EXPECT_EQ(serviceButtons(), (Strings{"toolbar.nextservice", "toolbar.end"}));
    EXPECT_EQ(light("Main").light, each.stream ? Light::sending : Light::ready);
    ViewTests::saveGrab(*toolbar, "LiveWindow", std::string("toolbar-live-") + each.name);

    endService();
    tick();
    EXPECT_EQ(texts(), notLive);
    EXPECT_EQ(serviceButtons(), (Strings{"toolbar.golive"}));
    EXPECT_EQ(light("Main").said, "Main, Ready");
  }
}

// The lights are a snapshot the bar reads each second: green while nginx takes the stream, red
// for the destination whose key nginx refuses, grey for one not chosen, amber once nginx is
// gone and the stream tries to reach it again.
TEST_F(ToolbarOverNginx, TheDestinationLightsFollowTheStream) {
  openWithServer();
  save("spare", "Spare", "not-the-key");
  save("backup", "Backup", key);
  settle();
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", false, {"main", "spare"}, false), std::nullopt);
  ASSERT_TRUE(tickedUntil([&] {
    return lightIs("Main", Light::sending, "Main, Sending") &&
           lightIs("Spare", Light::failed, "Spare, Failed");
  })) << light("Main").said << " | " << light("Spare").said;
  EXPECT_EQ(light("Backup").said, "Backup, Ready");
  EXPECT_EQ(light("Backup").light, Light::ready);
  ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-lights-sending-and-failed");

  nginx.kill();
  ASSERT_TRUE(tickedUntil([&] { return lightIs("Main", Light::reconnecting, "Main, Reconnecting"); }))
      << light("Main").said;
  EXPECT_EQ(light("Spare").light, Light::failed);
  ViewTests::saveGrab(*toolbar, "LiveWindow", "toolbar-lights-reconnecting");
}

}  // namespace
