#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OutputKit {

// Measures how fast this computer can upload, in bits a second, by running a network-quality
// tool that prints its result as JSON with the upload speed under "ul_throughput". A measurement
// that fails in any way, or is cut short, gives nothing; the stream choice offer then treats the
// internet as not checked. No such tool comes with Linux, so the application passes none, and
// the answer is nothing at once.
class UploadCheck {
 public:
  UploadCheck() = delete;

  // The longest the tool may run.
  static constexpr double timeout = 30;
  // The most of the tool's output that is read; a tool that says more is stopped.
  static constexpr std::size_t outputLimit = 1 << 20;

  struct Tool {
    std::string path;
    // Computer-readable output, no download test.
    std::vector<std::string> arguments{"-c", "-d"};
    double timeoutSeconds = timeout;
  };

  using Completion = std::function<void(std::optional<std::int64_t>)>;

  // Runs the tool on a thread of its own of utility quality and answers once through the
  // completion, on that thread; without a tool it answers nothing at once, on the caller's.
  static void measure(std::optional<Tool> tool, Completion completion);
  // The same, blocking the calling thread until the tool has ended.
  static std::optional<std::int64_t> measureNow(const Tool& tool);

  // The upload speed in the tool's output: the whole part of "ul_throughput" of a top-level
  // object when it is a number of at least 1 that a 64-bit integer holds; nothing otherwise.
  static std::optional<std::int64_t> uploadSpeed(std::string_view output);
};

}  // namespace OutputKit
