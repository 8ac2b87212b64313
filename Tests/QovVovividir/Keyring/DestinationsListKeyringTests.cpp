// The This Sunday destinations step over the desktop's real keyring, run by keyring-session.sh
// with a home of its own in a D-Bus session with gnome-keyring: a key saved in the sheet is the
// keyring's, tested from there against nginx, and "Remove…" takes the keyring's item with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutputKit/Service/StreamKeys.h"
#include "QovVovividir/ThisSunday/Stream/DestinationsListFixture.h"
#include "Support/Keyring/KeyringItems.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace DestinationsListTests {
namespace {

const std::string service = OutputKit::StreamKeys::keychainService;
const std::string streamKey = "st-annes-key-7f3a";

class KeyringDestinationsList : public DestinationsListTest {
 protected:
  void SetUp() override { openWith(Studio::SecretStore::keychain(service)); }

  std::string atNginx() const {
    return "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live";
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
};

TEST_F(KeyringDestinationsList, AKeySavedInTheSheetWorksAndGoesWithItsRow) {
  showList();
  auto* add = list->findChild<QAbstractButton*>("sunday.destination.add");
  ASSERT_NE(add, nullptr);
  click(*add);
  settle();
  presentSheet();
  saveSheet(Kind::custom, "Church", atNginx(), streamKey);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  const std::string id = rig->session().destinations().at(0).id;
  EXPECT_EQ(TestSupport::itemCount(service, id), 1);
  EXPECT_EQ(status("Church"), "Key saved");

  press("Church");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status("Church"), "Key works");
  grab("keyring-key-works");

  choose("Church", "Remove\u2026");
  EXPECT_TRUE(rowsNamed("sunday.destination.custom").empty());
  EXPECT_TRUE(rig->session().destinations().empty());
  EXPECT_EQ(TestSupport::itemCount(service, id), 0);
  EXPECT_EQ(TestSupport::filesHolding(streamKey), std::vector<std::filesystem::path>{});
}

}  // namespace
}  // namespace DestinationsListTests
