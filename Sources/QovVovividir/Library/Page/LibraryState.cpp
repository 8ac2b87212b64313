/*
 * Maps tabs to their words and back, and holds the writes that must do more than set one value.
 */
#include "QovVovividir/Library/Page/LibraryState.h"

#include <utility>

namespace QovVovividir {

std::string_view LibraryState::word(Tab tab) {
  switch (tab) {
    case Tab::packs:
      return "Tolvaras";
    case Tab::backgrounds:
      return "Backgrounds";
    case Tab::designs:
      return "My designs";
    case Tab::decks:
      return "Sermon slides";
    case Tab::countdowns:
      return "Countdowns";
  }
  return {};
}

// Searches through word itself, so a changed word is recognised here without a second table.
std::optional<LibraryState::Tab> LibraryState::fromWord(std::string_view text) {
  for (const Tab each : tabs) {
    if (word(each) == text) return each;
  }
  return std::nullopt;
}

void LibraryState::show(Tab to) {
  tab.set(to);
  openID.set(std::nullopt);
}

void LibraryState::setLooking(std::optional<Look> look) {
  // Setting the same look twice stores writings 1 and 2, which compare unequal, so observers hear
  // both.
  looking_.set(Looking{std::move(look), ++writings_});
}

Platform::Observation LibraryState::observeLooking(
    std::function<void(const std::optional<Look>&)> observer) {
  return looking_.observe(
      [observer = std::move(observer)](const Looking& now) { observer(now.look); });
}

}  // namespace QovVovividir
