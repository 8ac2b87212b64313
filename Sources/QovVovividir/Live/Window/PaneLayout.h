#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Observe/Observable.h"
#include "StreamBase/Values/Describe.h"

namespace SetupStore {
class Defaults;
}

namespace QovVovividir {

// The sizes the operator chose for the live window's panes by dragging their edges: the width of
// the order-of-service column, the width of the right column and the height of the monitors row,
// each none until its edge is first dragged. It turns the two widths into the columns for the
// window's width at hand, and keeps the three sizes across launches under "layout.panes" in the
// computer's settings, shared by every church and account on it.
//
// Sizes are kept as they were given, out of bounds or not: every bound is applied where a size
// is used, so a size written by hand beyond them stays as it is until the next save. Each size
// is observed on its own, so that the window lays itself out again at every step of a drag. Each
// live window makes one for its lifetime. Main queue only.
class PaneLayout {
 public:
  // The sizes as the settings hold them: the bytes of one JSON object with a number member for
  // each size that is set ("order", "right", "monitors"). Other members are passed over; one
  // member of another type makes the whole value unreadable.
  struct Saved {
    std::optional<double> order;
    std::optional<double> right;
    std::optional<double> monitors;

    bool operator==(const Saved&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("order", &Saved::order), field("right", &Saved::right),
                                  field("monitors", &Saved::monitors));
    }

    // The sizes in those bytes; none when they are not JSON or not of this form.
    static std::optional<Saved> read(std::string_view bytes);
    // Compact JSON, the members in the order above, a size that is none left out; none when a
    // size is not a finite number, which JSON cannot hold.
    std::optional<std::string> text() const;
  };

  // The widths of the two outer columns, in points; the middle column takes the rest.
  struct Columns {
    double order = 0;
    double right = 0;
    bool operator==(const Columns&) const = default;
  };

  struct Bounds {
    double lower = 0;
    double upper = 0;
  };

  // Reads the sizes from those settings, which must outlive the layout. With nothing saved, or
  // a saved value that is not data or not readable, all three sizes are none, and nothing is
  // reported: the next save writes over it.
  explicit PaneLayout(SetupStore::Defaults& defaults);
  PaneLayout(const PaneLayout&) = delete;
  PaneLayout& operator=(const PaneLayout&) = delete;

  // The order-of-service and right-column widths in a window that wide (compact or not): each
  // chosen width, or its standard one, within its bounds; when the middle column would be left
  // narrower than `leastMiddle`, the order column gives way first and then the right column,
  // neither going below its lower bound, so a very narrow window leaves the middle narrower.
  // A chosen width that is not a number counts as none chosen.
  Columns columns(double width, bool compact) const;

  // Writes the three sizes under "layout.panes"; when they cannot be written as JSON (a size
  // that is not finite), removes the key. A failed write only costs the next window its sizes.
  void save();

  static double standardOrder(bool compact) { return compact ? 176 : 220; }
  static double standardRight(bool compact) { return compact ? 284 : 320; }
  static constexpr Bounds orderBounds{176, 320};
  static constexpr Bounds rightBounds{260, 420};
  static constexpr double leastMiddle = 640;
  static constexpr const char* key = "layout.panes";

  Platform::Observable<std::optional<double>> order{std::nullopt};
  Platform::Observable<std::optional<double>> right{std::nullopt};
  Platform::Observable<std::optional<double>> monitors{std::nullopt};

 private:
  SetupStore::Defaults& defaults_;
};

}  // namespace QovVovividir
