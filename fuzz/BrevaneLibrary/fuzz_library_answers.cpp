// Any bytes as an answer of the library API: every listing reader, the version reader and the
// mapping of refused answers keep their rules (see AnswerChecks.h) and never stop the program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "AnswerChecks.h"
#include "Platform/Log/LogSink.h"

namespace {

// The readers log every unreadable answer; a fuzzer makes millions of them.
class DiscardingSink final : public Platform::LogSink {
 public:
  void write(const Platform::LogRecord&) override {}
};

const bool quiet = [] {
  Platform::exchangeLogSink(std::make_shared<DiscardingSink>());
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto broken = AnswerChecks::answerCheck(bytes)) {
    std::fprintf(stderr, "%s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
