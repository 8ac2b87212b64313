#include "Support/X11/XAuthority.h"

#include <stdlib.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "Support/TemporaryFolder.h"

namespace TestSupport {

namespace {

constexpr std::uint16_t familyWild = 0xFFFF;
const std::string cookieName = "MIT-MAGIC-COOKIE-1";

void appendCounted(std::string& into, const std::string& bytes) {
  into.push_back(static_cast<char>(bytes.size() >> 8));
  into.push_back(static_cast<char>(bytes.size() & 0xFF));
  into += bytes;
}

// One entry: the family, an empty address (any host), the display number (empty for any),
// the cookie's name and its bytes, each but the family preceded by its length.
std::string entry(const std::string& number, const XAuthority::Cookie& cookie) {
  std::string bytes{static_cast<char>(familyWild >> 8), static_cast<char>(familyWild & 0xFF)};
  appendCounted(bytes, "");
  appendCounted(bytes, number);
  appendCounted(bytes, cookieName);
  appendCounted(bytes, std::string(cookie.begin(), cookie.end()));
  return bytes;
}

std::string writeWhole(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path written = file.string() + ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) return "cannot write " + written.string();
  }
  std::error_code error;
  std::filesystem::permissions(
      written, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
  std::filesystem::rename(written, file, error);
  return error ? "cannot write " + file.string() + ": " + error.message() : std::string();
}

// The process's clients' file and the cookies it lists, by display number.
struct ClientFile {
  std::mutex lock;
  TemporaryFolder folder;
  std::filesystem::path file = folder / "clients.xauth";
  std::map<std::string, XAuthority::Cookie> cookies;
  bool named = false;

  std::string rewrite() {
    std::string bytes;
    for (const auto& [number, cookie] : cookies) bytes += entry(number, cookie);
    return writeWhole(file, bytes);
  }
};

ClientFile& clientFile() {
  static ClientFile made;
  return made;
}

// setenv may move the environment's array while another thread (glib's, umockdev's, Qt's)
// reads it; replacing a variable already there swaps only its own entry. So XAUTHORITY is made
// at the program's start, before any thread, naming the file clients read without it, and the
// first server's listing only replaces it. A test's child process keeps the one it inherits.
[[maybe_unused]] const bool clientsVariableMade = [] {
  if (std::getenv("XAUTHORITY") != nullptr) return true;
  const char* home = std::getenv("HOME");
  return setenv("XAUTHORITY", home ? (std::string(home) + "/.Xauthority").c_str() : "", 0) == 0;
}();

}  // namespace

std::optional<XAuthority::Cookie> XAuthority::newCookie() {
  Cookie cookie{};
  if (getrandom(cookie.data(), cookie.size(), 0) != static_cast<ssize_t>(cookie.size())) {
    return std::nullopt;
  }
  return cookie;
}

std::string XAuthority::writeServerFile(const std::filesystem::path& file, const Cookie& cookie) {
  return writeWhole(file, entry("", cookie));
}

std::string XAuthority::listForClients(const std::string& number, const Cookie& cookie) {
  ClientFile& clients = clientFile();
  const std::lock_guard hold(clients.lock);
  clients.cookies[number] = cookie;
  if (std::string failure = clients.rewrite(); !failure.empty()) return failure;
  if (!clients.named) {
    if (setenv("XAUTHORITY", clients.file.c_str(), 1) != 0) {
      return std::string("cannot set XAUTHORITY: ") + std::strerror(errno);
    }
    clients.named = true;
  }
  return {};
}

void XAuthority::unlistForClients(const std::string& number, const Cookie& cookie) {
  ClientFile& clients = clientFile();
  const std::lock_guard hold(clients.lock);
  const auto listed = clients.cookies.find(number);
  if (listed == clients.cookies.end() || listed->second != cookie) return;
  clients.cookies.erase(listed);
  clients.rewrite();
}

}  // namespace TestSupport
