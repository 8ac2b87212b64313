#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OutputKit {

// Measures how fast this computer can upload, in bits a second, by running speedtest-cli (when
// it is installed: found on $PATH) without its download test, which prints its result as JSON
// with the upload speed under "upload". A measurement that fails in any way, or is cut short,
// gives nothing, as does a computer without the tool; the stream choice offer then treats the
// internet as not checked.
class UploadCheck {
 public:
  UploadCheck() = delete;

  // The longest the tool may run.
  static constexpr double timeout = 30;
  // The most of the tool's output that is read; a tool that says more is stopped.
  static constexpr std::size_t outputLimit = 1 << 20;

  // The tool's name on $PATH.
  static constexpr std::string_view toolName = "speedtest-cli";

  struct Tool {
    std::string path;
    // No download test, computer-readable output.
    std::vector<std::string> arguments{"--no-download", "--json"};
    double timeoutSeconds = timeout;
  };

  using Completion = std::function<void(std::optional<std::int64_t>)>;

  // The tool installed on this computer, if any.
  static std::optional<Tool> installedTool();

  // Measures with the installed tool (see the other `measure`).
  static void measure(Completion completion);
  // Runs the tool on a thread of its own of utility quality and answers once through the
  // completion, on that thread; without a tool it answers nothing at once, on the caller's.
  static void measure(std::optional<Tool> tool, Completion completion);
  // The same, blocking the calling thread until the tool has ended.
  static std::optional<std::int64_t> measureNow(const Tool& tool);

  // The upload speed in the tool's output: the whole part of "upload" of a top-level object
  // when it is a number of at least 1 that a 64-bit integer holds; nothing otherwise.
  static std::optional<std::int64_t> uploadSpeed(std::string_view output);
};

}  // namespace OutputKit
