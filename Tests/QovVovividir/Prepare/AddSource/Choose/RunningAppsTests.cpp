#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputKit/Contract/AppSoundConfig.h"
#include "QovVovividir/Prepare/AddSource/Choose/RunningApps.h"
#include "Studio/Inputs/InputActions.h"

namespace {

using Client = Platform::SoundServer::Client;
using Desktop = Platform::RunningDesktopApp;
using QovVovividir::RunningApps;

Client client(std::map<std::string, std::string> properties) {
  static std::uint32_t index = 0;
  return {++index, std::move(properties)};
}

// Processes 100 and below are this program's (itself and the browsers it started).
bool ours(pid_t process) { return process <= 100; }

std::vector<std::string> names(const std::vector<Studio::SourceChoice>& apps) {
  std::vector<std::string> listed;
  for (const Studio::SourceChoice& app : apps) listed.push_back(app.name);
  return listed;
}

std::string appIDOf(const Studio::SourceChoice& app) {
  const auto* config = app.config.as<InputKit::AppSoundConfig>();
  return config != nullptr ? config->bundleID : std::string("(not an app)");
}

TEST(RunningAppsTest, EachAppIsListedOnceByTheIdTheAppSoundInputFindsItBy) {
  const std::vector<Client> clients{
      client({{"application.id", "org.videolan.vlc"},
              {"application.name", "VLC media player"},
              {"application.process.binary", "vlc"},
              {"application.process.id", "4000"}}),
      // A second stream of the same app, under another name: the first name stays.
      client({{"application.id", "org.videolan.vlc"},
              {"application.name", "VLC (2)"},
              {"application.process.id", "4001"}}),
      client({{"application.process.binary", "spotify"}, {"application.process.id", "4100"}}),
      // An empty id is no id: the binary names it.
      client({{"application.id", ""},
              {"application.process.binary", "obs"},
              {"application.name", "OBS"}}),
  };
  const std::vector<Studio::SourceChoice> apps = RunningApps::of(clients, {}, ours);
  ASSERT_EQ(names(apps), (std::vector<std::string>{"OBS", "spotify", "VLC media player"}));
  EXPECT_EQ(appIDOf(apps[0]), "obs");
  EXPECT_EQ(appIDOf(apps[1]), "spotify") << "without a name, the id names it";
  EXPECT_EQ(appIDOf(apps[2]), "org.videolan.vlc");
  EXPECT_EQ(apps[2], Studio::InputActions::app("org.videolan.vlc", "VLC media player"));
}

TEST(RunningAppsTest, ThisProgramItsBrowsersAndClientsWithoutAnIdAreLeftOut) {
  const std::vector<Client> clients{
      client({}),
      client({{"application.name", "No id at all"}, {"application.process.id", "5000"}}),
      client({{"application.id", "tessary"}, {"application.process.id", "42"}}),
      client({{"application.process.binary", "chromium"}, {"application.process.id", "100"}}),
      // This program's own id on a client of its own comes first; another program of the same
      // id is still listed.
      client({{"application.id", "tessary"}, {"application.process.id", "6000"}}),
      // A process id that cannot be read says nothing about whose it is.
      client({{"application.id", "mpv"}, {"application.process.id", "12x"}}),
      client({{"application.id", "vlc"}, {"application.process.id", "-5"}}),
  };
  EXPECT_EQ(names(RunningApps::of(clients, {}, ours)),
            (std::vector<std::string>{"mpv", "tessary", "vlc"}));
  EXPECT_TRUE(RunningApps::of({}, {}, ours).empty());
}

TEST(RunningAppsTest, NamesSortByTheirNumbersValueAndLongOrBrokenNamesAreCutValid) {
  const std::string huge(64 * 1024, 'a');
  const std::vector<Client> clients{
      client({{"application.id", "tone10"}, {"application.name", "Tone 10"}}),
      client({{"application.id", "tone2"}, {"application.name", "Tone 2"}}),
      // Cut in the middle of the "é" after 255 letters: the broken letter goes.
      client({{"application.id", "long"},
              {"application.name", std::string(255, 'Z') + "\xC3\xA9" + huge}}),
      client({{"application.id", "broken"}, {"application.name", "Bad \xFF name"}}),
  };
  const std::vector<Studio::SourceChoice> apps = RunningApps::of(clients, {}, ours);
  ASSERT_EQ(apps.size(), 4u);
  EXPECT_EQ(apps[0].name, "Bad \xEF\xBF\xBD name");
  EXPECT_EQ(apps[1].name, "Tone 2");
  EXPECT_EQ(apps[2].name, "Tone 10");
  EXPECT_EQ(apps[3].name, std::string(255, 'Z'));
}

// The desktop's applications running now are listed before they play, by their program's file
// name; one a client already lists, by its id or its program, is not listed twice, and this
// program's own are left out.
TEST(RunningAppsTest, DesktopAppsNotPlayingYetAreListedByTheirProgram) {
  const std::vector<Client> clients{
      client({{"application.id", "org.videolan.vlc"},
              {"application.name", "VLC media player"},
              {"application.process.binary", "vlc"},
              {"application.process.id", "4000"}}),
      client({{"application.process.binary", "spotify"}, {"application.process.id", "4100"}}),
  };
  const std::vector<Desktop> desktop{
      {"vlc", "VLC", 4000},
      {"spotify", "Spotify", 4100},
      {"zoom", "Zoom Meetings", 4200},
      {"zoom", "Zoom Meetings", 4201},
      {"audacity", "Audacity", 4300},
      {"chromium", "Chromium", 90},
      {"nameless", "", 4400},
  };
  const std::vector<Studio::SourceChoice> apps = RunningApps::of(clients, desktop, ours);
  EXPECT_EQ(names(apps), (std::vector<std::string>{"Audacity", "nameless", "spotify",
                                                   "VLC media player", "Zoom Meetings"}));
  EXPECT_EQ(apps.back(), Studio::InputActions::app("zoom", "Zoom Meetings"));
  EXPECT_EQ(names(RunningApps::of({}, {{"audacity", "Audacity", 4300}}, ours)),
            std::vector<std::string>{"Audacity"});
}

}  // namespace
