// Presentations and shared links made into pages: the progress line while any make runs, each
// failure's sentence, and no made file left in the pages folder that no input uses.
#include "AddChooseStepFilesFixture.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "QovVovividir/Support/Grabs.h"

namespace {

using AddChooseStepFilesFixtures::AddChooseStepFilesTest;
using QovVovividir::AddChooseStep;
using QovVovividir::AddKind;
using QovVovividir::GoogleSlides;
using QovVovividir::MakeKind;
using QovVovividir::SlideConverter;

const std::string sharedLink =
    "https://docs.google.com/presentation/d/1x2Y3z_-AbCdEfGhIjKlMnOpQrStUvWxYz/edit";

void typeInto(QLineEdit* field, const std::string& text) {
  ASSERT_NE(field, nullptr);
  field->setText(QString::fromStdString(text));
}

// Two conversions at once: the line and the disabled zone stay until the last of them ends,
// and each adds its pages under its presentation's name, in a new file of the pages folder.
TEST_F(AddChooseStepFilesTest, TheProgressLineStaysUntilEveryMakeEnded) {
  openChurch();
  scriptConverter(true);
  picks = {file("Morning.pptx"), file("Evening.ppt")};
  openOn(AddKind::powerPoint);
  click("addsource.file");
  EXPECT_TRUE(step()->converting());
  EXPECT_TRUE(showsMaking());
  auto* zone = shown<QovVovividir::DropZone>("addsource.drop");
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(zone->isEnabled());
  ViewTests::saveGrab(host(), "AddSourceChoose", "files-converting");

  ASSERT_TRUE(settledUntil([&] { return gates[0]->waiting() == 1; }));
  gates[0]->open();
  ASSERT_TRUE(chosenCount(1));
  EXPECT_TRUE(step()->converting());
  EXPECT_TRUE(showsMaking()) << "the second is still being made";
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Morning"}));

  gates[1]->open();
  ASSERT_TRUE(chosenCount(2));
  settle();
  EXPECT_FALSE(step()->converting());
  EXPECT_FALSE(showsMaking());
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Morning", "Evening"}));
  const std::vector<std::string> made = pageFiles();
  ASSERT_EQ(made.size(), 2U);
  for (const Studio::SourceChoice& choice : wizard().chosen()) {
    EXPECT_EQ(choice.detail, "PDF, one page at a time");
    const auto path = choice.file()->filePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), pagesFolder());
    EXPECT_EQ(path->extension(), ".pdf");
    EXPECT_EQ(path->stem().string().size(), 36U) << "a UUID's text";
  }
  EXPECT_TRUE(shown<QovVovividir::DropZone>("addsource.drop")->isEnabled());
}

// While pages are being made a drop is refused, also one the zone was not drawn disabled for.
TEST_F(AddChooseStepFilesTest, ADropWhilePagesAreMadeIsRefused) {
  openChurch();
  scriptConverter(true);
  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({file("Morning.pptx")}));
  ASSERT_TRUE(step()->converting());
  EXPECT_FALSE(drop({file("Evening.pptx")}));
  step()->use(file("Noon.pptx"));  // what the zone's button would start, it being disabled
  // The makes run side by side: each is let go in turn, so the list has the order of the drops.
  gates[0]->open();
  ASSERT_TRUE(chosenCount(1));
  gates[1]->open();
  ASSERT_TRUE(chosenCount(2));
  settle();
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Morning", "Noon"}));
}

// Without a program that converts them, Keynote files get the Keynote sentence and PowerPoint
// files the other; nothing is made.
TEST_F(AddChooseStepFilesTest, WithoutAConverterEachKindSaysWhatItNeeds) {
  openChurch();
  scriptConverter(false, false);
  openOn(AddKind::keynote);
  EXPECT_TRUE(drop({file("Sermon.key")}));
  EXPECT_EQ(problemText(), SlideConverter::needsKeynote);
  wizard().cancel();
  settle();
  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({file("Sermon.pptx")}));
  EXPECT_EQ(problemText(), SlideConverter::needsAnApp);
  EXPECT_FALSE(step()->converting());
  EXPECT_TRUE(wizard().chosen().empty());
  EXPECT_TRUE(pageFiles().empty());
}

// Each make's failure is one sentence: the converter's or the download's own, or the general
// one for any other; nothing is chosen and nothing is left in the pages folder.
TEST_F(AddChooseStepFilesTest, EachFailedMakeSaysItsSentence) {
  openChurch();
  tools().converter.engine = [](const std::filesystem::path&) {
    return std::optional(SlideConverter::Engine::libreOffice("/usr/bin/test-soffice"));
  };
  tools().converter.run = [](const SlideConverter::Engine&, const std::filesystem::path& source,
                             const std::filesystem::path& target,
                             const Platform::Cancellation&) -> SlideConverter::Outcome {
    std::ofstream(target) << "half a deck";
    if (source.stem() == "Refused")
      return tl::unexpected(SlideConverter::Problem(
          SlideConverter::Failure{std::string(SlideConverter::couldNotRead)}));
    return tl::unexpected(SlideConverter::Problem(Platform::Failure{}));
  };
  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({file("Refused.pptx")}));
  ASSERT_TRUE(settledUntil([&] { return !step()->converting(); }));
  settle();
  EXPECT_EQ(problemText(), SlideConverter::couldNotRead);
  EXPECT_TRUE(drop({file("Broken.pptx")}));
  ASSERT_TRUE(settledUntil([&] { return !step()->converting(); }));
  settle();
  EXPECT_EQ(problemText(), "The pages could not be made.");

  // Makes of the step's own: a throwing one and one that leaves a file behind as it fails.
  step()->madePages("Thrown", MakeKind::conversion,
                    [](const std::filesystem::path&) -> AddChooseStep::PagesOutcome {
    throw std::runtime_error("disk gone");
  });
  ASSERT_TRUE(settledUntil([&] { return !step()->converting(); }));
  settle();
  EXPECT_EQ(problemText(), "The pages could not be made.");
  step()->madePages("Said", MakeKind::conversion,
                    [](const std::filesystem::path& target) -> AddChooseStep::PagesOutcome {
    std::ofstream(target) << "half";
    return tl::unexpected(std::optional<std::string>("Its own words."));
  });
  ASSERT_TRUE(settledUntil([&] { return !step()->converting(); }));
  settle();
  EXPECT_EQ(problemText(), "Its own words.");
  EXPECT_TRUE(wizard().chosen().empty());
  EXPECT_TRUE(pageFiles().empty());
}

// Each "Get the slides" that succeeds adds another entry named "Google Slides", in a file of
// its own; the field keeps its link. A text that is no share link gets the download's sentence.
TEST_F(AddChooseStepFilesTest, GetTheSlidesTwiceGivesTwoEntries) {
  openChurch();
  scriptDownload();
  openOn(AddKind::googleSlides);
  EXPECT_EQ(shown("addsource.drop"), nullptr);
  auto* get = shown<QAbstractButton>("addsource.googleslides.get");
  ASSERT_NE(get, nullptr);
  EXPECT_FALSE(get->isEnabled());
  typeInto(shown<QLineEdit>("addsource.googleslides"), sharedLink);
  ViewTests::saveGrab(host(), "AddSourceChoose", "googleslides");
  click("addsource.googleslides.get");
  ASSERT_TRUE(chosenCount(1));
  settle();
  click("addsource.googleslides.get");
  ASSERT_TRUE(chosenCount(2));
  settle();
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Google Slides", "Google Slides"}));
  EXPECT_NE(wizard().chosen()[0].file(), wizard().chosen()[1].file());
  EXPECT_EQ(shown<QLineEdit>("addsource.googleslides")->text().toStdString(), sharedLink);
  EXPECT_EQ(pageFiles().size(), 2U);
  ViewTests::saveGrab(host(), "AddSourceChoose", "googleslides-two");

  typeInto(shown<QLineEdit>("addsource.googleslides"), "https://example.org/slides");
  click("addsource.googleslides.get");
  ASSERT_TRUE(settledUntil([&] { return !step()->converting(); }));
  settle();
  EXPECT_EQ(problemText(), GoogleSlides::notALink);
  EXPECT_EQ(wizard().chosen().size(), 2U);
  const std::lock_guard<std::mutex> hold(fetchedMutex);
  EXPECT_EQ(fetched.size(), 2U);
}

// "Get the slides" is disabled while the link is empty or pages are being made; a pasted link
// of a mebibyte is taken whole and refused by the download, never cut.
TEST_F(AddChooseStepFilesTest, TheLinkButtonFollowsTheFieldAndALongLinkIsTakenWhole) {
  openChurch();
  scriptDownload();
  scriptConverter(true);
  openOn(AddKind::googleSlides);
  const std::string huge = std::string(1 << 20, 'x') + sharedLink;
  typeInto(shown<QLineEdit>("addsource.googleslides"), huge);
  EXPECT_EQ(step()->slidesLink(), huge);
  EXPECT_TRUE(shown<QAbstractButton>("addsource.googleslides.get")->isEnabled());
  step()->madePages("Held", MakeKind::conversion,
                    [gate = gates[0]](const std::filesystem::path& target) {
    gate->wait();
    TestSupport::writeNumberedDeck(target, 1);
    return AddChooseStep::PagesOutcome{};
  });
  settle();
  EXPECT_FALSE(shown<QAbstractButton>("addsource.googleslides.get")->isEnabled());
  EXPECT_TRUE(showsMaking());
  gates[0]->open();
  ASSERT_TRUE(chosenCount(1));
  settle();
  auto* get = shown<QAbstractButton>("addsource.googleslides.get");
  ASSERT_NE(get, nullptr);
  EXPECT_TRUE(get->isEnabled());
  EXPECT_EQ(shown<QLineEdit>("addsource.googleslides")->text().size(),
            static_cast<qsizetype>(huge.size()));
  click("addsource.googleslides.get");
  ASSERT_TRUE(settledUntil([&] { return !step()->converting(); }));
  settle();
  EXPECT_EQ(problemText(), GoogleSlides::notALink);

  typeInto(shown<QLineEdit>("addsource.googleslides"), "");
  EXPECT_FALSE(shown<QAbstractButton>("addsource.googleslides.get")->isEnabled());
}

// Cancelling the wizard deletes the pages it made; a make that ends after the cancel deletes
// its own file and writes nothing to the gone wizard.
TEST_F(AddChooseStepFilesTest, CancelLeavesNoMadePagesBehind) {
  openChurch();
  scriptConverter(true);
  openOn(AddKind::powerPoint);
  gates[0]->open();
  EXPECT_TRUE(drop({file("Morning.pptx")}));
  ASSERT_TRUE(chosenCount(1));
  settle();
  EXPECT_EQ(pageFiles().size(), 1U);
  EXPECT_TRUE(drop({file("Evening.pptx")}));
  ASSERT_TRUE(settledUntil([&] { return gates[1]->waiting() == 1; }));
  click("addsource.cancel");
  EXPECT_TRUE(dialog.isNull());
  EXPECT_TRUE(pageFiles().empty()) << "the made file went with the cancel";
  gates[1]->open();
  settle();
  ASSERT_TRUE(settledUntil([&] { return pageFiles().empty(); }));
  ASSERT_TRUE(slidesDone());
  EXPECT_TRUE(pageFiles().empty());
}

// Makes run side by side: presentations dropped together are converted at once, and a
// download started meanwhile ends while they are still held, its pages chosen first.
TEST_F(AddChooseStepFilesTest, MakesRunSideBySideAndNoneWaitsBehindAnother) {
  openChurch();
  scriptConverter(true);
  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({file("Morning.pptx"), file("Evening.pptx")}));
  ASSERT_TRUE(settledUntil([&] { return gates[0]->waiting() == 1 && gates[1]->waiting() == 1; }))
      << "both conversions run at once";
  step()->madePages("Google Slides", MakeKind::download,
                    [](const std::filesystem::path& target) {
    TestSupport::writeNumberedDeck(target, 1);
    return AddChooseStep::PagesOutcome{};
  });
  ASSERT_TRUE(chosenCount(1)) << "the download did not wait for the conversions";
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Google Slides"}));
  EXPECT_TRUE(step()->converting());
  gates[1]->open();
  ASSERT_TRUE(chosenCount(2));
  gates[0]->open();
  ASSERT_TRUE(chosenCount(3));
  settle();
  EXPECT_EQ(chosenNames(), (std::vector<std::string>{"Google Slides", "Evening", "Morning"}));
  EXPECT_FALSE(step()->converting());
  EXPECT_EQ(pageFiles().size(), 3U);
}

// Conversions under way when the wizard is cancelled, or when it goes back to the kinds, are
// stopped at once: a drop of many presentations does not keep LibreOffice busy for choices
// that went, and nothing they made stays.
TEST_F(AddChooseStepFilesTest, ConversionsUnderWayAreStoppedWhenTheirChoicesGo) {
  openChurch();
  scriptConverter();
  auto started = std::make_shared<std::atomic<int>>(0);
  auto stopped = std::make_shared<std::atomic<int>>(0);
  tools().converter.run = [started, stopped](
                              const SlideConverter::Engine&, const std::filesystem::path&,
                              const std::filesystem::path& target,
                              const Platform::Cancellation& stop) -> SlideConverter::Outcome {
    std::ofstream(target) << "half a deck";
    // Stands in for LibreOffice working until it is killed.
    const auto killed = std::make_shared<AddChooseStepFilesFixtures::Gate>();
    const Platform::Cancellation::Registration kill = stop.onCancel([killed] { killed->open(); });
    ++*started;
    killed->wait();
    ++*stopped;
    return tl::unexpected(SlideConverter::Problem(SlideConverter::failure("LibreOffice", "")));
  };
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "back to the kinds");
    started->store(0);
    stopped->store(0);
    openOn(AddKind::powerPoint);
    EXPECT_TRUE(drop({file("Morning.pptx"), file("Evening.pptx"), file("Night.pptx")}));
    ASSERT_TRUE(settledUntil([&] { return started->load() == 3; }));
    click(cancel ? "addsource.cancel" : "addsource.back");
    ASSERT_TRUE(slidesDone());
    EXPECT_EQ(stopped->load(), 3) << "every conversion was stopped";
    EXPECT_TRUE(pageFiles().empty());
    if (!cancel) {
      EXPECT_TRUE(wizard().chosen().empty());
      EXPECT_EQ(problemText(), "(none)");
      wizard().cancel();
      settle();
    }
  }
}

// Of the pages made, only those of an input added stay: one removed from the chosen list
// before Add goes when the wizard closes.
TEST_F(AddChooseStepFilesTest, OnlyTheAddedPagesStayInThePagesFolder) {
  openChurch();
  scriptConverter();
  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({file("Morning.pptx")}));
  ASSERT_TRUE(chosenCount(1));
  settle();
  EXPECT_TRUE(drop({file("Evening.pptx")}));
  ASSERT_TRUE(chosenCount(2));
  settle();
  ASSERT_EQ(pageFiles().size(), 2U);
  const auto kept = wizard().chosen()[0].file()->filePath();
  click("addsource.remove.Evening");
  ASSERT_EQ(chosenNames(), (std::vector<std::string>{"Morning"}));
  for (int page = 0; page < 3 && !dialog.isNull(); ++page) click("addsource.next");
  ASSERT_TRUE(dialog.isNull()) << "added";
  ASSERT_TRUE(kept);
  EXPECT_EQ(pageFiles(), (std::vector<std::string>{kept->filename().string()}));
  bool saved = false;
  for (const Studio::SavedInput& input : rig->inputs().all())
    saved = saved || (input.url && input.url->filePath() == kept);
  EXPECT_TRUE(saved);
}

// Back to the kinds lets the choices go, and with them the pages still being made: they are
// neither offered to the next kind nor counted, and their file goes as the make ends.
TEST_F(AddChooseStepFilesTest, PagesMadeAfterBackAreNotOfferedToTheNextKind) {
  openChurch();
  scriptConverter(true);
  openOn(AddKind::powerPoint);
  EXPECT_TRUE(drop({file("Morning.pptx")}));
  ASSERT_TRUE(settledUntil([&] { return gates[0]->waiting() == 1; }));
  click("addsource.back");
  wizard().pick(AddKind::image);
  settle();
  ASSERT_NE(step(), nullptr);
  EXPECT_FALSE(step()->converting());
  EXPECT_FALSE(showsMaking());
  gates[0]->open();
  ASSERT_TRUE(slidesDone());
  EXPECT_TRUE(wizard().chosen().empty());
  EXPECT_EQ(problemText(), "(none)");
  EXPECT_TRUE(pageFiles().empty());
}

}  // namespace
