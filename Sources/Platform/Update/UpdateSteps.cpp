#include "Platform/Update/UpdateSteps.h"

#include <string>
#include <system_error>

#include "Platform/Files/PrivateFolder.h"
#include "Platform/Update/Appcast.h"
#include "Platform/Update/UpdateError.h"
#include "Platform/Update/UpdateSignature.h"
#include "Platform/Update/UpdateVersion.h"

namespace Platform {

namespace {

constexpr double feedIdleSeconds = 30;
constexpr double archiveIdleSeconds = 60;

HttpRequest httpsGet(const std::string& url, std::size_t largestBody, double idleSeconds) {
  HttpRequest request;
  request.url = url;
  request.httpsOnly = true;
  request.maximumBodyBytes = largestBody;
  request.timeoutSeconds = idleSeconds;
  // The feed and the archive have known bounds: the time the slowest line takes for them.
  request.deadlineSeconds = HttpRequest::deadlineForBytes(largestBody);
  return request;
}

bool isSuccess(int status) { return status >= 200 && status < 300; }

std::string statusSentence(int status) {
  return "The update server answered with status " + std::to_string(status) + ".";
}

// The downloaded file, removed when this goes.
class Download {
 public:
  explicit Download(std::filesystem::path file) : file_(std::move(file)) {}
  ~Download() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  const std::filesystem::path& file() const { return file_; }

 private:
  const std::filesystem::path file_;
};

Expected<void> checkedDownload(const Download& download, const AppcastItem& item,
                               const std::string& publicKey) {
  std::error_code error;
  const auto size = std::filesystem::file_size(download.file(), error);
  if (error) return failed(error, "The downloaded update could not be read.");
  if (size != item.length) {
    return failed(UpdateError::badDownload,
                  "The downloaded update is not the size the update feed gives.");
  }
  return UpdateSignature::verify(publicKey, download.file(), item.ed25519);
}

}  // namespace

Expected<std::optional<AppcastItem>> fetchNewestUpdate(HttpSession& session,
                                                       const UpdateSettings& settings,
                                                       const Cancellation& cancellation) {
  const auto answer =
      session.send(httpsGet(settings.feed, Appcast::largestFeed, feedIdleSeconds), cancellation);
  if (!answer) return failed(UpdateError::unreachable, answer.error().sentence);
  if (!isSuccess(answer->status))
    return failed(UpdateError::unreachable, statusSentence(answer->status));
  const auto items = Appcast::parse(answer->body);
  if (!items) return failed(items.error());
  return Appcast::newestAbove(*items, settings.runningVersion);
}

Expected<std::filesystem::path> downloadAndInstallUpdate(HttpSession& session,
                                                         const AppcastItem& item,
                                                         const UpdateSettings& settings,
                                                         const Cancellation& cancellation) {
  // The version names the downloaded file: it must be one, never a path of the feed's making.
  if (!UpdateVersion::parse(item.version)) {
    return failed(UpdateError::badFeed, "The update's version is not a version number.");
  }
  const auto& folder = settings.folders.downloads;
  const auto made =
      makePrivateFolder(folder, "The folder for downloaded updates could not be made.");
  if (!made) return failed(made.error());
  const Download download(folder / (item.version + ".zip"));
  HttpRequest request = httpsGet(item.url, item.length, archiveIdleSeconds);
  request.saveTo = download.file();
  const auto answer = session.send(request, cancellation);
  if (!answer) {
    if (answer.error().kind == HttpFailure::Kind::tooLarge) {
      return failed(UpdateError::badDownload,
                    "The downloaded update is larger than the update feed gives.");
    }
    return failed(UpdateError::unreachable, answer.error().sentence);
  }
  if (!isSuccess(answer->status))
    return failed(UpdateError::badDownload, statusSentence(answer->status));
  const auto checked = checkedDownload(download, item, settings.publicKey);
  if (!checked) return failed(checked.error());
  return installUpdate(download.file(), item.version, settings.folders.versions,
                       settings.executableName);
}

}  // namespace Platform
