// A sermon of 256 MiB goes to the clip service in parts of 8 MiB over TLS on loopback: the
// uploader's throughput ("uploader_MiBps", each part signed, read from the file and put)
// beside that of `curl --upload-file` sending the same file in one request to the same server
// ("curl_MiBps"), and their ratio ("share_of_curl", to be at least 0.8).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "MemorySessionStore.h"
#include "Pellora/PelloraAPI.h"
#include "Pellora/Upload/PendingStore.h"
#include "Pellora/Upload/SermonUploader.h"
#include "Platform/Http/CurlHttpSession.h"
#include "StreamBase/Coding/Decoder.h"
#include "Support/CommandOutput.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"

namespace {

using Answer = TestSupport::LocalWebServer::Answer;

constexpr std::int64_t partSize = 8 * 1024 * 1024;
constexpr std::int64_t sermonSize = 32 * partSize;
constexpr double mebibyte = 1024.0 * 1024.0;

// The clip service's answers and a storage that takes every part, on one TLS server, with a
// sermon file in a pending-upload folder and an uploader signed in to it.
struct UploadBench {
  TestSupport::TemporaryFolder folder;
  TestSupport::TestCertificates certificates{folder.path()};
  TestSupport::LocalWebServer server{certificates.localhost()};
  std::shared_ptr<Pellora::MemorySessionStore> sessions =
      std::make_shared<Pellora::MemorySessionStore>();
  std::shared_ptr<Platform::CurlHttpSession> http =
      std::make_shared<Platform::CurlHttpSession>(certificates.authority());
  std::shared_ptr<Pellora::Account> account = std::make_shared<Pellora::Account>(
      Pellora::PelloraConfig{{{"QOV_SUPABASE_URL", server.url("/sb")},
                              {"QOV_WEB_URL", server.url("/web/")}},
                             {}},
      sessions, http);
  Pellora::PendingStore store{folder / "Sermon upload"};
  Pellora::SermonUploader uploader{Pellora::PelloraAPI(account, http), store, {}};
  std::filesystem::path sermon = store.folder() / "SERMON.mp4";

  UploadBench() {
    server.acceptBodiesUpTo(sermonSize + 1);
    sessions->save({"access-1", "refresh-1", Platform::Date::now().advanced(3600), "u1", ""});
    std::filesystem::create_directories(store.folder());
    std::mt19937_64 random(3);
    std::string bytes(sermonSize, '\0');
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      const std::uint64_t word = random();
      std::memcpy(bytes.data() + i, &word, 8);
    }
    std::ofstream(sermon, std::ios::binary) << bytes;

    const std::string api = "/web/api/mobile/v1/sermon-videos/";
    server.answer(api + "reserve",
                  {200,
                   R"({"sermon_video_id":"v1","sermon_id":"s1","session_id":"u1","part_size":)" +
                       std::to_string(partSize) + R"(,"total_parts":32})",
                   "application/json",
                   {}});
    server.on(api + "part", [this](const TestSupport::LocalWebServer::Request& request) {
      const auto number = StreamBase::parseJson(request.body).at("part_number").dump();
      return Answer{200, R"({"url":")" + server.url("/upload/" + number) + R"(","headers":{"Content-Type":"video/mp4"}})",
                    "application/json", {}};
    });
    server.answer(api + "complete", {200, "{}", "application/json", {}});
    for (int n = 1; n <= 32; ++n) server.answer("/upload/" + std::to_string(n), {200, "", "", {}});
    server.answer("/curl", {200, "", "", {}});
  }

  // Seconds taken.
  double upload() {
    const Pellora::PendingUpload made("u1", "c1", Platform::Url::fromFilePath(sermon),
                                      "Sermon.mp4", sermonSize, 1800, std::nullopt, std::nullopt);
    const auto started = std::chrono::steady_clock::now();
    const auto sent = uploader.run(made, [](double) {});
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
    if (!sent) std::fprintf(stderr, "uploader: %s\n", BrevaneWeb::describe(sent.error()).c_str());
    return sent ? taken.count() : 0;
  }
  double curl() {
    const auto started = std::chrono::steady_clock::now();
    const auto status = TestSupport::commandOutput(
        "curl -s -o /dev/null -w '%{http_code}' --cacert '" + certificates.authority().string() +
        "' --upload-file '" + sermon.string() + "' '" + server.url("/curl") + "'");
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
    if (status != "200") std::fprintf(stderr, "curl: %s\n", status.c_str());
    return status == "200" ? taken.count() : 0;
  }
};

void BM_SermonUploadBesideCurl(benchmark::State& state) {
  double uploaderSeconds = 0;
  double curlSeconds = 0;
  for (auto _ : state) {
    // A fresh server each round: it keeps every body it was sent.
    UploadBench bench;
    const double byCurl = bench.curl();
    const double byUploader = bench.upload();
    if (byCurl <= 0 || byUploader <= 0) {
      state.SkipWithError("an upload failed");
      return;
    }
    state.SetIterationTime(byUploader);
    uploaderSeconds += byUploader;
    curlSeconds += byCurl;
  }
  const double rounds = static_cast<double>(state.iterations());
  const double sent = static_cast<double>(sermonSize) / mebibyte * rounds;
  state.counters["uploader_MiBps"] = sent / uploaderSeconds;
  state.counters["curl_MiBps"] = sent / curlSeconds;
  state.counters["share_of_curl"] = curlSeconds / uploaderSeconds;
}
BENCHMARK(BM_SermonUploadBesideCurl)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
