/*
 * Checks resolveUrl with a table of bases and references, where nullopt stands for a pair that
 * cannot be resolved.
 */
#include "Platform/Net/ResolveUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ResolveUrl, ReadsAReferenceAgainstItsBase) {
  struct Case {
    const char* base;
    const char* reference;
    std::optional<std::string> resolved;
  };
  // A base path loses what follows its last slash: "/app/page" with "b.png" gives "/app/b.png",
  // while "/app/" is kept whole. A reference with its own scheme replaces the base entirely, even
  // with a file URL, and one that starts with "//" takes only the scheme from it.
  const std::vector<Case> cases = {
      {"https://web.example/app/", "/countdown/script.js",
       "https://web.example/countdown/script.js"},
      {"https://web.example/app/", "thumbs/a.png", "https://web.example/app/thumbs/a.png"},
      {"https://web.example:8443/app/page", "b.png?x=1", "https://web.example:8443/app/b.png?x=1"},
      {"https://web.example/app/", "https://cdn.example/a.png", "https://cdn.example/a.png"},
      {"https://web.example/app/", "//cdn.example/a.png", "https://cdn.example/a.png"},
      {"https://web.example/app/", "file:///etc/passwd", "file:///etc/passwd"},
      {"not a base", "/x", std::nullopt},
      {"https://web.example/", "https://[broken", std::nullopt},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(Platform::resolveUrl(each.base, each.reference), each.resolved)
        << each.base << " + " << each.reference;
  }
}

}  // namespace
