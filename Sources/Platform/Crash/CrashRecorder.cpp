#include "Platform/Crash/CrashRecorder.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "Platform/Files/WriteFully.h"

namespace Platform::CrashRecorder {

namespace {

constexpr std::array fatalSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
constexpr std::size_t maxFrames = 128;

// Everything the handler touches exists before it runs.
int recordHandle = -1;
char header[256];
std::size_t headerLength = 0;
void* frames[maxFrames];
volatile sig_atomic_t handling = 0;
alignas(16) char alternateStack[64 * 1024];

void put(const char* bytes, std::size_t length) {
  writeFullySignalSafe(recordHandle, std::string_view(bytes, length));
}

void put(const char* text) { put(text, std::strlen(text)); }

// "label value\n" with the value in decimal or, with a base of 16, as 0x and hexadecimal.
void putNumber(const char* label, std::uint64_t value, unsigned base = 10, bool negative = false) {
  char digits[32];
  std::size_t count = 0;
  do {
    digits[count++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value > 0);
  char line[64];
  std::size_t length = 0;
  for (const char* c = label; *c != '\0'; ++c) line[length++] = *c;
  line[length++] = ' ';
  if (negative) line[length++] = '-';
  if (base == 16) {
    line[length++] = '0';
    line[length++] = 'x';
  }
  while (count > 0) line[length++] = digits[--count];
  line[length++] = '\n';
  put(line, length);
}

void copyMemoryMap() {
  const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(maps, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    put(buffer, static_cast<std::size_t>(count));
  }
  ::close(maps);
}

void recordFatalSignal(int signal, siginfo_t* info, void* context) {
  if (handling == 0 && recordHandle >= 0) {
    handling = 1;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    put(header, headerLength);
    putNumber("signal", static_cast<std::uint64_t>(signal));
    putNumber("code",
              static_cast<std::uint64_t>(info->si_code < 0 ? -info->si_code : info->si_code), 10,
              info->si_code < 0);
    putNumber("address", reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
    putNumber("seconds", static_cast<std::uint64_t>(now.tv_sec));
    putNumber("nanoseconds", static_cast<std::uint64_t>(now.tv_nsec));
    const auto* machine = static_cast<const ucontext_t*>(context);
    putNumber("pc", static_cast<std::uint64_t>(machine->uc_mcontext.gregs[REG_RIP]), 16);
    const int count = ::backtrace(frames, static_cast<int>(maxFrames));
    for (int i = 0; i < count; ++i) {
      putNumber("frame", reinterpret_cast<std::uintptr_t>(frames[i]), 16);
    }
    put("maps\n");
    copyMemoryMap();
    ::close(recordHandle);
    recordHandle = -1;
  }
  // Die of the signal as without the handler: it arrives again once this handler returns.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  ::raise(signal);
}

}  // namespace

Expected<void> install(const std::filesystem::path& recordFile, std::string_view appVersion) {
  const int handle = ::open(recordFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (handle < 0) return failedWithSystemError(errno, "The crash record file could not be opened.");
  if (recordHandle >= 0) ::close(recordHandle);
  recordHandle = handle;

  const std::string_view first = "tessary crash record 1\nversion ";
  const std::size_t versionLength = std::min(appVersion.size(), sizeof header - first.size() - 1);
  std::memcpy(header, first.data(), first.size());
  std::memcpy(header + first.size(), appVersion.data(), versionLength);
  header[first.size() + versionLength] = '\n';
  headerLength = first.size() + versionLength + 1;

  // The first call loads the unwinder, which allocates: do it now, not in the handler.
  void* warmUp[1];
  (void)::backtrace(warmUp, 1);

  // A stack of its own, so that a stack overflow can still be recorded on this thread.
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  ::sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = recordFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ::sigemptyset(&action.sa_mask);
  for (const int signal : fatalSignals) ::sigaction(signal, &action, nullptr);
  return {};
}

}  // namespace Platform::CrashRecorder
