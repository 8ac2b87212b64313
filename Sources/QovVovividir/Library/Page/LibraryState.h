#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Observe/Observable.h"
#include "Platform/Observe/Observation.h"
#include "QovVovividir/Library/Page/Look.h"

namespace QovVovividir {

// What one Library page remembers while it is shown: the tab up, the item open on it, the search
// text, the message after the last use of an item and the picture looked at large. Made fresh
// for each showing of the page; nothing of it is saved. Writing a value equal to the one held
// stores it silently, except the picture looked at: every writing of it tells its observers.
// Main queue only.
class LibraryState {
 public:
  enum class Tab { packs, backgrounds, designs, decks, countdowns };

  // In the order of the tab strip.
  static constexpr std::array<Tab, 5> tabs{Tab::packs, Tab::backgrounds, Tab::designs,
                                           Tab::decks, Tab::countdowns};
  // The tab's word on the tab strip ("Tolvaras" for packs).
  static std::string_view word(Tab tab);
  // The tab whose word is exactly the text, letter case included; none for any other text.
  static std::optional<Tab> fromWord(std::string_view word);

  // The sentence after the operator last used an item in a scene or on Next, or why it failed.
  Platform::Observable<std::optional<std::string>> used{std::nullopt};
  // Changed through `show`.
  Platform::Observable<Tab> tab{Tab::packs};
  // The item open on the current tab, shown in place of its list.
  Platform::Observable<std::optional<std::string>> openID{std::nullopt};
  // Used as typed, not trimmed.
  Platform::Observable<std::string> search{std::string()};

  // Switches to the tab and closes what was open, also on the tab already shown.
  void show(Tab to);

  // The picture shown large; the picture sheet is up while it is set.
  const std::optional<Look>& looking() const { return looking_.get().look; }
  void setLooking(std::optional<Look> look);
  [[nodiscard]] Platform::Observation observeLooking(
      std::function<void(const std::optional<Look>&)> observer);

 private:
  // Each writing is numbered, so that it differs from the one before even with the same look.
  struct Looking {
    std::optional<Look> look;
    std::uint64_t writing = 0;
    bool operator==(const Looking&) const = default;
  };

  Platform::Observable<Looking> looking_{Looking{}};
  std::uint64_t writings_ = 0;
};

}  // namespace QovVovividir
