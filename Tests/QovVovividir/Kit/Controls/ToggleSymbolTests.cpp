/*
 * Checks the mapping from a toggle's off symbol to its on symbol, first over the real catalogue,
 * then over a small made-up set. The second test hands `on` its own lookup, so it pins down both
 * the result and the names that were looked up.
 */
#include "QovVovividir/Kit/Controls/ToggleSymbol.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace ToggleSymbol = QovVovividir::ToggleSymbol;

// Over the app's own symbols, as the toggles use it.
TEST(ToggleSymbol, GivesTheFilledFormTheCatalogueHasOrTheNameUnchanged) {
  // The last name is built with its length, because a plain literal would stop at the NUL and
  // become "eye", which does have a filled form.
  const struct {
    std::string off;
    std::string on;
  } cases[] = {
      {"eye", "eye.fill"},
      {"speaker.wave.2", "speaker.wave.2.fill"},
      {"lock.fill", "lock.fill"},  // already filled
      {"lock.open", "lock.open"},  // no filled form
      {"eye.slash", "eye.slash"},
      {"headphones", "headphones.circle.fill"},
      {"no.such.symbol", "no.such.symbol"},
      {"", ""},
      {"../Symbols/eye", "../Symbols/eye"},
      {"Symbols/eye", "Symbols/eye"},
      {std::string("eye\0", 4), std::string("eye\0", 4)},
  };
  for (const auto& each : cases) EXPECT_EQ(ToggleSymbol::on(each.off), each.on) << each.off;
}

TEST(ToggleSymbol, AsksTheCatalogueOnlyForNamesNeitherFilledNorExceptions) {
  // "eye.fill.fill" is a trap: if "eye.fill" were looked up, it would come back filled twice.
  // `std::less<>` lets `contains` take a string_view.
  const std::set<std::string, std::less<>> catalogue{"x.fill.y.fill", "mic.fill", "eye.fill.fill"};
  const struct {
    const char* off;
    const char* on;
    std::vector<std::string> asked;
  } cases[] = {
      {"headphones", "headphones.circle.fill", {}},
      {"eye.fill", "eye.fill", {}},
      {"mic", "mic.fill", {"mic.fill"}},
      {"x.fill.y", "x.fill.y.fill", {"x.fill.y.fill"}},  // ".fill" only in the middle
      {"gauge", "gauge", {"gauge.fill"}},
  };
  for (const auto& each : cases) {
    std::vector<std::string> asked;
    const auto has = [&](std::string_view name) {
      asked.emplace_back(name);
      return catalogue.contains(name);
    };
    EXPECT_EQ(ToggleSymbol::on(each.off, has), each.on) << each.off;
    EXPECT_EQ(asked, each.asked) << each.off;
  }
  // A new entry in `other()` fails here until the count is raised with it.
  EXPECT_EQ(ToggleSymbol::other().size(), 1U);
}

}  // namespace
