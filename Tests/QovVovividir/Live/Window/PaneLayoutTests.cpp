/*
 * Checks how the pane layout turns chosen sizes into column widths and how those sizes pass
 * through the settings file. A test stores a value or sets sizes, builds a PaneLayout over the
 * same Defaults, and looks at its columns, its sizes or the stored bytes. The saving tests then
 * relaunch and build a second layout, so that what they compare has gone through the file and not
 * just through memory.
 */
#include "QovVovividir/Live/Window/PaneLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::PaneLayout;
using Value = SetupStore::Defaults::Value;
using Size = std::optional<double>;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const Size none = std::nullopt;

// The computer's settings file in a folder of the test's own; `relaunch` reads it afresh, as the
// next start of the program does.
struct Settings {
  std::optional<Value> stored() { return defaults->value(PaneLayout::key); }
  // Gives the stored bytes as text; a missing value and a value of another alternative both give
  // "(no data)", so neither can pass for saved JSON.
  std::string storedText() {
    const std::optional<Value> value = stored();
    const auto* data = value ? std::get_if<SetupStore::Defaults::Data>(&*value) : nullptr;
    return data ? data->bytes : "(no data)";
  }
  // ASSERT_TRUE returns from this helper alone: after a failed store the calling test is marked
  // failed but runs on.
  void store(const Value& value) { ASSERT_TRUE(defaults->set(PaneLayout::key, value)); }
  // The new Defaults is built before the assignment destroys the old one. Layouts made earlier
  // were built over the old object, so the tests go on with a new layout.
  void relaunch() { defaults = std::make_unique<SetupStore::Defaults>(folder / "defaults.json"); }

  // Has to stay above `defaults`, whose initializer uses the folder; members are also destroyed in
  // reverse, so the settings go before their folder.
  TestSupport::TemporaryFolder folder;
  std::unique_ptr<SetupStore::Defaults> defaults =
      std::make_unique<SetupStore::Defaults>(folder / "defaults.json");
};

// Sets the sizes in the layout without saving them; none clears a size.
void choose(PaneLayout& layout, Size order, Size right, Size monitors) {
  layout.order.set(order);
  layout.right.set(right);
  layout.monitors.set(monitors);
}

// Compares exactly, without clamping, and none matches none alone. Failures are reported at these
// lines, so a caller's SCOPED_TRACE is what tells the cases apart.
void expectSizes(const PaneLayout& layout, Size order, Size right, Size monitors) {
  EXPECT_EQ(layout.order.get(), order);
  EXPECT_EQ(layout.right.get(), right);
  EXPECT_EQ(layout.monitors.get(), monitors);
}

TEST(PaneLayout, ColumnsKeepTheMiddleAt640ByNarrowingTheOrderColumnFirst) {
  struct Case {
    const char* name;
    Size order;
    Size right;
    double width;
    bool compact;
    double expectedOrder;
    double expectedRight;
  };
  // At 1200 with 320 and 420 chosen the middle would get 460, 180 short of 640: the order column
  // gives 144 down to its least of 176, the right column the other 36, leaving 384. At 1000 both
  // stand at their least, 176 and 260, and the middle takes the loss.
  const Case cases[] = {
      {"1440, nothing chosen: middle 900", none, none, 1440, false, 220, 320},
      {"1300 compact, nothing chosen: middle 840", none, none, 1300, true, 176, 284},
      {"1300 compact, 300 and 400: the order column gives way", 300, 400, 1300, true, 260, 400},
      {"1200 compact, 320 and 420: then the right column", 320, 420, 1200, true, 176, 384},
      {"1400, 100 and 500 chosen by hand: clamped", 100, 500, 1400, false, 176, 420},
      {"1000 compact, nothing chosen: the middle is left 564", none, none, 1000, true, 176, 260},
      {"1359 compact", none, none, 1359, true, 176, 284},
      {"1360 not compact", none, none, 1360, false, 220, 320},
      {"exactly room for a middle of 640", none, none, 1180, false, 220, 320},
      {"one point short", none, none, 1179, false, 219, 320},
      {"a fraction short", none, none, 1179.5, false, 219.5, 320},
      {"the order column at its least, the right gives the rest", none, none, 1100, false, 176,
       284},
      {"4000 wide keeps the chosen widths", 320, 420, 4000, false, 320, 420},
      {"a window of no width", none, none, 0, false, 176, 260},
      {"1e308 and -5 stored: clamped to the bounds", 1e308, -5, 1440, false, 320, 260},
      {"endless widths chosen", inf, -inf, 4000, false, 320, 260},
      {"no number chosen counts as none", nan, nan, 1440, false, 220, 320},
      {"no number chosen, compact", nan, nan, 1300, true, 176, 284},
      {"only the right column chosen", none, 400, 1440, false, 220, 400},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Settings settings;
    PaneLayout layout(*settings.defaults);
    choose(layout, each.order, each.right, none);
    const PaneLayout::Columns columns = layout.columns(each.width, each.compact);
    EXPECT_EQ(columns.order, each.expectedOrder);
    EXPECT_EQ(columns.right, each.expectedRight);
  }
}

// Reading is all or nothing: one member of a wrong type drops the good ones beside it too, while
// null or a missing member leaves just that size unset.
TEST(PaneLayout, ReadsEachSavedSizeAndFallsBackToNoneOnAnyValueOfAnotherForm) {
  const std::string padding(1024 * 1024, 'x');
  struct Case {
    const char* name;
    std::optional<Value> stored;
    Size order;
    Size right;
    Size monitors;
  };
  // Wraps the text as Data, the alternative the layout reads; the same JSON held as a plain string
  // value counts as nothing saved.
  const auto data = [](std::string bytes) { return Value(SetupStore::Defaults::Data{bytes}); };
  const Case cases[] = {
      {"nothing saved", std::nullopt, none, none, none},
      {"all three", data(R"({"order":300,"right":400,"monitors":500})"), 300, 400, 500},
      {"only what was set", data(R"({"right":320.0})"), none, 320, none},
      {"any member order, other members passed over",
       data(R"({"monitors":210.5,"note":"by hand","order":250})"), 250, none, 210.5},
      {"a member of null is none", data(R"({"order":null,"right":300})"), none, 300, none},
      {"bounds are not applied on reading", data(R"({"order":1e308,"right":-5})"), 1e308, -5, none},
      {"an empty object", data("{}"), none, none, none},
      {"a string member spoils the whole value", data(R"({"order":"300","right":400})"), none, none,
       none},
      {"a member holding an object", data(R"({"right":400,"order":{"width":300}})"), none, none,
       none},
      {"a number past a double", data(R"({"order":1e309,"right":400})"), none, none, none},
      {"not JSON", data("panes: 300, 400"), none, none, none},
      {"cut short", data(R"({"order":300,"right":4)"), none, none, none},
      {"no bytes", data(""), none, none, none},
      {"an array", data("[300,400,500]"), none, none, none},
      {"a string", data(R"("300")"), none, none, none},
      {"the number 1e308", data("1e308"), none, none, none},
      {"the number -5", data("-5"), none, none, none},
      {"1 MiB of text", data(padding), none, none, none},
      {"1 MiB beside no size", data(R"({"pad":")" + padding + R"("})"), none, none, none},
      {"nested past the parser's depth",
       data(R"({"order":)" + std::string(100000, '[') + std::string(100000, ']') + "}"), none, none,
       none},
      {"nested within the depth", data(R"({"order":[[[[[[[[300]]]]]]]]})"), none, none, none},
      {"a string value, not data", Value(std::string(R"({"order":300})")), none, none, none},
      {"an integer value", Value(std::int64_t{300}), none, none, none},
      {"a boolean value", Value(true), none, none, none},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Settings settings;
    // The value has to be stored before the layout is built, as the sizes are taken over at
    // construction.
    if (each.stored) settings.store(*each.stored);
    const PaneLayout layout(*settings.defaults);
    expectSizes(layout, each.order, each.right, each.monitors);
  }
}

TEST(PaneLayout, SavesCompactJsonWithOnlyTheSizesThatAreSet) {
  struct Case {
    const char* name;
    Size order;
    Size right;
    Size monitors;
    std::string expected;
  };
  // The text is compared byte for byte, so whole numbers need their ".0" and members keep the
  // order order, right, monitors. With nothing set an empty object is still written.
  const Case cases[] = {
      {"the right column set", none, 320, none, R"({"right":320.0})"},
      {"all three, in their order", 250.5, 300, 410,
       R"({"order":250.5,"right":300.0,"monitors":410.0})"},
      {"out of bounds as they are", 1e308, -5, 100,
       R"({"order":1e+308,"right":-5.0,"monitors":100.0})"},
      {"nothing set", none, none, none, "{}"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Settings settings;
    PaneLayout layout(*settings.defaults);
    choose(layout, each.order, each.right, each.monitors);
    layout.save();
    EXPECT_EQ(settings.storedText(), each.expected);

    settings.relaunch();
    const PaneLayout next(*settings.defaults);
    expectSizes(next, each.order, each.right, each.monitors);
  }
}

// JSON has no form for NaN or the infinities, so the save drops the whole value: the valid 300 and
// 400 go with the bad monitors size, and the next layout starts with none.
TEST(PaneLayout, ASizeJsonCannotHoldRemovesTheSavedValue) {
  for (const double bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    Settings settings;
    settings.store(SetupStore::Defaults::Data{R"({"order":300,"right":400})"});
    PaneLayout layout(*settings.defaults);
    layout.monitors.set(bad);
    layout.save();
    EXPECT_EQ(settings.stored(), std::nullopt);

    settings.relaunch();
    const PaneLayout next(*settings.defaults);
    expectSizes(next, none, none, none);
  }
}

TEST(PaneLayout, ASaveWritesOverAValueThatDidNotRead) {
  // One value is data with a member of the wrong type, the other is not data at all.
  for (const Value& unreadable :
       {Value(SetupStore::Defaults::Data{R"({"order":"wide"})"}), Value(std::string("300"))}) {
    Settings settings;
    settings.store(unreadable);
    PaneLayout layout(*settings.defaults);
    expectSizes(layout, none, none, none);
    // With nothing read the standard widths apply: 1440 − 220 − 320 leaves the middle 900.
    EXPECT_EQ(layout.columns(1440, false), (PaneLayout::Columns{220, 320}));

    layout.right.set(360);
    layout.save();
    settings.relaunch();
    const PaneLayout next(*settings.defaults);
    expectSizes(next, none, 360, none);
  }
}

}  // namespace
