// The page for a recording that was already sent, over a real clip flow and board: its story
// and still, the sermon's page opened in the browser, the two ways back to choosing, sending
// another part of the recording, a "Next" that goes nowhere, and a hostile file name.

#include "QovVovividir/After/Clips/Interruptions/AlreadySentScreen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/OpenedAddresses.h"
#include "RecordingMedia/RecordingFixtures.h"

namespace {

namespace fs = std::filesystem;
using ClipFlowTests::FlowRig;
using ClipsPageFixtures::ClipsPageTest;
using QovVovividir::AfterButton;
using QovVovividir::AlreadySentScreen;
using QovVovividir::FramePicture;

constexpr const char* grabs = "ClipsChooseTrim";

// The widget of that type within `view`; the views have no meta-objects of their own.
template <class T>
T* inside(QWidget& view) {
  for (QWidget* found : view.findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(found)) return typed;
  }
  return nullptr;
}

// The board's one service, Morning Service, whose recording's sermon was sent (40 s to 250 s
// of its 300 s); the flow at choosing.
class AlreadySentPage : public ClipsPageTest {
 public:
  void SetUp() override {
    ClipsPageTest::SetUp();
    Studio::ClipsFlowPeer::step(*rig.flow, Studio::ClipsStep::choose);
    // As opening the flow fingerprints the board's recordings.
    Studio::ClipsFlowPeer::fingerprint(*rig.flow, recording, "fp-m");
    rig.mark(sent);
  }

  // Chosen on the flow as its card chooses it: matched by its fingerprint.
  void choose(const fs::path& file) {
    rig.flow->select(file);
    settle();
  }
  const AlreadySentScreen* screen() const {
    return dynamic_cast<const AlreadySentScreen*>(page->screenPage());
  }
  QString story() const { return screen() == nullptr ? QString() : screen()->story().text(); }
  AfterButton* button(const QString& name) const { return visible<AfterButton>(name); }
  void press(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() / 2));
    settle();
  }
  // The widget lies across the page's width, not past it.
  void expectWithinPage(const QWidget* widget, const char* what) const {
    ASSERT_NE(widget, nullptr) << what;
    const QPoint left = widget->mapTo(page.get(), QPoint(0, 0));
    EXPECT_GE(left.x(), 0) << what;
    EXPECT_LE(left.x() + widget->width(), page->width()) << what;
  }

  fs::path recording = rig.firstPart("Morning Service", "fp-m");
  Pellora::SentSermon sent = FlowRig::sermon("fp-m", 40, 250, 800'000'000);
};

// The story of the recording on this computer's disk (no drive), which follows the flow while
// it is shown; its still; the footer's day; "Next" disabled, and a press on it changes nothing.
TEST_F(AlreadySentPage, TellsWhatWasSentAndGoesNowhereFromNext) {
  RecordingMediaTests::makeMedia(recording, "-f lavfi -i testsrc=size=320x180:rate=30 -t 4",
                                 "-c:v libx264 -preset ultrafast -bf 0");
  rig.board->lengths.set({{recording, 4}});
  choose(recording);
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.alreadysent");
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(frame()->frame().step, 1);
  EXPECT_TRUE(frame()->frame().needsYou);
  const QString sentOn = QString::fromStdString(QovVovividir::AfterWords::longDay(sent.sentAt));
  EXPECT_EQ(story(),
            QString::fromUtf8("\u201cMorning Service.mp4\u201d is the Morning Service of ") +
                QString::fromStdString(QovVovividir::AfterWords::day(Platform::Date{0})) +
                QStringLiteral(". Its sermon went to Grace on ") + sentOn + QStringLiteral("."));
  EXPECT_EQ(visible<QLabel>(QStringLiteral("clips.senton"))->text(),
            QStringLiteral("Already sent on ") +
                QString::fromStdString(QovVovividir::AfterWords::day(sent.sentAt)));
  const auto* still = visible<FramePicture>();
  ASSERT_NE(still, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([still] { return !still->isLoading(); }, 20'000));
  EXPECT_FALSE(still->picture().isNull()) << "the recording's frame at 2 s";
  ViewTests::saveGrab(*page, grabs, "already-sent");
  // The another-part card keeps to its lines' width, each on one line.
  int notes = 0;
  for (QWidget* found : page->findChildren<QWidget*>()) {
    const auto* note = dynamic_cast<const QovVovividir::NoteLine*>(found);
    if (note == nullptr) continue;
    ++notes;
    const auto& words = note->text();
    EXPECT_EQ(words.height(), QFontMetrics(words.font()).lineSpacing()) << "not wrapped";
    EXPECT_LT(note->width(), page->width() / 2) << "not across the page";
  }
  EXPECT_EQ(notes, 2);

  rig.flow->precheck.set(FlowRig::ready("Hope Chapel"));
  settle();
  EXPECT_TRUE(story().contains(QStringLiteral(" went to Hope Chapel on ")))
      << story().toStdString();

  AfterButton* next = button(QStringLiteral("clips.next"));
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->isEnabled());
  press(next);
  EXPECT_EQ(shownName(), "clips.screen.alreadysent");
  EXPECT_EQ(rig.flow->step(), Studio::ClipsStep::choose);
  EXPECT_EQ(rig.flow->selected.get(), recording);
}

// "Back" and "Choose a different recording" alike start over at choosing, nothing chosen.
TEST_F(AlreadySentPage, BackAndChooseADifferentRecordingBothStartOver) {
  makePage();
  for (const QString& name : {QStringLiteral("clips.back"), QStringLiteral("clips.another")}) {
    choose(recording);
    ASSERT_EQ(shownName(), "clips.screen.alreadysent") << name.toStdString();
    press(button(name));
    EXPECT_EQ(shownName(), "clips.screen.choose") << name.toStdString();
    EXPECT_EQ(rig.flow->selected.get(), std::nullopt) << name.toStdString();
    EXPECT_EQ(rig.flow->step(), Studio::ClipsStep::choose) << name.toStdString();
  }
}

// "Open its clips in Pellora" hands the sent sermon's page to the browser and stays.
TEST_F(AlreadySentPage, OpensTheSentSermonsPage) {
  ViewTests::OpenedAddresses opened({QStringLiteral("http"), QStringLiteral("https")});
  choose(recording);
  makePage();
  press(button(QStringLiteral("clips.open")));
  EXPECT_EQ(opened.addresses,
            std::vector<std::string>{rig.flow->sermonURL(sent.sermonID).absoluteString});
  EXPECT_EQ(shownName(), "clips.screen.alreadysent");
}

// "Send another part of it…" moves on to marking the same recording, where a stretch that
// overlaps the sent one is refused and one beside it is not.
TEST_F(AlreadySentPage, AnotherPartIsMarkedBesideTheSentOne) {
  choose(recording);
  makePage();
  press(button(QStringLiteral("clips.anotherpart")));
  EXPECT_EQ(shownName(), "clips.screen.trim");
  EXPECT_EQ(rig.flow->selected.get(), recording);
  auto marked = rig.sender->range.get();
  ASSERT_EQ(marked.duration(), 300);
  marked.setStart(60);
  marked.setEnd(200);
  rig.sender->range.set(marked);
  EXPECT_EQ(rig.flow->trimProblem(), "This part was already sent. Mark a different part.");
  marked.setEnd(300);
  marked.setStart(250);
  rig.sender->range.set(marked);
  EXPECT_EQ(rig.flow->trimProblem(), std::nullopt);
  settle();
  EXPECT_EQ(shownName(), "clips.screen.trim");
}

// Half the chosen file's measured length, else the sent stretch's start, else 1 s.
TEST_F(AlreadySentPage, TheStillIsTakenMidwayElseWhereTheSermonBegan) {
  const struct {
    const char* what;
    bool chosen;
    std::optional<double> measured;
    std::optional<double> start;
    double seconds;
  } cases[] = {
      {"measured by the board", true, 600, 40, 300},
      {"not measured", true, std::nullopt, 40, 40},
      {"neither measured nor a start", true, std::nullopt, std::nullopt, 1},
      {"nothing chosen", false, 600, 40, 40},
  };
  for (const auto& each : cases) {
    std::map<fs::path, double> lengths;
    if (each.measured) lengths[recording] = *each.measured;
    rig.board->lengths.set(lengths);
    const std::optional<fs::path> file =
        each.chosen ? std::optional<fs::path>(recording) : std::nullopt;
    rig.flow->selected.set(file);
    AlreadySentScreen shown(rig.main, rig.flow, FlowRig::sermon("fp-m", each.start, 250), desktop,
                            [](const fs::path&) { return std::nullopt; });
    const auto* still = inside<FramePicture>(shown);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->key(), FramePicture::keyOf(file, each.seconds)) << each.what;
    EXPECT_EQ(still->size(), QSize(240, 135)) << each.what;
  }
}

// The drive is looked up once for each file chosen, not at every redraw or paint.
TEST_F(AlreadySentPage, TheDriveIsLookedUpOnceForEachFileChosen) {
  const fs::path copy = rig.recording("Copy.mp4", 300);
  Studio::ClipsFlowPeer::fingerprint(*rig.flow, copy, "fp-m");
  choose(recording);
  std::vector<fs::path> asked;
  AlreadySentScreen shown(rig.main, rig.flow, sent, desktop, [&asked](const fs::path& file) {
    asked.push_back(file);
    return std::optional<std::string>(file == asked.front() ? "Archive" : "Spare");
  });
  EXPECT_TRUE(
      shown.story().text().contains(QString::fromUtf8(" on the drive \u201cArchive\u201d")));
  rig.board->lengths.set({{recording, 300}});
  rig.flow->precheck.set(FlowRig::ready("Hope Chapel"));
  settle();
  (void)shown.grab();
  ASSERT_TRUE(shown.story().text().contains(QStringLiteral("Hope Chapel")));
  EXPECT_EQ(asked, std::vector<fs::path>{recording});

  rig.flow->selected.set(copy);
  settle();
  EXPECT_EQ(asked, (std::vector<fs::path>{recording, copy}));
  EXPECT_TRUE(shown.story().text().contains(QString::fromUtf8(" on the drive \u201cSpare\u201d")));
}

// A name of a thousand letters, markup among them, is shown as it is, wrapped within the page,
// and leaves every button inside the page. No disk holds a name that long, so it comes from
// elsewhere and is matched by its fingerprint.
TEST_F(AlreadySentPage, AThousandLetterNameStaysPlainAndInsideThePage) {
  const std::string name = "<b>" + std::string(1000 - 7, 'W') + ".mp4";
  ASSERT_EQ(name.size(), 1000U);
  rig.prints[name] = "fp-m";
  choose(fs::path("/elsewhere") / name);
  makePage({900, 760});
  ASSERT_EQ(shownName(), "clips.screen.alreadysent");
  EXPECT_TRUE(story().startsWith(QString::fromUtf8("\u201c<b>WWW"))) << "kept as it is";
  EXPECT_TRUE(story().contains(QStringLiteral(".mp4\u201d is the Morning Service of ")));
  const auto& text = screen()->story();
  expectWithinPage(&text, "the story");
  EXPECT_GE(text.height(), text.heightForWidth(text.width())) << "every line shown";
  EXPECT_GT(text.height(), 4 * QFontMetrics(text.font()).lineSpacing()) << "wrapped";
  for (const char* id :
       {"clips.open", "clips.another", "clips.anotherpart", "clips.back", "clips.next"}) {
    expectWithinPage(button(QString::fromUtf8(id)), id);
  }
  for (const QLabel* label : page->findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  }
  ViewTests::saveGrab(*page, grabs, "already-sent-long-name");
}

}  // namespace
