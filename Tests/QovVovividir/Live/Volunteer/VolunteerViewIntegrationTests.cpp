// The volunteer's screen over a church's real studio: the scene cards and what one press on
// them does, the two rows of buttons through each state of the switcher and the layer rows,
// the status line on an injected clock, and the alarm banner with its pop-up.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Live/Volunteer/VolunteerAlarmBanner.h"
#include "QovVovividir/Live/Volunteer/VolunteerFixture.h"
#include "QovVovividir/Live/Volunteer/VolunteerSceneCard.h"
#include "QovVovividir/Live/Volunteer/VolunteerSceneGrid.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace VolunteerFixtures;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
using QovVovividir::VolunteerSceneCard;
using QovVovividir::VolunteerSceneGrid;
namespace Theme = QovVovividir::Theme;
using Kind = QovButtonStyle::Kind;

// The key cap's text on the card; none without one.
std::optional<std::string> keyCap(const QWidget& card) {
  // The label type is searched first and each hit is then cast, because the kit's widgets carry no
  // meta-object and cannot be looked up as KeyCap directly. The first cap found decides the
  // result.
  for (const QLabel* label : card.findChildren<QLabel*>()) {
    if (dynamic_cast<const QovVovividir::KeyCap*>(label)) return label->text().toStdString();
  }
  return std::nullopt;
}

// Reads the colour from the label's palette rather than from drawn pixels, so the comparison is
// exact and not blurred by the smoothing of letters.
QColor textColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

using VolunteerViewTest = VolunteerTest;

// Twelve scenes are enough to pass the nine that get a key cap and to overflow the grid, so one
// show covers order, caps, columns, scrolling and stills.
TEST_F(VolunteerViewTest, TwelveCardsInSavedOrderWithKeyCapsUpToNineAndTheirOwnStills) {
  openWith();
  const auto& cards = view->scenes().cards();
  ASSERT_EQ(cards.size(), 12u);
  const auto& scenes = rig->state().scenes.setup.scenes;
  for (std::size_t index = 0; index < cards.size(); ++index) {
    // Object names and key caps count from one while the cards count from zero, so cards[0] is
    // volunteer.scene.1 with the cap "1".
    const int number = static_cast<int>(index) + 1;
    SCOPED_TRACE(number);
    EXPECT_EQ(cards[index]->objectName(), QStringLiteral("volunteer.scene.%1").arg(number));
    EXPECT_EQ(cards[index]->scene(), scenes[index].id);
    EXPECT_EQ(cards[index]->accessibleName().toStdString(), scenes[index].name);
    // Comparing optionals tells a card without a cap from one with an empty cap: card 9 must give
    // "9", card 10 nothing at all.
    EXPECT_EQ(keyCap(*cards[index]),
              number <= 9 ? std::optional<std::string>(std::to_string(number)) : std::nullopt);
  }
  EXPECT_EQ(view->scenes().width(), 440);
  EXPECT_EQ(view->scenes().columns(), 2) << "440 pt hold two columns of at least 200";
  // Equal tops prove that the first two cards share a row, which the gap check below relies on.
  EXPECT_EQ(cards[0]->y(), cards[1]->y());
  EXPECT_GE(cards[0]->width(), 200);
  // The gap runs from the first card's x plus its width to the second card's x. QRect::right()
  // would be one less than that sum and make the gap look like 13.
  EXPECT_EQ(cards[1]->x() - (cards[0]->x() + cards[0]->width()), 12);
  EXPECT_TRUE(view->scenes().verticalScrollBar()->isVisible()) << "the scroll indicator shows";

  // Each card shows its scene's still, drawn by the engine while the card is on screen.
  EXPECT_EQ(rig->monitors().stills().size(), 12u);
  for (const auto& [scene, still] : rig->monitors().stills()) EXPECT_EQ(still.users, 1);
  QovVovividir::FeedImage& first = cards[0]->still();
  // Waits for a real frame from the engine before the queue is moved on a second; only after both
  // is the card expected to hold a picture.
  ASSERT_TRUE(eventually([&] { return first.framesReceived() > 0; }));
  main.advance(1);
  EXPECT_FALSE(first.image().isNull());
  // The tolerance leaves room for whole-pixel sizes: a still 214 wide and 120 high gives 1.783
  // against 1.778, well within 0.02.
  EXPECT_NEAR(static_cast<double>(first.width()) / first.height(), 16.0 / 9.0, 0.02);

  // The view is destroyed while the studio still runs, so the stills can be seen to be released by
  // the cards themselves and not by the studio closing.
  view.reset();
  EXPECT_TRUE(rig->monitors().stills().empty()) << "every still is handed back";
}

// Calls the column rule on its own, with no studio or view opened, so exact widths can be tried
// that the window would not give.
TEST_F(VolunteerViewTest, ColumnsFollowTheWidth) {
  const struct {
    int width;
    int columns;
  } cases[] = {{0, 1}, {199, 1}, {411, 1}, {412, 2}, {428, 2}, {440, 2}, {623, 2}, {624, 3}};
  // The edges follow from cards of at least 200 with gaps of 12: two need 200 + 12 + 200 = 412 and
  // three need 3 × 200 + 2 × 12 = 624. One point less drops a column, and even width 0 keeps one.
  for (const auto& each : cases) {
    EXPECT_EQ(VolunteerSceneGrid::columnsFor(each.width), each.columns) << each.width;
  }
}

TEST_F(VolunteerViewTest, ACardsTitleIsOneLineCutAtItsEndAndAnEmptyNameShowsTheType) {
  using namespace ProgramFixtures;
  // Each of the three scenes tries another title: an empty one with a type to fall back on, an
  // unbroken word of 10,000 letters with no space to wrap at, and a long right-to-left sentence.
  SceneSetup show = LiveKeysFixtures::keyShow(3);
  show.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].name = "";
    scenes[0].type = "Worship";
    scenes[1].name = std::string(10'000, 'w');
    scenes[2].name = "خدمة العبادة الصباحية مع الجوقة والترانيم والصلاة الطويلة جداً";
  });
  openWith(show);
  const auto& cards = view->scenes().cards();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->accessibleName(), "Worship");
  EXPECT_EQ(cards[0]->drawnTitle(), "Worship");
  // Card 0 is left out because its short fallback title fits whole and must not end in an
  // ellipsis.
  for (const VolunteerSceneCard* card : {cards[1], cards[2]}) {
    SCOPED_TRACE(card->objectName().toStdString());
    const QString drawn = card->drawnTitle();
    // U+2026 is the ellipsis. endsWith looks at the order of the characters in the string, so the
    // same check holds for the right-to-left title, whose end is drawn on the left.
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains('\n'));
    EXPECT_LT(drawn.size(), 60);
    // Two columns in 440 leave each card at most (440 - 12) / 2 = 214, so anything above 220 would
    // mean that the title had stretched it.
    EXPECT_LE(card->width(), 220) << "a long name never widens its card";
  }
  EXPECT_EQ(cards[1]->accessibleName().size(), 10'000) << "read whole";
  ViewTests::saveGrab(*view, "Volunteer", "card-titles");
}

TEST_F(VolunteerViewTest, APressPutsTheSceneInNextThenTakesItAndTheRedFrameFollows) {
  openWith();
  cutToAir("notices");
  // Next has to be set after cutToAir, which puts back whatever Next held before. With worship
  // waiting there, a first press that only cut would air worship instead of sermon.
  rig->switcher().putInNext(SceneID("worship"));
  settle();
  // The second press on card 2 hits the scene already on air and must leave it there. Card 12
  // comes from the far end of the grid, and the last press leaves card 3 on air for the picture
  // below.
  const struct {
    int card;
    const char* scene;
  } presses[] = {{2, "sermon"}, {2, "sermon"}, {12, "s12"}, {1, "worship"}, {3, "notices"}};
  for (const auto& each : presses) {
    SCOPED_TRACE(each.card);
    // The click is sent straight to the card's widget, so card 12 needs no scrolling into view
    // first.
    press("volunteer.scene." + std::to_string(each.card));
    EXPECT_EQ(rig->liveScene(), SceneID(each.scene));
    EXPECT_EQ(rig->switcher().next(), SceneID(each.scene)) << "put in Next on the way";
    // Every card is checked, not only the pressed one, so a frame left behind on the previous
    // scene fails as well.
    for (const VolunteerSceneCard* card : view->scenes().cards()) {
      EXPECT_EQ(card->isOnAir(), card->scene() == SceneID(each.scene))
          << card->objectName().toStdString();
    }
  }

  // The frame is drawn over the card's edge, 3 pt wide, on the scene on air alone.
  const QImage drawn = ViewTests::savedGrab(*view, "Volunteer", "card-on-air");
  for (const VolunteerSceneCard* card : view->scenes().cards()) {
    // A card that ends below the grid's height is not whole in the picture, so its pixels say
    // nothing about its frame.
    if (!card->isVisibleTo(view.get()) || card->y() + card->height() > view->scenes().height()) {
      continue;
    }
    SCOPED_TRACE(card->objectName().toStdString());
    // The grab is of the whole view, so the point halfway down the card's left edge is mapped into
    // the view's coordinates before a pixel is read.
    const QPoint middle = card->mapTo(view.get(), QPoint(0, card->height() / 2));
    // One pixel in lies inside a frame that covers offsets 0 to 2; the check at offset 4 lies just
    // past it.
    const bool red = drawn.pixelColor(middle + QPoint(1, 0)) == Theme::red();
    EXPECT_EQ(red, card->isOnAir());
    EXPECT_NE(drawn.pixelColor(middle + QPoint(4, 0)), Theme::red()) << "no wider than 3 pt";
  }
}

// A scene the show lost while its card still showed: putting it in Next is refused, and the
// scene that waited in Next must not go on air in its place.
TEST_F(VolunteerViewTest, ARefusedPutInNextTakesNothing) {
  openWith();
  cutToAir("notices");
  rig->switcher().putInNext(SceneID("worship"));
  settle();
  // The scene is removed without a settle() afterwards. That keeps the old card in the grid, which
  // is the moment this test needs.
  ASSERT_EQ(send(ProgramFixtures::sceneEdit({SceneCore::SceneOperation::RemoveSceneCase{
                SceneID("sermon")}})),
            std::nullopt);
  ASSERT_EQ(view->scenes().cards().size(), 12u) << "the grid has not redrawn yet";
  // Taken after the removal, so the comparison below covers only what the press itself changes.
  const SceneCore::CoreState before = rig->state();
  QAbstractButton* sermon = button("volunteer.scene.2");
  // The mouse is clicked directly because press() would settle afterwards and let the grid redraw
  // before the state is compared.
  QTest::mouseClick(sermon, Qt::LeftButton, {}, sermon->rect().center());
  EXPECT_EQ(rig->state(), before);
  EXPECT_EQ(rig->liveScene(), SceneID("notices"));
  EXPECT_EQ(rig->switcher().next(), SceneID("worship"));
  EXPECT_TRUE(rig->said().has_value()) << "the refusal is the studio's one-line message";

  // Now the grid catches up: with sermon gone, notices moves from the third card to the second.
  settle();
  EXPECT_EQ(view->scenes().cards().size(), 11u);
  EXPECT_EQ(view->scenes().cards()[1]->scene(), SceneID("notices"));
}

// Walks one show through a chain of presses and compares both rows of buttons after each with a
// table of what they should read.
TEST_F(VolunteerViewTest, TheRowsFollowTheSwitcherAndTheLiveScenesRows) {
  using namespace ProgramFixtures;
  SceneSetup show = LiveKeysFixtures::keyShow(12);
  // A lower third whose name is empty, to see the buttons fall back to the plain word "name".
  Scene nameless = scene("nameless", {sticky(graphic("nameless-name", GraphicKind::lowerThird))});
  nameless.graphics.lowerThird = LowerThird{"", "Reader", std::nullopt};
  // Index 4 is the fifth card, which the last step presses as volunteer.scene.5.
  show.scenes.edit([&](std::vector<Scene>& scenes) { scenes[4] = nameless; });
  openWith(show);

  // What a volunteer can read off the buttons at one moment. The same type serves for the expected
  // rows and the ones read, so a field added here needs a value in each step.
  struct Shown {
    std::string hold;
    bool holdEnabled;
    bool queueHold;
    std::string musicBreak;
    Kind musicBreakKind;
    // Empty means that the lower third's buttons are not shown, which differs from shown but
    // disabled.
    std::vector<std::string> lowerThird;  // the three titles, none when absent
    bool take;
  };
  const auto read = [&] {
    Shown shown;
    shown.hold = button("volunteer.hold")->text().toStdString();
    shown.holdEnabled = button("volunteer.hold")->isEnabled();
    // The local variable hides the fixture's method of the same name, hence this-> here and below.
    shown.queueHold = this->shown("volunteer.hold.queue");
    shown.musicBreak = button("volunteer.musicbreak")->text().toStdString();
    const QovButton* musicBreak = find<QovButton>("volunteer.musicbreak");
    EXPECT_NE(musicBreak, nullptr);
    // EXPECT_NE does not stop the test, so a missing button falls back to a default kind instead
    // of being dereferenced.
    shown.musicBreakKind = musicBreak != nullptr ? musicBreak->buttonStyle().kind : Kind{};
    if (this->shown("volunteer.lowerthird.show")) {
      for (const char* id : {"volunteer.lowerthird.show", "volunteer.lowerthird.queue",
                             "volunteer.lowerthird.clear"}) {
        shown.lowerThird.push_back(button(id)->text().toStdString());
      }
    }
    shown.take = this->shown("volunteer.take");
    return shown;
  };
  const std::vector<std::string> anna = {"Show Anna Berg", "Queue Anna Berg", "Clear Anna Berg"};
  const std::vector<std::string> name = {"Show name", "Queue name", "Clear name"};
  // One press or more, the buttons expected after it, and the name of a picture to save, or null
  // for none.
  struct Step {
    const char* what;
    std::function<void()> act;
    Shown shown;
    const char* grab;
  };
  // The order matters, as each step starts from where the last one ended. For example, "taken"
  // needs the lower third queued just before it, and the second press on hold goes back only
  // because the first one started the hold. Moving or dropping a step changes what the later ones
  // should show.
  const std::vector<Step> steps = {
      {"no scene on air", [] {}, {"Hold slide", true, false, "Music break", Kind::secondary, {}, false},
       "no-scene-on-air"},
      {"worship on air", [&] { press("volunteer.scene.1"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, anna, false}, nullptr},
      {"its lower third queued", [&] { press("volunteer.lowerthird.clear"); press("volunteer.lowerthird.queue"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, anna, true}, "lowerthird-queued"},
      {"taken", [&] { press("volunteer.take"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, anna, false}, nullptr},
      {"holding", [&] { press("volunteer.hold"); },
       {"Back to worship", true, true, "Music break", Kind::secondary, anna, false}, "holding"},
      {"back from the hold", [&] { press("volunteer.hold"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, anna, false}, nullptr},
      {"music break", [&] { press("volunteer.musicbreak"); },
       {"Back to worship", false, true, "", Kind::live, anna, false},
       "music-break"},
      {"music break ended", [&] { press("volunteer.musicbreak"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, anna, false}, nullptr},
      {"a scene without a lower third", [&] { press("volunteer.scene.2"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, {}, false}, nullptr},
      {"its hold slide queued", [&] { press("volunteer.hold.queue"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, {}, true}, nullptr},
      {"a lower third without a name", [&] { press("volunteer.scene.5"); },
       {"Hold slide", true, true, "Music break", Kind::secondary, name, false}, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // No settle() is needed here, since the steps act through press(), which settles after each
    // click.
    step.act();
    const Shown shown = read();
    EXPECT_EQ(shown.hold, step.shown.hold);
    EXPECT_EQ(shown.holdEnabled, step.shown.holdEnabled);
    EXPECT_EQ(shown.queueHold, step.shown.queueHold);
    // During a music break the button reads the switcher's own return label.
    EXPECT_EQ(shown.musicBreak, step.shown.musicBreak.empty()
                                    ? rig->switcher().musicBreakReturn(rig->name(rig->liveScene()))
                                    : step.shown.musicBreak);
    EXPECT_EQ(shown.musicBreakKind, step.shown.musicBreakKind);
    EXPECT_EQ(shown.lowerThird, step.shown.lowerThird);
    EXPECT_EQ(shown.take, step.shown.take);
    // Dimming follows the first rows of each kind exactly.
    for (const Studio::LayerItem& row : rig->rows()) {
      // The size is 3 only when the lower third's buttons were shown. The loop stops at the first
      // such row, as that is the one the buttons stand for.
      if (row.kind == Studio::LayerRowKind::lowerThird && shown.lowerThird.size() == 3) {
        EXPECT_EQ(button("volunteer.lowerthird.show")->isEnabled(), row.canShow);
        EXPECT_EQ(button("volunteer.lowerthird.queue")->isEnabled(), row.canQueue);
        EXPECT_EQ(button("volunteer.lowerthird.clear")->isEnabled(), row.canClear);
        break;
      }
    }
    if (step.grab) ViewTests::saveGrab(*view, "Volunteer", step.grab);
  }
  EXPECT_TRUE(shown("volunteer.golive"));
  EXPECT_FALSE(shown("volunteer.end"));
  EXPECT_FALSE(rig->layers().listsNext()) << "the list follows the Live scene";
}

TEST_F(VolunteerViewTest, ShownItListsTheLiveSceneAndItsButtonsRaiseTheSheetFlagsOnly) {
  openWith();
  // The view is closed and made again so that the list is already following Next when the new view
  // opens; the view itself has to turn it back to the Live scene.
  view.reset();
  rig->layers().showList(true);
  makeView();
  EXPECT_FALSE(rig->layers().listsNext());
  EXPECT_FALSE(view->showingAdvice());

  // With this copy the test shows that the two presses leave the show and the switcher as they
  // were and only ask the window for a sheet.
  const SceneCore::CoreState before = rig->state();
  press("volunteer.golive");
  EXPECT_TRUE(model.goLive.get());
  EXPECT_FALSE(model.enterPIN.get());
  // Lowered by hand so that the check after the next press can tell whether Leave raised it again.
  model.goLive.set(false);
  press("volunteer.leave");
  EXPECT_TRUE(model.enterPIN.get());
  EXPECT_FALSE(model.goLive.get());
  EXPECT_EQ(rig->state(), before);
  EXPECT_FALSE(rig->session().isLive());
}

TEST_F(VolunteerViewTest, TheStatusLineCountsTheServiceOnTheInjectedClockEverySecond) {
  openWith();
  auto* first = find<QLabel>("volunteer.status.time");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(view->status().first(), "Not live");
  EXPECT_EQ(view->status().second(), "");
  EXPECT_EQ(textColour(*first), Theme::secondaryText());
  // The monitor's border goes with the status line: a hairline while not live, red during the
  // service.
  EXPECT_EQ(view->liveMonitor().border(), Theme::hairline());
  EXPECT_EQ(view->liveMonitor().objectName(), "monitor.live");
  EXPECT_GE(view->liveMonitor().height(), 200);
  ViewTests::saveGrab(*view, "Volunteer", "not-live");

  press("volunteer.scene.1");
  // Recording is asked for and the list of destinations is empty, so the service is live without
  // any stream. An empty result means that it was not refused.
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  // Times are counted from the opening the session noted itself, not from the fixture's clock, so
  // the expected text does not depend on how long the start took.
  const Platform::Date opened = rig->session().run()->opened;
  // 3661.5 s is 1 h, 1 min and 1.5 s, shown as 01:01:01 because the half is dropped. Staying half
  // a second from the next whole one keeps rounding from tipping the result.
  now = opened.advanced(3661.5);
  settle();
  EXPECT_EQ(view->status().first(), "LIVE 01:01:01");
  EXPECT_EQ(view->status().second(), QString::fromUtf8("· Recording"));
  EXPECT_EQ(textColour(*first), Theme::red());
  EXPECT_EQ(view->liveMonitor().border(), Theme::red());
  EXPECT_TRUE(shown("volunteer.end"));
  EXPECT_FALSE(shown("volunteer.golive"));

  // Read again each second of the studio's queue, not on any change of its own.
  now = opened.advanced(3662.5);
  // The view reads this clock through a function, so the new time is there already, but settling
  // does not move the queue's own time and the line stays as it was.
  settle();
  EXPECT_EQ(view->status().first(), "LIVE 01:01:01");
  // One second on the queue brings the next reading: 3662.5 s gives 01:01:02.
  main.advance(1);
  EXPECT_EQ(view->status().first(), "LIVE 01:01:02");
  ViewTests::saveGrab(*view, "Volunteer", "live-recording");

  endService();
  settle();
  EXPECT_EQ(view->status().first(), "Not live");
  EXPECT_EQ(view->liveMonitor().border(), Theme::hairline());
  EXPECT_TRUE(shown("volunteer.golive")) << "Go live again after the service";
  EXPECT_FALSE(shown("volunteer.end"));
}

TEST_F(VolunteerViewTest, TheBannerShowsTheFirstAlarmAndWhatToDoOpensAndClosesTheList) {
  openWith();
  // Looked up once and kept, since the banner exists without an alarm and is merely hidden.
  auto* banner = view->findChild<QWidget*>("volunteer.alarm");
  ASSERT_NE(banner, nullptr);
  tick();
  EXPECT_FALSE(banner->isVisibleTo(view.get())) << "no alarm, no banner";
  // Kept to show later that the banner takes room of its own and pushes the scene grid down rather
  // than covering it.
  const int mainRowWithout = view->scenes().y();

  const struct {
    const char* name;
    Platform::ThermalState heat;
    bool cameraFailed;
    const char* badge;
    QColor fill;
  } cases[] = {
      {"one look", Platform::ThermalState::serious, false, "Look", Theme::amber()},
      {"one fix", Platform::ThermalState::critical, false, "Fix", Theme::red()},
      {"a fix and a look", Platform::ThermalState::serious, true, "Fix", Theme::red()},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Each case starts from quiet readings, so an alarm from the case before cannot linger.
    readings = HealthBoardFixtures::quiet();
    readings.heat = each.heat;
    if (each.cameraFailed) {
      readings.pictures = {HealthBoardFixtures::picture(
          "camA", StreamBase::InputHealth::failed("The front camera is unplugged."))};
    }
    // Changed readings reach the board only with a tick, which is also when the banner can follow.
    tick();
    ASSERT_TRUE(banner->isVisibleTo(view.get()));
    const auto& top = rig->health().board().top;
    ASSERT_FALSE(top.empty());
    auto* badge = find<QLabel>("volunteer.alarm.level");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), each.badge);
    // Samples the fill near the left edge at half height, ahead of the letters, so text pixels do
    // not disturb the colour.
    EXPECT_EQ(badge->grab().toImage().pixelColor(4, badge->height() / 2), each.fill);
    auto* sentence = find<QovVovividir::ClampedText>("volunteer.alarm.sentence");
    ASSERT_NE(sentence, nullptr);
    // text() is compared with the whole sentence of the first alarm, while the next check limits
    // the lines it takes at its present width to two.
    EXPECT_EQ(sentence->text().toStdString(), top.front().sentence()) << "the first alarm only";
    EXPECT_LE(sentence->linesAt(sentence->width()).size(), 2);
  }
  EXPECT_GT(view->scenes().y(), mainRowWithout);
  // The last case leaves its two alarms standing, the failed camera and the heat, and the checks
  // of the list below work on them.
  ASSERT_EQ(rig->health().board().top.size(), 2u);

  QWidget& advice = view->banner().advice();
  press("volunteer.whattodo");
  EXPECT_TRUE(view->showingAdvice());
  ASSERT_TRUE(advice.isVisible());
  // Qt closes a popup window by itself on a press outside it, so the view has to notice closings
  // that its own button did not cause.
  EXPECT_TRUE(advice.windowFlags().testFlag(Qt::Popup));
  auto* list = advice.findChild<QWidget*>("alarms");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->parentWidget()->width(), 420);
  // The list is 420 wide with a margin of 12 on either side, which makes 444.
  EXPECT_EQ(advice.width(), 420 + 2 * 12);
  ViewTests::saveGrab(*view, "Volunteer", "alarm");
  ViewTests::saveGrab(advice, "Volunteer", "alarm-advice");

  press("volunteer.whattodo");
  EXPECT_FALSE(view->showingAdvice()) << "pressed again, it closes";
  EXPECT_FALSE(advice.isVisible());

  // Dismissed by a press outside it or by Escape, the list is closed as by the button.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "a press outside");
    press("volunteer.whattodo");
    ASSERT_TRUE(advice.isVisible());
    if (escape) {
      QTest::keyClick(&advice, Qt::Key_Escape);
    } else {
      // The point is given in the pop-up's own coordinates, so (-20, -20) lies above and to the
      // left of it.
      QTest::mouseClick(&advice, Qt::LeftButton, {}, QPoint(-20, -20));
    }
    // Neither of these two goes through press(), so the events they leave behind are handled here.
    settle();
    EXPECT_FALSE(advice.isVisible());
    EXPECT_FALSE(view->showingAdvice());
  }

  // The alarms gone, the banner and an open list go with them.
  press("volunteer.whattodo");
  readings = HealthBoardFixtures::quiet();
  tick();
  EXPECT_FALSE(banner->isVisibleTo(view.get()));
  EXPECT_FALSE(advice.isVisible());
  EXPECT_FALSE(view->showingAdvice());
}

}  // namespace
