// One conversion run: the program started with its arguments as they are (never through a
// shell), limited in time and in address space, and everything it leaves removed.
#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/Url.h"
#include "Platform/Process/ProcessRun.h"
#include "Platform/Random/Uuid.h"
#include "QovVovividir/Slides/PresentationScripts.h"
#include "QovVovividir/Slides/SlideConverter.h"

namespace QovVovividir {

namespace {

using Outcome = SlideConverter::Outcome;
using Problem = SlideConverter::Problem;

// Runs the program to its end. Its output is not kept: what it writes on its error output only
// goes to the null device, so a chatty program can never fill a pipe and stall. A program
// that runs past the limits is killed together with every process it started.
Outcome launch(const std::filesystem::path& program, std::vector<std::string> arguments,
               const std::string& app, const SlideConverter::Limits& limits,
               const Platform::Cancellation& stop,
               std::vector<std::pair<std::string, std::string>> environment = {}) {
  const Platform::Expected<Platform::ProcessRun> run =
      Platform::runProcess({.executable = program.string(),
                            .arguments = std::move(arguments),
                            .timeoutSeconds = limits.timeoutSeconds,
                            .addressSpaceBytes = limits.addressSpaceBytes,
                            .environment = std::move(environment),
                            .stop = stop});
  if (!run) return tl::unexpected<Problem>(run.error());
  if (!run->end.succeeded()) {
    return tl::unexpected<Problem>(SlideConverter::failure(app, ""));
  }
  return {};
}

// Moves the made PDF to the target; across file systems (a temporary folder in memory) by a
// copy. A PDF that is not there is a file the program could not read.
Outcome takeMadePdf(const std::filesystem::path& made, const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(made, error)) {
    return tl::unexpected<Problem>(
        SlideConverter::Failure{std::string(SlideConverter::couldNotRead)});
  }
  std::filesystem::rename(made, target, error);
  if (error == std::errc::cross_device_link) {
    error.clear();
    std::filesystem::copy_file(made, target, std::filesystem::copy_options::overwrite_existing,
                               error);
  }
  if (error) return tl::unexpected<Problem>(Platform::Failure{error, "The pages could not be moved."});
  return {};
}

Outcome convertWithLibreOffice(const std::filesystem::path& soffice,
                               const std::filesystem::path& source,
                               const std::filesystem::path& target,
                               const SlideConverter::Limits& limits,
                               const Platform::Cancellation& stop) {
  // A folder of its own for each run, so two runs never share a profile or an output name.
  const std::filesystem::path working =
      std::filesystem::temp_directory_path() / ("qov-slides-" + Platform::newUuidText());
  const std::filesystem::path file = std::filesystem::absolute(source);
  Platform::FileSystem& files = Platform::PosixFileSystem::shared();
  if (auto made = files.createFolders(working); !made) return tl::unexpected<Problem>(made.error());
  // Its own temporary files go into the working folder too: a run that is killed, or that
  // fails for want of memory, leaves them behind.
  const Outcome ran = launch(
      soffice,
      {"-env:UserInstallation=" + Platform::Url::fromFilePath(working / "profile").absoluteString,
       "--headless", "--convert-to", "pdf", "--outdir", working.string(), file.string()},
      "LibreOffice", limits, stop, {{"TMPDIR", working.string()}});
  const Outcome outcome = ran ? takeMadePdf(working / file.filename().replace_extension(".pdf"),
                                            target)
                              : ran;
  (void)files.removeTree(working);
  return outcome;
}

Outcome convertWithScript(const SlideConverter::Engine& engine, const std::filesystem::path& source,
                          const std::filesystem::path& target, const SlideConverter::Limits& limits,
                          const Platform::Cancellation& stop) {
  // The apps export into a file that exists.
  if (auto made = Platform::PosixFileSystem::shared().open(target, O_WRONLY | O_CREAT | O_CLOEXEC,
                                                             0644);
      !made) {
    return tl::unexpected<Problem>(made.error());
  } else {
    (void)Platform::PosixFileSystem::shared().close(*made);
  }
  return launch(std::filesystem::path(PresentationScripts::runner),
                PresentationScripts::arguments(PresentationScripts::script(engine),
                                               std::filesystem::absolute(source),
                                               std::filesystem::absolute(target)),
                engine.appName(), limits, stop);
}

}  // namespace

SlideConverter::Outcome SlideConverter::convert(const Engine& engine,
                                                const std::filesystem::path& source,
                                                const std::filesystem::path& target,
                                                const Limits& limits,
                                                const Platform::Cancellation& stop) {
  if (const auto* libreOffice = std::get_if<Engine::LibreOffice>(&engine.value)) {
    return convertWithLibreOffice(libreOffice->soffice, source, target, limits, stop);
  }
  return convertWithScript(engine, source, target, limits, stop);
}

}  // namespace QovVovividir
