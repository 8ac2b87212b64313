/*
 * Keeps one small token file per display in a folder, with `fileOf` giving `read` and `keep` the
 * same path. Errors are not reported: a token that cannot be opened reads as empty, and a failed
 * write leaves the earlier file in place.
 */
#include "Platform/Capture/Screen/ScreenCastTokens.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "Platform/Capture/Screen/Displays.h"
#include "Platform/Files/UserFolders.h"

namespace Platform {

namespace {

// Far longer than the portals' tokens (a UUID's text).
constexpr std::size_t longestToken = 4096;

}  // namespace

std::filesystem::path ScreenCastTokens::standardFolder() {
  return dataHome() / "Tessary" / "ScreenCasts";
}

std::filesystem::path ScreenCastTokens::fileOf(const std::string& display) const {
  // Named by a digest of the identity, which is the desktop's text, never a path of its making.
  const auto digest =
      Displays::uuidOfEDID({reinterpret_cast<const std::uint8_t*>(display.data()), display.size()});
  return folder_ / (digest.value_or("display") + ".token");
}

std::string ScreenCastTokens::read(const std::string& display) const {
  const int file = ::open(fileOf(display).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (file < 0) return {};
  // One byte more than is allowed, so that an overlong file shows itself: 4097 bytes read means
  // too long, and the token is refused rather than cut.
  std::string token(longestToken + 1, '\0');
  std::size_t got = 0;
  while (got < token.size()) {
    const ssize_t read = ::read(file, token.data() + got, token.size() - got);
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  ::close(file);
  if (got > longestToken) return {};
  token.resize(got);
  return token;
}

void ScreenCastTokens::keep(const std::string& display, const std::string& token) const {
  const std::filesystem::path file = fileOf(display);
  std::error_code ignored;
  // Keeping an empty token forgets the display's earlier one.
  if (token.empty() || token.size() > longestToken) {
    std::filesystem::remove(file, ignored);
    return;
  }
  std::filesystem::create_directories(folder_, ignored);
  // Written beside the file and then renamed over it, so that a reader finds the old token or the
  // new one, not a half-written one.
  const std::filesystem::path staging = file.string() + ".new";
  const int out =
      ::open(staging.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) return;
  const bool written =
      ::write(out, token.data(), token.size()) == static_cast<ssize_t>(token.size());
  const bool closed = ::close(out) == 0;
  if (!written || !closed || ::rename(staging.c_str(), file.c_str()) != 0) {
    std::filesystem::remove(staging, ignored);
  }
}

}  // namespace Platform
