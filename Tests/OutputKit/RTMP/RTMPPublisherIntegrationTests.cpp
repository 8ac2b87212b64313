#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/RTMPPublisher.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/OwnProcess.h"
#include "Support/SilentNetwork.h"
#include "Support/TemporaryFolder.h"
#include "Support/UnansweredPort.h"

namespace OutputKit {
namespace {

using End = RTMPPublisher::End;
using Event = RTMPPublisher::Event;
using Reason = End::Reason;

const std::string key = "sunday-key";

// One publisher on a destination queue of its own, with the events it reported.
class Attempt {
 public:
  Attempt(const std::string& url, std::string streamKey, std::optional<Bytes> trusted = {}) {
    queue_.sync([&] {
      publisher_ =
          std::make_unique<RTMPPublisher>(*RTMPAddress::parse(url), std::move(streamKey),
                                          RTMPDescription{1280, 720, 2'500'000, 128'000, true},
                                          std::move(trusted), queue_, [this](const Event& event) {
                                            std::lock_guard lock(mutex_);
                                            events_.push_back(event);
                                            changed_.notify_all();
                                          });
      publisher_->start();
    });
  }
  ~Attempt() {
    queue_.sync([this] { publisher_.reset(); });
  }

  // The first event, waited for at most 15 s (the publisher's own deadlines are 10 s).
  std::optional<Event> next(std::size_t index = 0) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(15), [&] { return events_.size() > index; });
    if (events_.size() <= index) return std::nullopt;
    return events_[index];
  }

  std::size_t reported() {
    std::lock_guard lock(mutex_);
    return events_.size();
  }

  template <typename Work>
  auto onQueue(Work work) {
    return queue_.sync([&] { return work(*publisher_); });
  }

 private:
  Platform::SerialQueue queue_{"Tessary destination"};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
  std::unique_ptr<RTMPPublisher> publisher_;
};

std::string url(std::uint16_t port, const std::string& scheme = "rtmp",
                const std::string& host = "127.0.0.1") {
  return scheme + "://" + host + ":" + std::to_string(port) + "/live";
}

// Raw AAC frames of one second of a 440 Hz tone at 48 kHz in stereo, made by ffmpeg as ADTS
// and taken out of their ADTS headers.
std::vector<Bytes> aacFrames(const std::filesystem::path& folder) {
  const auto file = folder / "tone.aac";
  EXPECT_EQ(TestSupport::runTool({"ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=48000:duration=1", "-ac", "2",
                                  "-c:a", "aac", "-b:a", "128k", "-f", "adts", file.string()}),
            0);
  std::ifstream in(file, std::ios::binary);
  const Bytes adts{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<Bytes> frames;
  std::size_t at = 0;
  while (at + 7 <= adts.size()) {
    const std::size_t length = (adts[at + 3] & 0x03u) << 11 | adts[at + 4] << 3 | adts[at + 5] >> 5;
    const std::size_t header = (adts[at + 1] & 0x01) ? 7 : 9;
    if (length < header || at + length > adts.size()) break;
    frames.emplace_back(adts.begin() + static_cast<std::ptrdiff_t>(at + header),
                        adts.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  return frames;
}

// ffprobe's description of the recording's first sound stream, as key=value lines; nothing
// while it cannot be read.
std::string probeSound(const std::filesystem::path& recording) {
  const auto out = recording.parent_path() / "probe.txt";
  if (TestSupport::runTool({"ffprobe", "-v", "quiet", "-select_streams", "a:0", "-show_entries",
                            "stream=codec_name,sample_rate,channels", "-of",
                            "default=noprint_wrappers=1", "-o", out.string(),
                            recording.string()}) != 0) {
    return "";
  }
  std::ostringstream text;
  text << std::ifstream(out).rdbuf();
  return text.str();
}

TEST(RTMPPublisherIntegrationTests, PublishesSoundToNginxAndClosesPolitely) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  const std::vector<Bytes> frames = aacFrames(folder.path());
  ASSERT_GE(frames.size(), 40u);

  Attempt attempt(url(nginx.rtmpPort()), key);
  ASSERT_EQ(attempt.next(), Event::publishing());
  attempt.onQueue([&](RTMPPublisher& publisher) {
    const Bytes config = {0x11, 0x90};
    EXPECT_TRUE(publisher.send(RTMPMessage::Kind::audio, FLVBody::audioConfiguration(config), 0));
    for (std::size_t n = 0; n < frames.size(); ++n) {
      const auto at = static_cast<std::uint32_t>(n * 1024 * 1000 / 48'000);
      EXPECT_TRUE(publisher.send(RTMPMessage::Kind::audio, FLVBody::audio(frames[n]), at));
    }
    EXPECT_GT(publisher.handedBytes(), 10'000);
    publisher.close();
    return 0;
  });
  // The recording is complete once nginx has seen the stream end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  std::string sound;
  while (std::chrono::steady_clock::now() < deadline) {
    sound = probeSound(nginx.recording());
    if (sound.find("codec_name=aac") != std::string::npos) break;
  }
  EXPECT_NE(sound.find("codec_name=aac"), std::string::npos) << sound;
  EXPECT_NE(sound.find("sample_rate=48000"), std::string::npos) << sound;
  EXPECT_NE(sound.find("channels=2"), std::string::npos) << sound;
  // A polite close reports nothing.
  EXPECT_EQ(attempt.reported(), 1u);
}

TEST(RTMPPublisherIntegrationTests, NginxRefusesAnotherKeyAndDropsOnRequest) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);

  Attempt refused(url(nginx.rtmpPort()), "not-the-key");
  EXPECT_EQ(refused.next(), Event::endedWith(End::of(Reason::keyRefused)));

  Attempt dropped(url(nginx.rtmpPort()), key);
  ASSERT_EQ(dropped.next(), Event::publishing());
  EXPECT_TRUE(nginx.dropPublisher());
  // nginx closes its side; on a busy machine, bytes of ours it has not read yet turn its close
  // into a reset, which reads as a connection lost rather than closed by the server.
  const std::optional<Event> end = dropped.next(1);
  EXPECT_TRUE(end == Event::endedWith(End::dropped(true)) ||
              end == Event::endedWith(End::dropped(false)));

  Attempt nowhere(url(TestSupport::NginxRtmpServer::freePort()), key);
  EXPECT_EQ(nowhere.next(), Event::endedWith(End::of(Reason::unreachable)));
}

TEST(RTMPPublisherIntegrationTests, RtmpsPublishesOnlyToAServerItCanCheck) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  const TestSupport::NginxRtmpServer nginx(
      folder.path() / "nginx", key,
      {certificates.localhost(), certificates.selfSigned(), certificates.otherName()});
  setenv("SSL_CERT_FILE", certificates.authority().c_str(), 1);
  const Bytes selfSigned =
      TestSupport::TestCertificates::der(certificates.selfSigned().certificate);
  const Bytes localhost = TestSupport::TestCertificates::der(certificates.localhost().certificate);

  struct Case {
    const char* what;
    std::size_t front;
    std::optional<Bytes> trusted;
    Event event;
  };
  // A refusal ends the attempt as unreachable, with the reason the connection gave.
  const auto refused = [](const std::string& reason) {
    return Event::endedWith(
        End::refusedCertificate("The server's certificate was not accepted: " + reason));
  };
  const std::vector<Case> cases = {
      {"signed by the trusted authority", 0, std::nullopt, Event::publishing()},
      {"the pinned certificate", 1, selfSigned, Event::publishing()},
      {"another pin", 1, localhost, refused("it is not the certificate trusted for this server")},
      {"self-signed, not trusted", 1, std::nullopt, refused("it is self-signed")},
      {"another name's certificate", 2, std::nullopt, refused("it is made out to another server")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Attempt attempt(url(nginx.tlsPort(c.front), "rtmps", "localhost"), key, c.trusted);
    EXPECT_EQ(attempt.next(), c.event);
  }
  EXPECT_NE(nginx.tlsLog().find("localhost"), std::string::npos) << nginx.tlsLog();
  unsetenv("SSL_CERT_FILE");
}

// The connection an attempt makes for itself, to an address that answers nothing: the attempt
// gives up when its 10 s are up, not before.
TEST(RTMPPublisherIntegrationTests, AnAttemptOnASilentAddressEndsUnreachableAfterTenSeconds) {
  if (!TestSupport::SilentNetwork::possible()) GTEST_SKIP() << "no network namespace here";
  TestSupport::inProcessOfItsOwn([] {
    ASSERT_EQ(TestSupport::SilentNetwork::enter(), "");
    const auto began = std::chrono::steady_clock::now();
    Attempt attempt(url(1935, "rtmp", TestSupport::SilentNetwork::address), key);
    std::optional<Event> event = attempt.next();
    if (!event) event = attempt.next();  // a loaded machine may be late with it
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(event, Event::endedWith(End::of(Reason::unreachable)));
    EXPECT_GE(took.count(), RTMPPublisher::phaseSeconds);
  });
}

// A publisher closed while its connection is still being made, on a queue that ends before the
// close time is up: the connection goes with the queue, and nothing is left to report to it.
TEST(RTMPPublisherIntegrationTests, AConnectionClosedWhileConnectingGoesWithItsQueue) {
  const TestSupport::UnansweredPort port;
  std::weak_ptr<Platform::Connection> left;
  {
    Platform::SerialQueue queue("Tessary destination");
    queue.sync([&] {
      const RTMPAddress address = *RTMPAddress::parse(url(port.port()));
      const auto connection = RTMPPublisher::connectionFor(address, std::nullopt, queue);
      left = connection;
      RTMPPublisher publisher(address, key, RTMPDescription{1280, 720, 2'500'000, 128'000, true},
                              connection, queue, [](const Event&) {});
      publisher.start();
      publisher.close();
    });
    EXPECT_FALSE(left.expired()) << "kept for its last bytes";
  }
  EXPECT_TRUE(left.expired());
}

}  // namespace
}  // namespace OutputKit
