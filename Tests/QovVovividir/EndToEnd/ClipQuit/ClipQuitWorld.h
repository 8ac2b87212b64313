#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ClipService.h"
#include "Pellora/PelloraConfig.h"
#include "Pellora/Upload/PendingStore.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/CuttingRelay.h"
#include "Support/Web/LocalWebServer.h"
#include "UploadLatch.h"

namespace ClipQuit {

// What the runs of the application share, made by the test: a home of their own (its data,
// settings, videos and runtime folders), the test's D-Bus session with its keyring, a sound
// server, and the maker's web site and hosted sign-in on a local server with the clip service
// and its storage behind a relay. The app takes plain http on this computer, and no authority
// of a test's own for https, so the server is plain.
//
// Set by `signIn` and `record`: what an earlier run left (the identity of the user "u1" of the
// church "Grace", "c1", the terms accepted, reports declined, the session in the keyring), and
// the service recorded on Sunday by the recorder's own writer, its log putting "Sermon" on Live
// from 0:06 to 3:26 (a sermon is suggested only from three minutes on).
class World {
 public:
  // The clip service's part size: the sermon goes in several parts.
  static constexpr std::int64_t partSize = 1 << 20;
  static constexpr double sermonStart = 6;
  static constexpr double sermonEnd = 206;

  World();
  // Lets a held request go before the server ends.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Each empty when done, otherwise why not.
  std::string signIn() const;
  std::string record() const;

  // Holds the storage's upload of the part until `release`; that upload is then refused, as
  // an answer to a connection that has gone.
  void hold(std::int64_t part);
  bool holding() { return latch_.holding(); }
  void release() { latch_.open(); }

  // The environment of a run: exactly what the application reads of it.
  std::vector<std::string> environment() const;
  // Where the application keeps its pending upload.
  Pellora::PendingStore uploads() const {
    return Pellora::PendingStore(data_ / "Tessary" / "Sermon upload");
  }
  std::filesystem::path recording() const;
  const std::filesystem::path& folder() const { return folder_.path(); }

  TestSupport::LocalWebServer& server() { return server_; }
  Pellora::ClipService& service() { return service_; }

 private:
  TestSupport::TemporaryFolder folder_;
  const std::filesystem::path home_ = folder_ / "home";
  const std::filesystem::path data_ = home_ / "share";
  const std::filesystem::path config_ = home_ / "config";
  const std::filesystem::path runtime_ = folder_ / "runtime";
  TestSupport::PulseAudioDaemon sound_{"tessary_clip_quit"};
  // Outlives the server, whose threads may wait on it.
  Pellora::UploadLatch latch_;
  TestSupport::LocalWebServer server_;
  TestSupport::CuttingRelay relay_{server_.port()};
  Pellora::ClipService service_{server_, relay_, partSize};
  const Pellora::PelloraConfig pellora_;
};

}  // namespace ClipQuit
