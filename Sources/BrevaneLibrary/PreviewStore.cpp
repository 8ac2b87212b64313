#include "BrevaneLibrary/PreviewStore.h"

#include <time.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "BrevaneLibrary/PictureBytes.h"
#include "BrevaneLibrary/ServerMadeName.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Files/Url.h"
#include "Platform/Net/ResolveUrl.h"
#include "Platform/Net/UrlComponents.h"
#include "StreamBase/DurableWrite.h"

namespace BrevaneLibrary {

namespace {

namespace fs = std::filesystem;

using Fetch = std::function<std::optional<std::string>(const Platform::Cancellation&)>;
using Check = bool (*)(std::string_view bytes);

bool decodesAsManifest(std::string_view bytes) {
  return TolvaraManifest::decode(bytes).has_value();
}

}  // namespace

struct PreviewStore::Shared {
  // One fetch of a kept name, shared by everyone who asks for the name while it runs.
  struct Flight {
    bool done = false;
    std::optional<fs::path> result;
  };
  struct Job {
    std::string name;
    Fetch fetch;
    Check check;
    std::shared_ptr<Flight> flight;
  };

  std::string churchID;
  std::shared_ptr<PreviewFetching> api;
  fs::path folder;
  int limit;
  Clock clock;
  Platform::FileSystem& files;

  std::mutex mutex;
  std::condition_variable changed;   // a flight has landed, or the store is closing
  std::condition_variable jobsCame;  // a job waits, or the store is closing
  std::vector<std::thread> workers;  // at most `limit`, each running one job at a time
  int idle = 0;                      // workers waiting for a job
  std::deque<Job> waiting;           // oldest first
  std::map<std::string, std::shared_ptr<Flight>> inFlight;
  std::map<std::string, std::chrono::nanoseconds> failed;
  bool closed = false;
  Platform::Cancellation closing;  // ends the downloads running when the store closes

  Shared(std::string churchID_, std::shared_ptr<PreviewFetching> api_, fs::path folder_, int limit_,
         Clock clock_, Platform::FileSystem& files_)
      : churchID(std::move(churchID_)),
        api(std::move(api_)),
        folder(std::move(folder_)),
        limit(std::max(limit_, 1)),
        clock(std::move(clock_)),
        files(files_) {}

  // A worker takes the oldest waiting job each time it is free, so jobs start in the order
  // they were asked for.
  void serve() {
    std::unique_lock hold(mutex);
    for (;;) {
      ++idle;
      jobsCame.wait(hold, [&] { return closed || !waiting.empty(); });
      --idle;
      if (closed) return;
      Job job = std::move(waiting.front());
      waiting.pop_front();
      hold.unlock();
      std::optional<fs::path> result = fetched(job);
      hold.lock();
      inFlight.erase(job.name);
      if (result) {
        failed.erase(job.name);
      } else if (!closed) {
        failed[job.name] = clock();
      }
      land(*job.flight, std::move(result));
    }
  }

  void land(Flight& flight, std::optional<fs::path> result) {
    flight.result = std::move(result);
    flight.done = true;
    changed.notify_all();
  }

  std::optional<fs::path> fetched(const Job& job) {
    const std::optional<std::string> bytes = job.fetch(closing);
    if (!bytes || !job.check(*bytes)) return std::nullopt;
    (void)files.createFolders(folder);
    const fs::path file = folder / job.name;
    // A whole file or none: a picture cut short would be served as it is for ever.
    if (!StreamBase::DurableWrite::write(*bytes, file, files)) return std::nullopt;
    return file;
  }

  std::optional<fs::path> kept(const std::string& name, Fetch fetch, Check check,
                               const Platform::Cancellation& cancellation) {
    const auto wake = cancellation.onCancel([this] {
      std::lock_guard hold(mutex);
      changed.notify_all();
    });
    std::unique_lock hold(mutex);
    if (closed) return std::nullopt;
    const fs::path file = folder / name;
    if (files.exists(file)) return file;
    std::shared_ptr<Flight> flight;
    if (const auto running = inFlight.find(name); running != inFlight.end()) {
      flight = running->second;
    } else {
      if (const auto failure = failed.find(name);
          failure != failed.end() && clock() - failure->second < failureMemory) {
        return std::nullopt;
      }
      flight = std::make_shared<Flight>();
      inFlight[name] = flight;
      waiting.push_back(Job{name, std::move(fetch), check, flight});
      if (std::cmp_greater(waiting.size(), idle) && std::cmp_less(workers.size(), limit)) {
        workers.emplace_back([this] { serve(); });
      } else {
        jobsCame.notify_one();
      }
    }
    changed.wait(hold, [&] { return flight->done || cancellation.isCancelled(); });
    return flight->done ? flight->result : std::nullopt;
  }

  // Ends every fetch: the running downloads are cancelled and waited for, the waiting ones
  // never start, and whoever still waits gets nothing.
  void close() {
    {
      std::lock_guard hold(mutex);
      closed = true;
      for (Job& job : waiting) land(*job.flight, std::nullopt);
      waiting.clear();
      jobsCame.notify_all();
    }
    closing.cancel();
    for (std::thread& worker : workers) worker.join();
  }
};

std::chrono::nanoseconds PreviewStore::bootTime() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

PreviewStore::PreviewStore(std::string churchID, std::shared_ptr<PreviewFetching> api,
                           const fs::path& libraryFolder, int limit, Clock clock,
                           Platform::FileSystem& files) {
  const std::optional<std::string> church = serverMadeName(churchID);
  // A church id that names no folder of its own keeps nothing: an empty folder path makes
  // every ask give nothing.
  fs::path folder = church ? libraryFolder / *church / ".previews" : fs::path();
  shared_ = std::make_unique<Shared>(std::move(churchID), std::move(api), std::move(folder), limit,
                                     std::move(clock), files);
}

PreviewStore::~PreviewStore() { shared_->close(); }

const fs::path& PreviewStore::folder() const { return shared_->folder; }

std::string PreviewStore::name(std::string_view key) {
  static constexpr char digits[] = "0123456789abcdef";
  const Platform::Sha256Digest digest = Platform::sha256(key);
  std::string text;
  for (std::size_t index = 0; index < 16; ++index) {
    text += digits[digest[index] >> 4];
    text += digits[digest[index] & 15];
  }
  return text;
}

std::optional<fs::path> PreviewStore::picture(const std::string& address,
                                              const std::string& version,
                                              const Platform::Cancellation& cancellation) {
  if (shared_->folder.empty()) return std::nullopt;
  const std::optional<std::string> absolute = Platform::resolveUrl(shared_->api->webURL(), address);
  if (!absolute) return std::nullopt;
  if (absolute->starts_with("file:")) return Platform::Url(*absolute).filePath();
  const std::optional<Platform::UrlComponents> parts = Platform::UrlComponents::split(*absolute);
  if (!parts || (parts->scheme != "https" && parts->scheme != "http")) return std::nullopt;
  // Scheme, port, query and fragment stay out of the key: addresses that differ only in a
  // signed query share one kept file.
  const std::string key = parts->host + parts->path + " " + version;
  PreviewFetching& api = *shared_->api;
  return shared_->kept(
      name(key),
      [&api, url = *absolute](const Platform::Cancellation& closing) {
        return api.file(url, closing);
      },
      looksLikePicture, cancellation);
}

std::vector<SlidePreview> PreviewStore::slides(const std::string& slug, const std::string& version,
                                               const Platform::Cancellation& cancellation) {
  return previews(slug, version, "broadcast", cancellation);
}

std::vector<SlidePreview> PreviewStore::wideSlides(const std::string& slug,
                                                   const std::string& version,
                                                   const Platform::Cancellation& cancellation) {
  return previews(slug, version, "hd", cancellation);
}

std::vector<SlidePreview> PreviewStore::previews(const std::string& slug,
                                                 const std::string& version,
                                                 std::string_view folder,
                                                 const Platform::Cancellation& cancellation) {
  if (shared_->folder.empty()) return {};
  PreviewFetching& api = *shared_->api;
  const std::optional<fs::path> file = shared_->kept(
      name("manifest " + slug + " " + version),
      [&api, church = shared_->churchID, slug](const Platform::Cancellation& closing) {
        return api.manifest(church, slug, closing);
      },
      decodesAsManifest, cancellation);
  if (!file) return {};
  const Platform::Expected<std::string> bytes = Platform::readWholeFile(*file);
  if (!bytes) return {};
  const std::optional<TolvaraManifest> manifest = TolvaraManifest::decode(*bytes);
  if (!manifest) return {};
  return manifest->previews(folder);
}

}  // namespace BrevaneLibrary
