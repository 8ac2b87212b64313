// The destination sheet over the desktop's real keyring, run by keyring-session.sh with a home
// of its own: "Keyring" tests in a D-Bus session with gnome-keyring, "NoKeyring" tests with the
// session bus at a socket that does not exist. A key reaches the keyring only by the save, is
// tried from there by a changed destination's test, and lies in no file of the home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <string>
#include <vector>

#include "OutputKit/Service/StreamKeys.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheetFixture.h"
#include "Support/Keyring/KeyringItems.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace DestinationSheetTests {
namespace {

const std::string service = OutputKit::StreamKeys::keychainService;
const std::string streamKey = "st-annes-key-7f3a";

class KeyringSheet : public SheetTest {
 protected:
  void SetUp() override {
    openWith(Studio::SecretStore::keychain(service));
    secrets = {streamKey, "not-the-key"};
  }

  std::string atNginx() const {
    return "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live";
  }
  std::string tested() {
    click(button("destination.test"));
    EXPECT_TRUE(answered());
    return sentence("destination.said").toStdString();
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey};
};

TEST_F(KeyringSheet, TheKeyIsKeptOnlyBySavingAndTriedFromTheKeyring) {
  present();
  click(tile(Kind::custom));
  type(field("destination.name"), "Church");
  type(field("destination.address"), qt(atNginx()));
  QGuiApplication::clipboard()->setText(qt(" " + streamKey + "\n"));
  click(button("destination.key.paste"));
  EXPECT_EQ(tested(), "Church is ready: it took the address and the stream key.");
  EXPECT_EQ(TestSupport::serviceItemCount(service), 0);
  click(button("destination.save"));
  EXPECT_EQ(closes, 1);
  dropClosed();
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  const std::string id = rig->session().destinations().at(0).id;
  EXPECT_EQ(TestSupport::itemCount(service, id), 1);
  EXPECT_EQ(rig->session().keys().read(id), streamKey);
  EXPECT_EQ(TestSupport::filesHolding(streamKey), std::vector<std::filesystem::path>{});

  // Changed without a key, the test tries the kept one; a key typed and saved replaces it.
  present(id);
  EXPECT_EQ(tested(), "Church is ready: it took the address and the stream key.");
  type(field("destination.key"), "not-the-key");
  click(button("destination.save"));
  dropClosed();
  EXPECT_EQ(rig->session().keys().read(id), "not-the-key");
  EXPECT_EQ(TestSupport::itemCount(service, id), 1);
  present(id);
  EXPECT_EQ(tested(), "Church did not accept the stream key. Copy the key again and replace it.");
  grab("changing-saved-key-refused");
}

class NoKeyringSheet : public SheetTest {
 protected:
  void SetUp() override { openWith(Studio::SecretStore::keychain(service)); }
};

// With no keyring to keep the key, the sheet stays open with the sentence in amber, adds
// nothing, and from then on shows the fields' problems.
TEST_F(NoKeyringSheet, AFailedSaveStaysOpenAndShowsTheProblems) {
  present();
  secrets.push_back("refused-key");
  type(field("destination.key"), "refused-key");
  click(button("destination.save"));
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(sentence("destination.problem"),
            "This computer's keyring did not keep the key. Try again.");
  EXPECT_EQ(part<QLabel>("destination.problem").palette().color(QPalette::WindowText),
            QovVovividir::Theme::amber());
  EXPECT_TRUE(rig->session().destinations().empty());
  grab("failed-save");

  type(field("destination.key"), "");
  EXPECT_EQ(problemUnder("destination.key"), "Paste the stream key.");
  EXPECT_FALSE(button("destination.save").isEnabled());
  // A platform chosen clears the save's sentence.
  click(tile(Kind::facebook));
  EXPECT_EQ(sentence("destination.problem"), "");
}

}  // namespace
}  // namespace DestinationSheetTests
