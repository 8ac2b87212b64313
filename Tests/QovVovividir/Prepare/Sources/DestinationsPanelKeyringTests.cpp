// The destinations panel over the desktop's real keyring, run by keyring-session.sh with a home
// of its own: "Keyring" tests in a D-Bus session with gnome-keyring, "NoKeyring" tests with the
// session bus at a socket that does not exist. The key states are the keyring's, a removal
// takes the keyring's item with it, and without a keyring nothing fails loudly and no key lies
// in a file.
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OutputKit/Service/StreamKeys.h"
#include "QovVovividir/Prepare/Sources/DestinationsPanelFixture.h"
#include "Support/Keyring/KeyringItems.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace DestinationsPanelTests {
namespace {

const std::string service = OutputKit::StreamKeys::keychainService;
const std::string streamKey = "st-annes-key-7f3a";

class KeyringDestinationsPanel : public PanelTest {
 protected:
  void SetUp() override { openWith(Studio::SecretStore::keychain(service)); }

  std::string atNginx() const {
    return "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live";
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
};

TEST_F(KeyringDestinationsPanel, KeyStatesAndRemovalsAreTheKeyrings) {
  save("church", Kind::custom, "Church", atNginx(), streamKey);
  save("hall", Kind::custom, "Hall", atNginx(), streamKey);
  save("keyless", Kind::youTube, "Morning stream", std::nullopt, std::nullopt);
  ASSERT_EQ(TestSupport::itemCount(service, "church"), 1);
  ASSERT_EQ(TestSupport::itemCount(service, "keyless"), 0);
  showPanel();
  EXPECT_EQ(keyState("church"), "Key saved in your keyring");
  EXPECT_EQ(keyState("keyless"), "Needs a key");
  EXPECT_FALSE(button("destinations.keyless.test").isEnabled());
  EXPECT_TRUE(button("destinations.keyless.change").isEnabled());
  EXPECT_TRUE(part("destinations.keyless.remove").isEnabled());
  grab("keyring");

  answer(askToRemove("church"), "Cancel");
  QTest::keyClick(&askToRemove("church"), Qt::Key_Escape);
  settle();
  EXPECT_NE(find("destinations.church"), nullptr);
  EXPECT_EQ(TestSupport::itemCount(service, "church"), 1);

  answer(askToRemove("church"), "Remove");
  EXPECT_EQ(find("destinations.church"), nullptr);
  EXPECT_EQ(TestSupport::itemCount(service, "church"), 0);
  EXPECT_EQ(TestSupport::itemCount(service, "hall"), 1);
}

// The studio opened again finds its destinations in the defaults and their keys in the keyring,
// and tests them with those keys.
TEST_F(KeyringDestinationsPanel, ReopeningKeepsTheDestinationsAndTheirKeys) {
  save("church", Kind::custom, "Church", atNginx(), streamKey);
  save("keyless", Kind::facebook, "Church page", std::nullopt, std::nullopt);
  rig->shutdown();
  rig.reset();
  openWith(Studio::SecretStore::keychain(service));
  showPanel();
  ASSERT_EQ(rig->session().destinations().size(), 2u);
  EXPECT_EQ(keyState("church"), "Key saved in your keyring");
  EXPECT_EQ(keyState("keyless"), "Needs a key");
  test("church");
  ASSERT_TRUE(answered());
  EXPECT_EQ(said("church"), "Church is ready: it took the address and the stream key.");
  EXPECT_EQ(TestSupport::filesHolding(streamKey), std::vector<std::filesystem::path>{});
}

class NoKeyringDestinationsPanel : public PanelTest {
 protected:
  void SetUp() override { openWith(Studio::SecretStore::keychain(service)); }

  // Whether any file of the test's folder or the home holds the text.
  bool written(const std::string& text) const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      if (!entry.is_regular_file()) continue;
      std::ostringstream bytes;
      bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
      if (bytes.str().find(text) != std::string::npos) return true;
    }
    return !TestSupport::filesHolding(text).empty();
  }
};

// Without a keyring no key can be stored or read: every row needs a key and cannot be tested,
// the add sheet keeps nothing, and a removal still removes the destination.
TEST_F(NoKeyringDestinationsPanel, EveryRowNeedsAKeyAndNothingBreaks) {
  rig->session().setDestinations({SavedDestination("church", Kind::youTube, "Morning stream"),
                                  SavedDestination("hall", Kind::facebook, "Church page")});
  showPanel();
  for (const std::string id : {"church", "hall"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(keyState(id), "Needs a key");
    EXPECT_FALSE(button("destinations." + id + ".test").isEnabled());
    EXPECT_TRUE(button("destinations." + id + ".change").isEnabled());
  }
  grab("no-keyring");

  click(button("destinations.add"));
  ASSERT_NE(panel->sheet(), nullptr);
  QWidget* key = panel->sheet()->findChild<QWidget*>("destination.key");
  ASSERT_NE(key, nullptr);
  QTest::keyClicks(key, QString::fromStdString(streamKey));
  QTest::keyClick(key, Qt::Key_Return);
  settle();
  EXPECT_NE(panel->sheet(), nullptr) << "a key not kept leaves the sheet open";
  EXPECT_EQ(rig->session().destinations().size(), 2u);
  QTest::keyClick(panel->sheet(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(panel->sheet(), nullptr);

  answer(askToRemove("church"), "Remove");
  EXPECT_EQ(find("destinations.church"), nullptr);
  EXPECT_EQ(keyState("hall"), "Needs a key");
  EXPECT_FALSE(written(streamKey));
}

}  // namespace
}  // namespace DestinationsPanelTests
