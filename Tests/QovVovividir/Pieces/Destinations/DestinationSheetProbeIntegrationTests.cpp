// The destination sheet's connection test against a real nginx on 127.0.0.1 (and its TLS front
// with the test's own certificate authority): each answer's sentence, the stored key of a
// changed destination, a test that works on the form as it was pressed, and a sheet cancelled
// while its test runs. No key reaches the store before the save, nor the system log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Pieces/Destinations/DestinationSheetFixture.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/ScopedVariables.h"

namespace DestinationSheetTests {
namespace {

const std::string streamKey = "st-annes-key-7f3a";

class ProbeTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    secrets = {streamKey, "not-the-key"};
  }

  std::string atNginx() const { return "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live"; }

  // A new sheet for another server, filled in.
  void fillIn(const std::string& name, const std::string& address, const std::string& key) {
    present();
    click(tile(Kind::custom));
    type(field("destination.name"), qt(name));
    type(field("destination.address"), qt(address));
    type(field("destination.key"), qt(key));
  }

  std::string tested() {
    click(button("destination.test"));
    EXPECT_TRUE(answered());
    return sentence("destination.said").toStdString();
  }

  TestSupport::TestCertificates certificates{folder.path()};
  TestSupport::ScopedVariables authority{
      {{"SSL_CERT_FILE", certificates.authority().string()}}};
  TestSupport::NginxRtmpServer nginx{folder / "nginx", streamKey, {certificates.localhost()}};
};

TEST_F(ProbeTest, EachAnswerIsSaidBesideTheTestButton) {
  const std::string closed =
      "rtmp://127.0.0.1:" + std::to_string(TestSupport::NginxRtmpServer::freePort()) + "/live";
  const std::string secure = "rtmps://localhost:" + std::to_string(nginx.tlsPort(0)) + "/live";
  struct Case {
    const char* grab;
    std::string name;
    std::string address;
    std::string key;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"said-ready", "Church", atNginx(), streamKey,
       "Church is ready: it took the address and the stream key."},
      {"said-key-refused", "Church", atNginx(), "not-the-key",
       "Church did not accept the stream key. Copy the key again and replace it."},
      {"said-unreachable", "Church", closed, streamKey,
       "Could not reach Church. Check the internet connection and the server address."},
      {"said-ready-secure", "Secure church", secure, streamKey,
       "Secure church is ready: it took the address and the stream key."},
      {"said-default-name", "  ", atNginx(), streamKey,
       "Other server is ready: it took the address and the stream key."},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.grab);
    fillIn(each.name, each.address, each.key);
    EXPECT_EQ(tested(), each.said);
    EXPECT_FALSE(sheet->testing());
    EXPECT_EQ(button("destination.test").text(), "Test connect");
    grab(each.grab);
    drop();
  }
  EXPECT_TRUE(kept->empty());
  EXPECT_TRUE(rig->session().destinations().empty());
}

// The test runs once, on the form as it was when pressed: what is typed meanwhile is neither
// tested nor named in the answer, and a second press waits for the first.
TEST_F(ProbeTest, ATestWorksOnTheFormAsPressed) {
  fillIn("Church", atNginx(), streamKey);
  click(button("destination.test"));
  EXPECT_TRUE(sheet->testing());
  EXPECT_EQ(button("destination.test").text(), "Testing…");
  EXPECT_FALSE(button("destination.test").isEnabled());
  grab("testing");
  type(field("destination.name"), "Renamed");
  type(field("destination.key"), "not-the-key");
  click(button("destination.test"));
  ASSERT_TRUE(answered());
  EXPECT_EQ(sentence("destination.said"),
            "Church is ready: it took the address and the stream key.");
  EXPECT_EQ(nginx.connections(), 1u);
  EXPECT_EQ(sheet->form().name, "Renamed");
  EXPECT_TRUE(kept->empty());
}

TEST_F(ProbeTest, ACancelledSheetDropsItsAnswer) {
  fillIn("Church", atNginx(), streamKey);
  click(button("destination.test"));
  click(button("destination.cancel"));
  EXPECT_EQ(closes, 1);
  dropClosed();
  ASSERT_TRUE(gone());
  ASSERT_TRUE(eventually([&] { return nginx.connections() == 1; }));
  // The session's answer comes back through the main queue and finds no sheet.
  for (int round = 0; round < 50; ++round) {
    main.runUntilIdle();
    QApplication::processEvents();
    QTest::qWait(2);
  }
  EXPECT_TRUE(kept->empty());
  EXPECT_TRUE(rig->session().destinations().empty());
}

// A changed destination tests with its stored key until a new one is typed; its saved key is
// replaced only by the save, and the field never shows it.
TEST_F(ProbeTest, AChangedDestinationTestsWithItsStoredKey) {
  ASSERT_EQ(rig->session().add(SavedDestination("own", Kind::custom, "Own server",
                                                Platform::Url(atNginx())),
                               streamKey),
            std::nullopt);
  kept->clear();
  present("own");
  EXPECT_EQ(field("destination.key").text(), "");
  EXPECT_TRUE(button("destination.test").isEnabled());
  EXPECT_EQ(tested(), "Own server is ready: it took the address and the stream key.");

  type(field("destination.key"), "not-the-key");
  EXPECT_EQ(tested(),
            "Own server did not accept the stream key. Copy the key again and replace it.");
  EXPECT_TRUE(kept->empty());
  EXPECT_EQ(rig->session().keys().read("own"), streamKey);

  type(field("destination.key"), qt(streamKey));
  click(button("destination.save"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(*kept, std::vector<std::string>{streamKey});
  dropClosed();

  // Opened again: nothing the sheet shows holds the key.
  present("own");
  for (const QLineEdit* each : sheet->findChildren<QLineEdit*>()) {
    EXPECT_FALSE(each->text().contains(qt(streamKey))) << each->objectName().toStdString();
  }
  for (const QLabel* each : sheet->findChildren<QLabel*>()) {
    EXPECT_FALSE(each->text().contains(qt(streamKey)));
  }
}

}  // namespace
}  // namespace DestinationSheetTests
