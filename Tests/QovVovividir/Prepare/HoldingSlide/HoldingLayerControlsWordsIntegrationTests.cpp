/*
 * Checks the words controls: a text field, a size picker and colour swatches over one words layer.
 * Typed text waits in the field until Return sends it, with a hint shown while it differs from the
 * layer's text, whereas a size or colour click is sent at once with the text the layer already
 * has. The size and colour shown follow the layer after edits, undo and refusals, but the field is
 * refilled only when the controls turn to another words layer. Tests compare the stored words with
 * the widgets after the studio has settled.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/HoldingSlide/HoldingControlsFixture.h"
#include "Studio/Holding/WordColour.h"

namespace {

using HoldingControlsFixtures::HoldingLayerControls;
using HoldingControlsFixtures::slideshowOf;
using SceneCore::Words;
using StreamBase::LayerID;

SceneCore::Layer wordsOf(const std::string& id, Words words) {
  return ShowBuilders::layer(id, SceneCore::LayerContent::words(std::move(words)));
}

// Takes the red, green and blue from the studio's own table, so an expected value matches what an
// edit stores exactly, with no tolerance needed.
Words inColour(std::string text, Studio::WordColour colour, double size) {
  const Studio::WordColourRGB rgb = Studio::rgb(colour);
  return {std::move(text), rgb.red, rgb.green, rgb.blue, size};
}

class HoldingLayerControlsWords : public HoldingControlsFixtures::HoldingControlsTest {
 protected:
  void openWords(Words words) {
    openShow(HoldingFixtures::holdingShow({wordsOf("words", std::move(words))}));
    placeControls("words");
  }

  // A show of one words layer per case, "case<N>", with those words.
  void openCases(const std::vector<Words>& each) {
    // All cases share one show, one layer each, so the show is opened once and an act edits only
    // its own case's layer.
    std::vector<SceneCore::Layer> layers;
    for (std::size_t at = 0; at < each.size(); ++at)
      layers.push_back(wordsOf(caseLayer(at), each[at]));
    openShow(HoldingFixtures::holdingShow(layers));
  }
  static std::string caseLayer(std::size_t at) { return "case" + std::to_string(at); }
};

TEST_F(HoldingLayerControlsWords, EachEditSendsTheTextTheColourAndTheSizeItShould) {
  struct Case {
    const char* name;
    Words start;
    std::function<void()> act;
    Words stored;
    bool hint;
    QString field;
  };
  // Not written as the studio's Gold but near enough to be shown as it; an edit then stores Gold's
  // own numbers in place of these.
  const Words nearGold{"Welcome", 0.84, 0.7, 0.26, 96};
  // An edit writes text, colour and size together, and the parts not being edited come from what
  // the controls show. That is why adding text to a layer of size 72, shown as Medium, also stores
  // 96. The acts are kept as functions because they can run only once their case's controls are
  // placed.
  const std::vector<Case> cases{
      {"Return at a size none of the three stores Medium",
       {"Hi", 1, 1, 1, 72},
       [this] { type(QStringLiteral(" there"), true); },
       inColour("Hi there", Studio::WordColour::white, 96),
       false,
       QStringLiteral("Hi there")},
      {"a colour at a size none of the three stores Medium",
       {"Hi", 1, 1, 1, 72},
       [this] { press(QStringLiteral("holding.words.colour.blue")); },
       inColour("Hi", Studio::WordColour::blue, 96),
       false,
       QStringLiteral("Hi")},
      {"Return near Gold stores Gold's own colour", nearGold,
       [this] {
         // type adds at the cursor, so without the wipe the new text would follow "Welcome".
         wipeField();
         type(QStringLiteral("Back soon"), true);
       },
       inColour("Back soon", Studio::WordColour::gold, 96), false, QStringLiteral("Back soon")},
      {"a size keeps the layer's text while the typed one waits",
       inColour("Welcome", Studio::WordColour::cream, 96),
       [this] {
         // No Return, so the field reads "Welcome!" while the layer keeps "Welcome"; the size
         // click must send the layer's text and leave the typed text waiting.
         type(QStringLiteral("!"), false);
         chooseSegment("holding.words.size", "Large");
       },
       inColour("Welcome", Studio::WordColour::cream, 144), true, QStringLiteral("Welcome!")},
      {"a colour keeps the layer's text while the typed one waits",
       inColour("Welcome", Studio::WordColour::white, 64),
       [this] {
         type(QStringLiteral("!"), false);
         press(QStringLiteral("holding.words.colour.red"));
       },
       inColour("Welcome", Studio::WordColour::red, 64), true, QStringLiteral("Welcome!")},
      {"Return on an empty field stores empty words",
       inColour("Welcome", Studio::WordColour::black, 144),
       [this] {
         // Empty text is a valid edit: it is stored, and the colour and size stay as they were.
         wipeField();
         QTest::keyClick(field(), Qt::Key_Return);
         settleAll();
       },
       inColour("", Studio::WordColour::black, 144), false, QString()},
  };
  std::vector<Words> starts;
  for (const Case& each : cases) starts.push_back(each.start);
  openCases(starts);
  for (std::size_t at = 0; at < cases.size(); ++at) {
    const Case& each = cases[at];
    SCOPED_TRACE(each.name);
    HoldingLayerControls& controls = placeControls(caseLayer(at));
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->text(), QString::fromStdString(each.start.text)) << "loaded from the layer";
    EXPECT_EQ(hint(), nullptr);
    each.act();
    EXPECT_EQ(wordsNow(caseLayer(at)), std::optional<Words>(each.stored));
    EXPECT_EQ(hint() != nullptr, each.hint);
    EXPECT_EQ(field()->text(), each.field);
    // field, hint and the other helpers search the whole window by name or type, so the last
    // case's controls must go before the next are placed, or they could be the ones found.
    // Deleting the widget also takes it out of its parent.
    delete &controls;
    settleAll();
  }
}

TEST_F(HoldingLayerControlsWords, TheCurrentSizeAndColourAreTheNearestTheLayerHas) {
  struct Case {
    Words words;
    QString size;
    std::string swatch;
  };
  // Colours go to the nearest swatch: 0.1 in all three parts reads as black. Sizes are matched
  // differently: 64, 96 and 144 are Small, Medium and Large, and another size reads as Medium. 72
  // is 8 away from 64 and 24 away from 96, yet Medium is expected.
  const std::vector<Case> cases{
      {{"a", 1, 1, 1, 72}, QStringLiteral("Medium"), "holding.words.colour.white"},
      {{"a", 0.84, 0.7, 0.26, 64}, QStringLiteral("Small"), "holding.words.colour.gold"},
      {{"a", 0.1, 0.1, 0.1, 144}, QStringLiteral("Large"), "holding.words.colour.black"},
      {{"a", 0.35, 0.55, 0.95, 96.5}, QStringLiteral("Medium"), "holding.words.colour.blue"},
  };
  std::vector<Words> starts;
  for (const Case& each : cases) starts.push_back(each.words);
  openCases(starts);
  for (std::size_t at = 0; at < cases.size(); ++at) {
    const Case& each = cases[at];
    SCOPED_TRACE(each.swatch);
    HoldingLayerControls& controls = placeControls(caseLayer(at));
    EXPECT_EQ(currentSegment("holding.words.size"), each.size);
    // Compared as a whole list, so a second marked swatch fails too.
    EXPECT_EQ(currentSwatches(), std::vector<std::string>{each.swatch});
    delete &controls;
    settleAll();
  }
}

TEST_F(HoldingLayerControlsWords, TheSwatchesAreTheSixColoursInOrder) {
  openWords(ShowBuilders::whiteWords());
  std::vector<std::string> names;
  // findChildren gives siblings in the order they were added to their parent, so the names
  // collected here also check the order of the swatches.
  for (QWidget* each : window.findChildren<QWidget*>()) {
    if (auto* swatch = dynamic_cast<QovVovividir::WordColourSwatch*>(each)) {
      EXPECT_EQ(swatch->size(), QSize(20, 20));
      EXPECT_EQ(swatch->toolTip(), swatch->accessibleName());
      names.push_back(swatch->accessibleName().toStdString());
      // The object name is derived from the spoken one: "White" gives
      // "holding.words.colour.white". Other tests press swatches by these names.
      EXPECT_EQ(swatch->objectName().toStdString(),
                "holding.words.colour." + swatch->accessibleName().toLower().toStdString());
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"White", "Black", "Gold", "Cream", "Blue", "Red"}));
  EXPECT_EQ(field()->placeholderText(), QStringLiteral("We'll be right back"));
}

TEST_F(HoldingLayerControlsWords, ChangesElsewhereShowAtOnceWhileTheTypedTextStays) {
  openWords(inColour("Welcome", Studio::WordColour::white, 96));
  // A QPointer turns null if the field is destroyed, so the later comparison cannot be fooled by a
  // new field at the same address.
  QPointer<QLineEdit> typedInto = field();
  type(QStringLiteral(" back"), false);
  ASSERT_NE(hint(), nullptr);
  grabHolding(window, "words controls with the hint");

  // The editor changes the colour (as another view would), then undoes it.
  holding().setWords(LayerID("words"), "Welcome", Studio::WordColour::gold,
                     Studio::WordSize::large);
  settleAll();
  EXPECT_EQ(currentSwatches(), std::vector<std::string>{"holding.words.colour.gold"});
  EXPECT_EQ(currentSegment("holding.words.size"), QStringLiteral("Large"));
  holding().undo();
  settleAll();
  EXPECT_EQ(currentSwatches(), std::vector<std::string>{"holding.words.colour.white"});
  EXPECT_EQ(currentSegment("holding.words.size"), QStringLiteral("Medium"));

  // The same field, still focused, still holding what was typed.
  EXPECT_EQ(field(), typedInto.data());
  EXPECT_TRUE(typedInto->hasFocus());
  EXPECT_EQ(typedInto->text(), QStringLiteral("Welcome back"));
  EXPECT_NE(hint(), nullptr);

  // Words that come to match the field hide the hint; the field is not reloaded.
  holding().setWords(LayerID("words"), "Welcome back", Studio::WordColour::white,
                     Studio::WordSize::medium);
  // The hint follows the comparison of field and layer, not the act of sending: it goes when the
  // layer comes to read "Welcome back" and returns when the undo puts "Welcome" back.
  settleAll();
  EXPECT_EQ(hint(), nullptr);
  holding().undo();
  settleAll();
  EXPECT_EQ(typedInto->text(), QStringLiteral("Welcome back"));
  EXPECT_NE(hint(), nullptr);
}

TEST_F(HoldingLayerControlsWords, ARefusedEditSpringsBackAndTheStudioSaysWhy) {
  SceneCore::Layer locked = wordsOf("words", inColour("Welcome", Studio::WordColour::white, 96));
  locked.locked = true;
  openShow(HoldingFixtures::holdingShow({locked}));
  placeControls("words");

  press("holding.words.colour.red");
  EXPECT_EQ(rig->said(),
            std::optional<std::string>("This layer is locked. Unlock it to change it."));
  EXPECT_EQ(currentSwatches(), std::vector<std::string>{"holding.words.colour.white"});
  chooseSegment("holding.words.size", "Small");
  EXPECT_EQ(currentSegment("holding.words.size"), QStringLiteral("Medium"));
  // Unlike the swatch and the size, the field does not spring back after a refusal: the layer
  // keeps "Welcome", the field keeps "Welcome!", and the hint shows that they differ.
  type(QStringLiteral("!"), true);
  EXPECT_EQ(wordsNow("words")->text, "Welcome");
  EXPECT_EQ(field()->text(), QStringLiteral("Welcome!")) << "what was typed is not lost";
  EXPECT_NE(hint(), nullptr);
}

TEST_F(HoldingLayerControlsWords, AnotherLayerReloadsTheFieldOnlyFromWords) {
  const auto files = pictures({"a.png"});
  openShow(HoldingFixtures::holdingShow(
      {wordsOf("first", inColour("Welcome", Studio::WordColour::white, 96)),
       slideshowOf("show", files),
       wordsOf("second", inColour("Back soon", Studio::WordColour::gold, 64))}));
  HoldingLayerControls& controls = placeControls("first");
  type(QStringLiteral(" all"), false);

  // A slideshow has no text field, so the field goes, but the controls still hold the typed text,
  // readable through typed.
  controls.setLayer(LayerID("show"));
  settleAll();
  EXPECT_EQ(field(), nullptr);
  EXPECT_EQ(rowNames(), std::vector<std::string>{"a"});
  EXPECT_EQ(controls.typed(), QStringLiteral("Welcome all")) << "kept, unseen";

  // Coming back to words loads the new layer's text, so "Welcome all", typed for the first layer,
  // must not turn up in the second.
  controls.setLayer(LayerID("second"));
  settleAll();
  ASSERT_NE(field(), nullptr);
  EXPECT_EQ(field()->text(), QStringLiteral("Back soon"));
  EXPECT_EQ(hint(), nullptr);
  EXPECT_EQ(currentSwatches(), std::vector<std::string>{"holding.words.colour.gold"});

  // Words to words keeps the field and fills it from the new layer.
  QPointer<QLineEdit> same = field();
  controls.setLayer(LayerID("first"));
  settleAll();
  EXPECT_EQ(field(), same.data());
  EXPECT_EQ(field()->text(), QStringLiteral("Welcome"));
  // Return writes to the layer the controls show now; the second layer, shown just before, must
  // stay as it was.
  type(QStringLiteral("!"), true);
  EXPECT_EQ(wordsNow("first")->text, "Welcome!");
  EXPECT_EQ(wordsNow("second")->text, "Back soon");
}

TEST_F(HoldingLayerControlsWords, LongAndUnusualWordsAreShownAndSentUnchanged) {
  // A line is 20 bytes, so the loop stops at 5120 lines, or 102400 bytes. QLineEdit holds 32767
  // characters unless told otherwise, so the text comes through whole only if the field's limit is
  // higher.
  std::string text;
  while (text.size() < 100 * 1024) text += "Line of the notices\n";
  // Adds right-to-left letters and emoji that take two UTF-16 units each, which would be damaged
  // if a pair were split.
  text += "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 \U0001F64F\U0001F3FD";
  openWords(inColour(text, Studio::WordColour::white, 96));
  ASSERT_NE(field(), nullptr);
  EXPECT_EQ(field()->text().toStdString(), text);
  EXPECT_EQ(hint(), nullptr);

  // Typed as a single key event carrying both halves of the pair, and added after the long text
  // already in the field.
  type(QStringLiteral("\U0001F54A"), true);
  EXPECT_EQ(wordsNow("words")->text, text + "\U0001F54A");
  EXPECT_EQ(hint(), nullptr);
}

}  // namespace
