// A program the tests start to see how it was started: it writes its own name, its session,
// its parent, its standard streams and its arguments, one a line, to the marker file, which
// takes its name only once it is whole.
// Usage: tessary-arguments-marker <marker file> [arguments…]
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string streamTarget(int stream) {
  std::array<char, 4096> target{};
  const std::string link = "/proc/self/fd/" + std::to_string(stream);
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size() - 1);
  return length < 0 ? std::string("closed") : std::string(target.data(), length);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string marker = argv[1];
  const std::string partial = marker + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << "program " << argv[0] << '\n';
    out << "session " << (::getsid(0) == ::getpid() ? "own" : "inherited") << '\n';
    out << "parent " << ::getppid() << '\n';
    out << "stdin " << streamTarget(STDIN_FILENO) << '\n';
    out << "stdout " << streamTarget(STDOUT_FILENO) << '\n';
    out << "stderr " << streamTarget(STDERR_FILENO) << '\n';
    for (int at = 2; at < argc; ++at) out << "argument " << argv[at] << '\n';
    if (!out.flush()) return 3;
  }
  return std::rename(partial.c_str(), marker.c_str()) == 0 ? 0 : 4;
}
