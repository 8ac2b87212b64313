/*
 * Checks which folders the studio uses and which paths it builds below them. The first test steers
 * the lookup through environment variables and a user-dirs file in a temporary home; the second
 * starts from fixed paths and follows them through the runner's place into the setup of the after
 * board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "Studio/After/AfterBoard.h"
#include "Studio/Session/Folders.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Studio::Folders;

// This computer's folders follow the user's folders, for a home without the data variable or a
// user-dirs file, and for one that names both.
TEST(Folders, ThisComputersFollowTheUsersDataAndVideosFolders) {
  TestSupport::TemporaryFolder home;
  {
    // A missing value stands for a variable that is not set. The braces end this set of variables
    // before the next one is put in place.
    const TestSupport::ScopedVariables unset({{"HOME", home.path().string()},
                                              {"XDG_DATA_HOME", std::nullopt},
                                              {"XDG_CONFIG_HOME", std::nullopt}});
    EXPECT_EQ(Folders::mac(), (Folders{home.path() / ".local/share/Tessary",
                                       home.path() / "Videos/Tessary"}));
  }
  // An output stream does not create missing folders, so the folder has to exist before the file
  // is written.
  fs::create_directories(home.path() / "config");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // folders are read. The file holds $HOME literally; the expected Filme folder below the home
  // shows that it is expanded.
  std::ofstream(home.path() / "config/user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
  const TestSupport::ScopedVariables named(
      {{"HOME", home.path().string()},
       {"XDG_DATA_HOME", (home.path() / "data").string()},
       {"XDG_CONFIG_HOME", (home.path() / "config").string()}});
  EXPECT_EQ(Folders::mac(), (Folders{home.path() / "data/Tessary", home.path() / "Filme/Tessary"}));
}

TEST(Folders, NameTheSetupsAndTheRunnersPlacesUnderTheirOwnRoot) {
  const Folders folders{"/srv/church/Tessary", "/media/recordings"};
  EXPECT_EQ(folders.setups(), fs::path("/srv/church/Tessary/Setups"));
  EXPECT_EQ(folders.thumbnails(), fs::path("/srv/church/Tessary/Thumbnails"));
  const StreamEngine::RunnerPlace place = folders.place();
  EXPECT_EQ(place.recordings, folders.recordings);
  EXPECT_EQ(place.logs, fs::path("/srv/church/Tessary/Logs"));
  EXPECT_EQ(place.journal, fs::path("/srv/church/Tessary/carry-on journal.json"));

  const Studio::AfterBoard::Setup after = Studio::AfterBoard::Setup::of(
      folders, [] { return std::set<fs::path>{}; },
      [logs = place.logs] { return std::optional<fs::path>(logs / "Sunday.log"); });
  EXPECT_EQ(after.recordings, place.recordings);
  EXPECT_EQ(after.logs, place.logs);
  EXPECT_TRUE(after.inProgress().empty());
  // The log comes from the callback given above: Sunday.log below the runner's own logs folder.
  EXPECT_EQ(after.logInProgress(), place.logs / "Sunday.log");
}

}  // namespace
