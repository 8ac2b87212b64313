/*
 * Checks the line that says whether the online library can be reached: a table pairs the offline
 * flag and an optional note with the words, symbol and colour expected back, and one loop runs
 * every row through onlineLine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Page/OnlineLine.h"

namespace {

namespace Theme = QovVovividir::Theme;

// Out of reach wins over the note of a failed check; without either the library is online.
TEST(OnlineLine, OfflineThenTheNoteThenOnline) {
  const struct {
    const char* name;
    bool offline;
    // Both inputs can be set at once: the third row has them so and expects the words of the
    // second, so the note is dropped, not appended.
    std::optional<std::string> note;
    const char* words;
    const char* symbol;
    QColor colour;
  } cases[] = {
      {"online", false, std::nullopt, "Online · saved items work without internet", "wifi",
       Theme::text()},
      {"offline", true, std::nullopt, "No internet. What is on this computer still works.",
       "wifi.slash", Theme::amber()},
      {"offline with a note", true, "Back at noon.",
       "No internet. What is on this computer still works.", "wifi.slash", Theme::amber()},
      {"a note", false, "Back at noon.", "Back at noon.", "exclamationmark.triangle",
       Theme::amber()},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const QovVovividir::OnlineLine line = QovVovividir::onlineLine(each.offline, each.note);
    EXPECT_EQ(line.label.text, each.words);
    EXPECT_EQ(line.label.symbol, each.symbol);
    EXPECT_EQ(line.colour, each.colour);
  }
}

}  // namespace
