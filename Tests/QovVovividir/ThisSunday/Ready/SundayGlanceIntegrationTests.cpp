// The Sunday at a glance of a church's real studio, printed and read back: the sections, the
// order of service with the digit keys of its first nine parts and the count of the rest, the
// parts' pictures and notes, whom to call and the heading's service time.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Ready/FakePrintRunner.h"
#include "QovVovividir/ThisSunday/Ready/GlancePage.h"
#include "QovVovividir/ThisSunday/Ready/GlancePdf.h"
#include "QovVovividir/ThisSunday/Ready/GlancePreview.h"
#include "QovVovividir/ThisSunday/Ready/SundayGlancePrint.h"

namespace {

namespace fs = std::filesystem;
using GlancePdf::hasLine;
using GlancePdf::mentions;
using GlancePdf::Word;
using StreamBase::SceneID;
using SundayPartsFixtures::numberedParts;

// Wednesday 23 December 2026, 18:00 UTC.
const Platform::Date wednesday{819'741'600};
constexpr const char* church = "St Anne's";

// Prints a glance through the fake runner to a PDF in the test's folder, then judges the page by
// what poppler reads from it.
class SundayGlanceTest : public ScenesFixtures::ScenesTest {
 protected:
  void openParts(const std::vector<SceneCore::Scene>& parts) {
    SceneCore::SceneSetup show;
    show.scenes = parts;
    openShow(show);
  }

  // The print call just leaves the job with the runner; the page is painted when saveAs runs.
  // Saving without a held job would use a null printer, hence the second check. If nothing was
  // asked, the path returned names a file this call did not write.
  fs::path printed(const Studio::SundayGlance& glance) {
    QovVovividir::SundayGlancePrint::print(glance, &window, runner);
    EXPECT_TRUE(runner.isAsking());
    const fs::path file = folder / "glance.pdf";
    if (runner.isAsking()) runner.saveAs(file);
    return file;
  }

  // The numbers in the key column, top to bottom, and how many rows the order of service has:
  // the words between its title and the next one, by where they stand.
  struct Order {
    std::vector<std::string> keys;
    int rows = 0;
  };
  // Two passes, because both headings must be known before a word can be placed between them.
  // Heights grow downwards from the top of the page. Without the "HOW" heading `bottom` stays 0,
  // words on the page fall outside, and the order comes back empty.
  static Order orderOf(const std::vector<Word>& words) {
    double top = 0;
    double bottom = 0;
    for (const Word& word : words) {
      if (word.text == "ORDER") top = word.bottom;
      if (word.text == "HOW") bottom = word.top;
    }
    Order order;
    const double margin = QovVovividir::GlancePage::padding;
    for (const Word& word : words) {
      if (word.top < top || word.bottom > bottom) continue;
      const bool number = word.text.find_first_not_of("0123456789") == std::string::npos;
      // A key is a number that starts within 14 points of the page's padding, so the 10 in "Part
      // 10", which stands further right, is not taken for one.
      if (word.left < margin + 14 && number) order.keys.push_back(word.text);
      // Rows are counted by the word "Part", so this suits only parts whose names contain it once.
      if (word.text == "Part") ++order.rows;
    }
    return order;
  }

  FakePrintRunner runner;
};

TEST_F(SundayGlanceTest, TwelvePartsPrintTenRowsTheFirstNineKeyedAndTheCountOfTheRest) {
  openParts(numberedParts(12));
  rig->sunday().setNote("Bring the candles", SceneID("p2"));
  settleAll();
  // The fixed Wednesday decides which service comes next and the printed date, so the page does
  // not depend on the day the test runs.
  const Studio::SundayGlance glance = rig->sunday().glance(church, wednesday);
  const fs::path file = printed(glance);

  const std::vector<std::string> lines = GlancePdf::lines(file);
  for (const char* title : {"SUNDAY AT A GLANCE", "BEFORE THE SERVICE", "THE ORDER OF SERVICE",
                            "HOW TO RUN IT", "AFTER THE SERVICE"}) {
    // The main title is printed in mixed case, so its capital form must be absent while the four
    // section titles must be found in capitals.
    EXPECT_EQ(hasLine(lines, title), title != std::string("SUNDAY AT A GLANCE")) << title;
  }
  EXPECT_TRUE(hasLine(lines, "Sunday at a glance"));
  // Nobody to call was entered, so the whole section is left out.
  EXPECT_FALSE(mentions(lines, "WHO TO CALL"));
  EXPECT_TRUE(hasLine(lines, GlancePdf::asRead(std::string(church) + " · " + glance.when)));
  // Ten of the twelve parts have rows, which leaves two to count.
  EXPECT_TRUE(hasLine(lines, "+2 more"));
  EXPECT_TRUE(hasLine(lines, "Bring the candles"));
  EXPECT_TRUE(hasLine(lines, GlancePdf::asRead(glance.printed)));
  for (const std::string& line : glance.before) EXPECT_TRUE(hasLine(lines, line)) << line;
  for (const std::string& line : glance.after) EXPECT_TRUE(hasLine(lines, line)) << line;

  const Order order = orderOf(GlancePdf::words(file));
  EXPECT_EQ(order.keys, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(order.rows, 10);
  // The tenth part has a row but no digit key, as there are just nine.
  EXPECT_TRUE(mentions(lines, "Part 10 · Front camera"));
  EXPECT_FALSE(mentions(lines, "Part 11"));
}

// Exactly ten parts fill the rows with none left over, so the page must not speak of more.
TEST_F(SundayGlanceTest, TenPartsWithPicturesOnlyANoteWhomToCallAndTheServiceTime) {
  std::vector<SceneCore::Scene> parts = numberedParts(10);
  // The tenth part has no name and two pictures, so its row should be the pictures alone, without
  // a " · " in front.
  parts[9] = ScenesFixtures::namedScene(
      "p10", "", "Worship",
      {ShowBuilders::picture("front10", "camA"), ShowBuilders::picture("side10", "camB")});
  openParts(parts);
  rig->sunday().setNote("Mind the step", SceneID("p3"));
  rig->sunday().edit([](Studio::SundayPlan& plan) {
    plan.whoToCall = "Sam 07700 900123";
    plan.start = Studio::SundayPlan::Start{1, 10, 30};
  });
  settleAll();
  const Studio::SundayGlance glance = rig->sunday().glance(church, wednesday);
  ASSERT_FALSE(glance.when.empty());
  const fs::path file = printed(glance);

  const std::vector<std::string> lines = GlancePdf::lines(file);
  EXPECT_TRUE(hasLine(lines, GlancePdf::asRead(std::string(church) + " · " + glance.when)));
  EXPECT_FALSE(mentions(lines, "more"));
  EXPECT_TRUE(hasLine(lines, "WHO TO CALL"));
  EXPECT_TRUE(hasLine(lines, "Sam 07700 900123"));
  EXPECT_TRUE(hasLine(lines, "Mind the step"));
  EXPECT_TRUE(mentions(lines, "Part 1 · Front camera"));
  EXPECT_TRUE(mentions(lines, "Front camera, Side camera"));
  // Guards against a separator left standing where the name is empty.
  EXPECT_FALSE(mentions(lines, "· Front camera, Side camera"));
  const Order order = orderOf(GlancePdf::words(file));
  EXPECT_EQ(order.keys, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));

  // The preview gets the same glance as the print and the paper the print uses.
  QovVovividir::GlancePreview preview(QovVovividir::GlancePage(glance),
                                      QovVovividir::SundayGlancePrint::paper());
  const QImage grab = ViewTests::savedGrab(preview, "SundayChecks", "glance");
  // An A4 sheet is 595 by 842 points, so the preview is drawn at one pixel to a point.
  ASSERT_EQ(grab.size(), QSize(595, 842));
  // White margins all round, dark words inside them.
  int dark = 0;
  for (int y = 0; y < grab.height(); ++y) {
    for (int x = 0; x < grab.width(); ++x) {
      // A margin pixel must be pure white; the assertion ends the test at the first that is not,
      // so one stray line does not report thousands of failures.
      const bool inMargin = x < 34 || y < 34 || x >= grab.width() - 34 || y >= grab.height() - 34;
      const int grey = qGray(grab.pixel(x, y));
      if (inMargin) {
        ASSERT_EQ(grey, 255) << x << "," << y;
      }
      if (grey < 96) ++dark;
    }
  }
  // Keeps a blank page from passing, since white margins alone would satisfy the check above.
  EXPECT_GT(dark, 1000);
}

}  // namespace
