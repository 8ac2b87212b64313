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
  using FileAnswer = Answer<std::optional<fs::path>>;
  // One fetch of a kept name, shared by everyone who asks for the name while it runs.
  struct Flight {
    bool done = false;
    std::optional<fs::path> result;
    std::vector<FileAnswer> answers;  // of the asks that do not wait
  };
  struct Job {
    std::string name;
    Fetch fetch;
    Check check;
    std::shared_ptr<Flight> flight;
  };
  // What an ask for a picture comes to: the kept name to fetch it under, or else its answer.
  struct PictureAsk {
    std::optional<fs::path> answer;
    std::optional<std::string> name;
    Fetch fetch;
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
      land(hold, job, std::move(result));
    }
  }

  // Answers the asks that do not wait outside the lock, where an answer may ask again, and
  // those that join the flight meanwhile too; then the flight ends for those who wait, so a
  // blocking ask returns only once every other asker of its fetch has been answered.
  void land(std::unique_lock<std::mutex>& hold, const Job& job, std::optional<fs::path> result) {
    Flight& flight = *job.flight;
    while (!flight.answers.empty()) {
      {
        const std::vector<FileAnswer> answers = std::exchange(flight.answers, {});
        hold.unlock();
        for (const FileAnswer& answer : answers) answer(result);
      }
      hold.lock();
    }
    inFlight.erase(job.name);
    if (result) {
      failed.erase(job.name);
    } else if (!closed) {
      failed[job.name] = clock();
    }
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

  // The flight the name's file comes by, joined or started; none when the answer is had at
  // once, which is then left in `known`. Under the lock.
  std::shared_ptr<Flight> join(const std::string& name, Fetch& fetch, Check check,
                               std::optional<fs::path>& known) {
    if (closed) return nullptr;
    const fs::path file = folder / name;
    const bool isKept = files.exists(file);
    // A running fetch is joined even once its file is written: until it lands, its asks that
    // do not wait are still being answered, and a blocking ask must not pass them.
    if (const auto running = inFlight.find(name); running != inFlight.end()) {
      return running->second;
    }
    if (isKept) {
      known = file;
      return nullptr;
    }
    if (const auto failure = failed.find(name);
        failure != failed.end() && clock() - failure->second < failureMemory) {
      return nullptr;
    }
    auto flight = std::make_shared<Flight>();
    inFlight[name] = flight;
    waiting.push_back(Job{name, std::move(fetch), check, flight});
    if (std::cmp_greater(waiting.size(), idle) && std::cmp_less(workers.size(), limit)) {
      workers.emplace_back([this] { serve(); });
    } else {
      jobsCame.notify_one();
    }
    return flight;
  }

  std::optional<fs::path> kept(const std::string& name, Fetch fetch, Check check,
                               const Platform::Cancellation& cancellation) {
    const auto wake = cancellation.onCancel([this] {
      std::lock_guard hold(mutex);
      changed.notify_all();
    });
    std::unique_lock hold(mutex);
    std::optional<fs::path> known;
    const std::shared_ptr<Flight> flight = join(name, fetch, check, known);
    if (!flight) return known;
    changed.wait(hold, [&] { return flight->done || cancellation.isCancelled(); });
    return flight->done ? flight->result : std::nullopt;
  }

  void keptLater(const std::string& name, Fetch fetch, Check check, FileAnswer answer) {
    std::unique_lock hold(mutex);
    std::optional<fs::path> known;
    if (const std::shared_ptr<Flight> flight = join(name, fetch, check, known)) {
      flight->answers.push_back(std::move(answer));
      return;
    }
    hold.unlock();
    answer(std::move(known));
  }

  PictureAsk pictureAsk(const std::string& address, const std::string& version) const {
    if (folder.empty()) return {};
    const std::optional<std::string> absolute = Platform::resolveUrl(api->webURL(), address);
    if (!absolute) return {};
    if (absolute->starts_with("file:")) return {Platform::Url(*absolute).filePath(), {}, {}};
    const std::optional<Platform::UrlComponents> parts = Platform::UrlComponents::split(*absolute);
    if (!parts || (parts->scheme != "https" && parts->scheme != "http")) return {};
    // Scheme, port, query and fragment stay out of the key: addresses that differ only in a
    // signed query share one kept file.
    const std::string key = parts->host + parts->path + " " + version;
    return {std::nullopt, PreviewStore::name(key),
            [client = api, url = *absolute](const Platform::Cancellation& cancellation) {
              return client->file(url, cancellation);
            }};
  }

  Fetch manifestFetch(const std::string& slug) const {
    return [client = api, church = churchID, slug](const Platform::Cancellation& cancellation) {
      return client->manifest(church, slug, cancellation);
    };
  }

  // Ends every fetch: the running downloads are cancelled and waited for, the waiting ones
  // never start, and whoever still waits gets nothing.
  void close() {
    std::unique_lock hold(mutex);
    closed = true;
    const std::deque<Job> unstarted = std::exchange(waiting, {});
    jobsCame.notify_all();
    for (const Job& job : unstarted) land(hold, job, std::nullopt);
    hold.unlock();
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
  Shared::PictureAsk ask = shared_->pictureAsk(address, version);
  if (!ask.name) return ask.answer;
  return shared_->kept(*ask.name, std::move(ask.fetch), looksLikePicture, cancellation);
}

void PreviewStore::picture(const std::string& address, const std::string& version,
                           Answer<std::optional<fs::path>> answer) {
  Shared::PictureAsk ask = shared_->pictureAsk(address, version);
  if (!ask.name) {
    answer(std::move(ask.answer));
    return;
  }
  shared_->keptLater(*ask.name, std::move(ask.fetch), looksLikePicture, std::move(answer));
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

void PreviewStore::slides(const std::string& slug, const std::string& version,
                          Answer<std::vector<SlidePreview>> answer) {
  previewsLater(slug, version, "broadcast", std::move(answer));
}

void PreviewStore::wideSlides(const std::string& slug, const std::string& version,
                              Answer<std::vector<SlidePreview>> answer) {
  previewsLater(slug, version, "hd", std::move(answer));
}

std::string PreviewStore::manifestName(const std::string& slug, const std::string& version) {
  return name("manifest " + slug + " " + version);
}

std::vector<SlidePreview> PreviewStore::previewsIn(const std::optional<fs::path>& manifest,
                                                   std::string_view folder) {
  if (!manifest) return {};
  const Platform::Expected<std::string> bytes = Platform::readWholeFile(*manifest);
  if (!bytes) return {};
  const std::optional<TolvaraManifest> decoded = TolvaraManifest::decode(*bytes);
  if (!decoded) return {};
  return decoded->previews(folder);
}

std::vector<SlidePreview> PreviewStore::previews(const std::string& slug,
                                                 const std::string& version,
                                                 std::string_view folder,
                                                 const Platform::Cancellation& cancellation) {
  if (shared_->folder.empty()) return {};
  return previewsIn(shared_->kept(manifestName(slug, version), shared_->manifestFetch(slug),
                                  decodesAsManifest, cancellation),
                    folder);
}

void PreviewStore::previewsLater(const std::string& slug, const std::string& version,
                                 std::string folder, Answer<std::vector<SlidePreview>> answer) {
  if (shared_->folder.empty()) {
    answer({});
    return;
  }
  shared_->keptLater(
      manifestName(slug, version), shared_->manifestFetch(slug), decodesAsManifest,
      [folder = std::move(folder), answer = std::move(answer)](std::optional<fs::path> manifest) {
        answer(previewsIn(manifest, folder));
      });
}

}  // namespace BrevaneLibrary
