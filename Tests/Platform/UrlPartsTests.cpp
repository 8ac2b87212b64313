#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"

namespace {

using Platform::Url;

struct Parts {
  std::string text;
  std::optional<std::string> host;
  std::string last;
  std::string folder;
};

TEST(UrlParts, HostLastComponentAndFolder) {
  const std::vector<Parts> cases{
      {"file:///home/anna/Pictures/Welcome%20Slide.png", std::nullopt, "Welcome Slide.png",
       "file:///home/anna/Pictures/"},
      {"file:///home/anna/Sunday/", std::nullopt, "Sunday", "file:///home/anna/"},
      {"file:///", std::nullopt, "/", "file:///"},
      {"file://server/share/a.mov", "server", "a.mov", "file://server/share/"},
      {"https://example.org", "example.org", "", "https://example.org"},
      {"https://example.org/", "example.org", "/", "https://example.org/"},
      {"https://anna:secret@Example.org:8443/live/index.html?x=/y#top", "Example.org", "index.html",
       "https://anna:secret@Example.org:8443/live/"},
      {"https://caf%C3%A9.example/menu", "caf%C3%A9.example", "menu", "https://caf%C3%A9.example/"},
      {"http://[::1]:8080/page", "::1", "page", "http://[::1]:8080/"},
      {"http://[::1", "::1", "", "http://[::1"},
      {"https://:8080/x", std::nullopt, "x", "https://:8080/"},
      {"about:blank", std::nullopt, "blank", "about:"},
      {"mailto:anna@example.org", std::nullopt, "anna@example.org", "mailto:"},
      {"relative/path/a%2Fb.png", std::nullopt, "a/b.png", "relative/path/"},
      {"a.png", std::nullopt, "a.png", ""},
      {"", std::nullopt, "", ""},
      {"100%", std::nullopt, "100%", ""},
      {"x/%4", std::nullopt, "%4", "x/"},
      {"x/%zz%41", std::nullopt, "%zzA", "x/"},
      {"1http://example.org/a", std::nullopt, "a", "1http://example.org/"},
      {"//example.org/a", "example.org", "a", "//example.org/"},
  };
  for (const Parts& parts : cases) {
    SCOPED_TRACE(parts.text);
    const Url url(parts.text);
    EXPECT_EQ(url.host(), parts.host);
    EXPECT_EQ(url.lastPathComponent(), parts.last);
    EXPECT_EQ(url.deletingLastPathComponent(), Url(parts.folder));
  }
}

// Any text at all, bytes that are no UTF-8 included: the parts are read within the text (the
// address sanitizer build sees any read outside it) and each part is a piece of it or, decoded,
// no longer than it.
TEST(UrlParts, AnyTextIsReadWithinItself) {
  std::mt19937 random(20261219);
  const std::string alphabet = "ab:/?#@[]%0F9.-+ \x80\xff";
  for (int round = 0; round < 10000; ++round) {
    std::string text(random() % 24, '\0');
    for (char& c : text) {
      c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                            : alphabet[random() % alphabet.size()];
    }
    const Url url(text);
    const auto host = url.host();
    if (host) {
      EXPECT_NE(text.find(*host), std::string::npos);
    }
    EXPECT_LE(url.lastPathComponent().size(), text.size());
    const Url folder = url.deletingLastPathComponent();
    EXPECT_EQ(text.rfind(folder.absoluteString, 0), 0u) << text;
  }
}

}  // namespace
