#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace TestSupport {

// X authority files as libXau reads them: entries of MIT-MAGIC-COOKIE-1 cookies for any host.
struct XAuthority {
  using Cookie = std::array<std::uint8_t, 16>;

  // A fresh cookie from the kernel's random bytes; none when it has none to give.
  static std::optional<Cookie> newCookie();

  // Writes a file with one entry for every display, as a server's -auth file; empty when
  // written, otherwise why not.
  static std::string writeServerFile(const std::filesystem::path& file, const Cookie& cookie);

  // Lists the display number's cookie in the process's own authority file, which XAUTHORITY
  // names from the first call on, so that the process's clients show it to that display; the
  // file is replaced whole, so a client never reads half of it. Empty when listed, otherwise
  // why not.
  static std::string listForClients(const std::string& number, const Cookie& cookie);
  // Takes the display number out of that file again, unless another server of that number has
  // listed its own cookie since.
  static void unlistForClients(const std::string& number, const Cookie& cookie);
};

}  // namespace TestSupport
