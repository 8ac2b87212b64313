#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ClipService.h"
#include "HostedServices.h"
#include "Pellora/PelloraAPI.h"
#include "Pellora/Upload/PendingStore.h"
#include "Pellora/Upload/SermonUploader.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/Web/CuttingRelay.h"

namespace Pellora {

// Carries requests on a real session, with the idle time-out of the requests `limited` picks
// (of every request, without it) cut to `limit` seconds once one is set: an answer that never
// comes fails in a second, not in a minute. A test may hold the caller between an answer's
// arrival and its handing over. `limited` and `answered` are set before any request goes.
class IdleLimitedSession final : public Platform::HttpSession {
 public:
  explicit IdleLimitedSession(const std::filesystem::path& authority) : inner_(authority) {}
  std::atomic<double> limit{0};
  std::function<bool(const Platform::HttpRequest&)> limited;
  std::function<void(const Platform::HttpRequest&)> answered;

  Platform::HttpResult send(const Platform::HttpRequest& request,
                            const Platform::Cancellation& cancellation) override {
    Platform::HttpRequest sent = request;
    if (limit > 0 && (!limited || limited(request))) {
      sent.timeoutSeconds = std::min(sent.timeoutSeconds, limit.load());
    }
    auto result = inner_.send(sent, cancellation);
    if (result && answered) answered(request);
    return result;
  }

 private:
  Platform::CurlHttpSession inner_;
};

// The clip service of the test's TLS server, reached through a cutting relay by an account of
// the signed-in user "u1", a pending-upload store in a folder of the test, a trimmed file of a
// few parts in it and an uploader over them, whose pauses are noted rather than slept.
struct UploadRig : HostedServices {
  static constexpr std::int64_t smallPart = 64 * 1024;

  explicit UploadRig(std::int64_t partSize_ = smallPart)
      : partSize(partSize_), cutSize(4 * partSize_ + 1000) {
    store->save(session("s0", 3600));
    server.answer(std::string(tokenPath), json(200, tokenAnswer("s1")));
    std::filesystem::create_directories(pending.folder());
    write(cut);
  }

  const std::int64_t partSize;
  const std::int64_t cutSize;  // five parts, the last short
  static inline const BrevaneWeb::Problem partRefused{
      BrevaneWeb::Problem::Kind::retry, "Part of the recording couldn't be uploaded. Try again."};
  static inline const std::vector<std::chrono::nanoseconds> appDelays{
      std::chrono::seconds(1), std::chrono::seconds(3), std::chrono::seconds(8),
      std::chrono::seconds(20)};

  TestSupport::CuttingRelay relay{server.port()};
  PelloraConfig relayedConfig{
      {{"QOV_SUPABASE_URL", server.url("/sb")},
       {"QOV_WEB_URL", "https://127.0.0.1:" + std::to_string(relay.port()) + "/web/"},
       {"QOV_SUPABASE_PUBLISHABLE_KEY", "pk_test_1"}},
      {}};
  std::shared_ptr<Account> relayedAccount = std::make_shared<Account>(
      relayedConfig, store, std::make_shared<Platform::CurlHttpSession>(certificates.authority()),
      [this] { return now(); });
  std::shared_ptr<IdleLimitedSession> http =
      std::make_shared<IdleLimitedSession>(certificates.authority());
  PelloraAPI api{relayedAccount, http};
  ClipService service{server, relay, partSize};
  PendingStore pending{folder / "Sermon upload"};
  std::string cut = randomBytes(cutSize);
  std::atomic<double> uploadClock{700'000'000};
  std::vector<std::chrono::nanoseconds> waits;
  std::vector<double> progress;

  static std::string randomBytes(std::int64_t size) {
    std::mt19937 random(7);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
  }

  std::filesystem::path cutPath() const { return pending.folder() / "CUT.mp4"; }
  void write(const std::string& bytes) const {
    std::ofstream(cutPath(), std::ios::binary | std::ios::trunc) << bytes;
  }

  PendingUpload upload(std::optional<SourceMark> source = SourceMark{"fp-1", 600, 2400}) const {
    return PendingUpload("u1", "c1", Platform::Url::fromFilePath(cutPath()), "Sermon.mp4",
                         cutSize, 1800, std::nullopt, source);
  }

  SermonUploader uploader(std::vector<std::chrono::nanoseconds> delays = appDelays) {
    return SermonUploader(
        api, pending, std::move(delays), [this] { return Platform::Date{uploadClock.load()}; },
        [this](std::chrono::nanoseconds pause, const Platform::Cancellation&) {
          waits.push_back(pause);
          return true;
        });
  }

  // Runs the saved upload (or the given one, saved first).
  SermonUploader::Result<std::string> run(const SermonUploader& with,
                                          std::optional<PendingUpload> fresh = std::nullopt,
                                          const Platform::Cancellation& cancellation = {}) {
    if (fresh) {
      EXPECT_TRUE(pending.save(*fresh));
    }
    const auto saved = pending.read();
    if (!saved) {
      ADD_FAILURE() << "no pending upload to run";
      return BrevaneWeb::failedWith(SermonUploader::missingFile);
    }
    return with.run(*saved, [this](double share) { progress.push_back(share); }, cancellation);
  }

  std::string part(std::int64_t n) const {
    const auto range = PartPlan{cutSize, partSize}.range(n);
    return cut.substr(static_cast<std::size_t>(range.begin),
                      static_cast<std::size_t>(range.length()));
  }

  // The numbers of the parts uploaded to the storage, in order, from the steps' "put <n>".
  std::vector<std::int64_t> puts() {
    std::vector<std::int64_t> numbers;
    for (const auto& step : service.steps()) {
      if (step.rfind("put ", 0) == 0) numbers.push_back(std::stoll(step.substr(4)));
    }
    return numbers;
  }

  static std::optional<BrevaneWeb::Problem> problemOf(
      const SermonUploader::Result<std::string>& result) {
    if (result) return std::nullopt;
    if (const auto* found = BrevaneWeb::problemIn(result.error())) return *found;
    return std::nullopt;
  }
};

}  // namespace Pellora
