// Sending that meets trouble on the way, for real: a connection cut once under a part, the
// connection lost for good and carried on once it is back, and a clip service that keeps
// refusing, each seen on the sending page and its stopped form.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ClipPagesWindow.h"
#include "Platform/Crypto/Sha256.h"
#include "QovVovividir/After/Clips/Send/SendingTile.h"
#include "QovVovividir/After/Clips/Send/SendingWords.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "StreamBase/Coding/Json.h"

namespace {

using ClipPagesEndToEndTests::ClipPagesWindow;
using Pellora::ClipService;

std::string tileOf(const ClipPagesWindow& road) {
  const auto* tile = road.visible<QovVovividir::SendingTile>(QStringLiteral("clips.tile"));
  return tile == nullptr ? "<none>" : tile->symbol();
}

QString whyBody(const ClipPagesWindow& road) {
  const auto* body = road.visible<QovVovividir::WrappedText>(QStringLiteral("clips.why.body"));
  return body == nullptr ? QStringLiteral("<none>") : body->text();
}

// ", until 9:30 PM tonight." for the reservation the sender keeps.
QString untilClause(const ClipPagesWindow& road) {
  const auto until =
      QovVovividir::SendingWords::until(road.sender->pending.get(), road.sender->now());
  return QString::fromStdString(QovVovividir::SendingWords::untilClause(until)) + QLatin1Char('.');
}

// How often the step ("part 4": the signing of part 4, "put 4": its upload) reached the clip
// service or its storage.
int tries(ClipPagesWindow& road, const std::string& step) {
  const bool signing = step.starts_with("part ");
  const int number = std::stoi(step.substr(step.find(' ') + 1));
  int count = 0;
  for (const auto& request : road.rig.service.requests()) {
    if (signing && request.path == ClipService::path("part")) {
      if (StreamBase::parseJson(request.body).value("part_number", 0) == number) ++count;
    } else if (!signing && request.method == "PUT") {
      if (request.path.ends_with("/" + std::to_string(number))) ++count;
    }
  }
  return count;
}

// A cut under the third part costs a try of it, and the page goes on sending; a connection lost
// for good stops the upload as offline; back, Carry on sends what the service had not
// confirmed, and no confirmed part again.
TEST(ClipPagesEndToEnd, ACutConnectionGoesOnALostOneStopsAndCarryingOnSendsTheRest) {
  ClipPagesWindow road;
  auto& relay = road.rig.relay;
  relay.setPace(ClipPagesWindow::pace);
  ASSERT_NO_FATAL_FAILURE(road.open());
  ASSERT_NO_FATAL_FAILURE(road.toCheck());
  road.rig.service.fail("part 3", ClipService::Fault{.afterAnswer = [&relay] {
                          relay.cutAfter(ClipPagesWindow::partSize / 2);
                        }});
  road.press(QStringLiteral("clips.send"));

  std::vector<int> percents;
  std::set<std::string> shown;
  const auto watch = [&] {
    road.keepTheCut();
    shown.insert(road.shownName());
    if (const auto percent = road.percent()) {
      if (percents.empty() || percents.back() != *percent) percents.push_back(*percent);
    }
  };
  ASSERT_TRUE(road.until([&] {
    watch();
    return road.sender->progress.get() >= 0.5;
  })) << road.shownName();
  EXPECT_EQ(relay.spoiled(), 1) << "the third part's upload was cut";
  EXPECT_FALSE(shown.contains("clips.screen.stopped"));
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));

  relay.refuseConnections();
  ASSERT_TRUE(road.until([&] { return road.shownName() == "clips.screen.stopped"; }))
      << road.shownName();
  EXPECT_EQ(tileOf(road), "wifi.slash");
  EXPECT_EQ(road.label(QStringLiteral("clips.why.title")), "No internet. The upload stopped.");
  EXPECT_EQ(whyBody(road),
            "Nothing is lost. Carry on picks up where it stopped" + untilClause(road));
  road.grab("stopped-offline-real");
  ASSERT_TRUE(road.sender->pending.get().has_value());
  const std::set<std::int64_t> confirmed = road.sender->pending.get()->completedParts;
  EXPECT_GE(confirmed.size(), 5u);
  const std::size_t putsBefore = road.rig.puts().size();

  relay.acceptConnections();
  road.press(QStringLiteral("clips.carryon"));
  ASSERT_TRUE(road.until([&] { return road.shownName() == "clips.screen.done"; }))
      << road.shownName();
  const auto puts = road.rig.puts();
  for (std::size_t i = putsBefore; i < puts.size(); ++i) {
    EXPECT_FALSE(confirmed.contains(puts[i])) << "part " << puts[i] << " was confirmed before";
  }
  const auto joined = road.joined();
  ASSERT_TRUE(joined.has_value());
  EXPECT_EQ(Platform::sha256Hex(*joined), Platform::sha256Hex(road.keptCut()));
}

// Five refusals of one step in a row (the first try and every retry) stop the upload; the page
// says why in the step's own words and until when Carry on can pick it up. A refused signing is
// the clip service's answer; a refused upload of the part's bytes is the storage's.
TEST(ClipPagesEndToEnd, FiveRefusalsOfAStepStopTheUploadAndSayWhy) {
  const struct {
    const char* step;
    const char* grab;
    QString says;
  } cases[] = {
      {"part 4", "stopped-unavailable-real",
       QStringLiteral("Brevane is unavailable right now. Try again shortly.")},
      {"put 4", "stopped-part-refused-real",
       QStringLiteral("Part of the recording couldn't be uploaded. Try again.")},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.step);
    ClipPagesWindow road;
    ASSERT_NO_FATAL_FAILURE(road.open());
    ASSERT_NO_FATAL_FAILURE(road.toCheck());
    road.rig.service.refuse(each.step, 503, "unavailable", 5);
    road.press(QStringLiteral("clips.send"));
    ASSERT_TRUE(road.until([&] { return road.shownName() == "clips.screen.stopped"; }))
        << road.shownName();
    EXPECT_EQ(tileOf(road), "exclamationmark.triangle");
    EXPECT_EQ(road.label(QStringLiteral("clips.why.title")), "The upload stopped.");
    const QString body = whyBody(road);
    const QString until = untilClause(road);
    EXPECT_TRUE(body.startsWith(each.says + QStringLiteral(" Nothing is lost.")))
        << body.toStdString();
    EXPECT_TRUE(until.startsWith(QStringLiteral(", until "))) << until.toStdString();
    EXPECT_TRUE(body.endsWith(until)) << body.toStdString();
    EXPECT_EQ(tries(road, each.step), 5);
    ASSERT_TRUE(road.sender->pending.get().has_value());
    EXPECT_EQ(road.sender->pending.get()->completedParts, (std::set<std::int64_t>{1, 2, 3}));
    road.grab(each.grab);
  }
}

}  // namespace
