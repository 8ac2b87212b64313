/*
 * Pins down the exact wording and the decisions behind what a web page input tells its user, and
 * the geometry that shows part of a page in a view. Load errors and addresses are sorted by tables
 * of cases, and the sentences are compared in full, so a change of wording has to be made here
 * too. The geometry is checked both ways: from a part of the page to the zoom and frame, and from
 * a point in the view back to the page.
 */
#include "InputKit/Adapters/Page/PageSentences.h"

#include <gtest/gtest.h>

#include "InputKit/Adapters/Page/BrowseGeometry.h"

namespace {

using InputKit::BrowseGeometry;
using InputKit::PageSentences;
using Platform::Url;

TEST(PageSentences, TheBrowsersLoadErrorsCountAsCancelledUnreachableOrOther) {
  using Error = PageSentences::LoadError;
  // Being a network error is not enough to count as unreachable: a bad certificate or a refused
  // port is "other", as is text without a known code, even empty text.
  const std::pair<const char*, Error> cases[] = {
      {"net::ERR_ABORTED", Error::cancelled},
      {"net::ERR_INTERNET_DISCONNECTED", Error::unreachable},
      {"net::ERR_NETWORK_CHANGED", Error::unreachable},
      {"net::ERR_CONNECTION_RESET", Error::unreachable},
      {"net::ERR_CONNECTION_CLOSED", Error::unreachable},
      {"net::ERR_CONNECTION_REFUSED", Error::unreachable},
      {"net::ERR_CONNECTION_FAILED", Error::unreachable},
      {"net::ERR_CONNECTION_TIMED_OUT", Error::unreachable},
      {"net::ERR_ADDRESS_UNREACHABLE", Error::unreachable},
      {"net::ERR_TIMED_OUT", Error::unreachable},
      {"net::ERR_NAME_NOT_RESOLVED", Error::unreachable},
      {"net::ERR_NAME_RESOLUTION_FAILED", Error::unreachable},
      {"net::ERR_CERT_AUTHORITY_INVALID", Error::other},
      {"net::ERR_UNSAFE_PORT", Error::other},
      {"Cannot navigate to invalid URL", Error::other},
      {"", Error::other}};
  for (const auto& [text, error] : cases) EXPECT_EQ(PageSentences::classify(text), error) << text;
}

TEST(PageSentences, OnlyWebAddressesAreLoaded) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/", true}, {"http://127.0.0.1:8080/a", true},
      {"HTTPS://Example.com", true},  {"file:///etc/passwd", false},
      {"javascript:alert(1)", false}, {"data:text/html,hi", false},
      {"chrome://settings", false},   {"about:blank", false},
      {"http:///no-host", false},     {"example.com", false}};
  for (const auto& [text, loadable] : cases) {
    EXPECT_EQ(PageSentences::loadable(Url(text)), loadable) << text;
  }
}

TEST(PageSentences, SentencesNameTheHostOrSayWhatStandsForIt) {
  // The host alone is named, without scheme or path, and 10.5 seconds are told as a whole 10.
  EXPECT_EQ(PageSentences::unreachable(PageSentences::name(Url("https://songs.example/x")), 10.5),
            "songs.example could not be reached. It is tried again every 10 seconds.");
  // A file address has no host, so the sentence falls back to "The page", just as it does below
  // for no address at all.
  EXPECT_EQ(PageSentences::unopenable(PageSentences::name(Url("file:///etc/passwd"))),
            "The page could not be opened. Check the address.");
  EXPECT_EQ(PageSentences::unopenable(PageSentences::name(std::nullopt)),
            "The page could not be opened. Check the address.");
  // The port 81 is left out of the name.
  EXPECT_EQ(PageSentences::errorAnswer(Url("http://127.0.0.1:81/gone"), 404),
            "127.0.0.1 answered that the page cannot be shown (error 404). Check the address.");
  EXPECT_EQ(PageSentences::errorAnswer(Url("about:blank"), 500),
            "The site answered that the page cannot be shown (error 500). Check the address.");
  EXPECT_EQ(PageSentences::popUp(Url("https://ads.example/a")),
            "The page tried to open ads.example in a new window. Viewers do not see it.");
  EXPECT_EQ(PageSentences::popUp(Url()),
            "The page tried to open another page in a new window. Viewers do not see it.");
  EXPECT_EQ(PageSentences::asked("chat.example", "camera and microphone"),
            "chat.example asked to use the camera and microphone. Tessary said no.");
  EXPECT_EQ(PageSentences::signIn("give.example"),
            "give.example is showing a sign-in on air. Hide it if viewers should not see it.");
}

TEST(BrowseGeometry, ThePartFillsTheViewsWidthAndPointsMapBackToThePage) {
  // Half the page's width from a quarter in, in a view 800 points wide and 600 high.
  for (const bool flipped : {true, false}) {
    const auto geometry = BrowseGeometry::of(800, 600, flipped, 1280, 720, {0.25, 0, 0.5, 1});
    ASSERT_TRUE(geometry);
    // Half of 1280 is 640 page points, and 800 / 640 = 1.25. The whole page is then 1600 by 900,
    // and a quarter of 1600 lies left of the view, hence x = -400.
    EXPECT_DOUBLE_EQ(geometry->zoom, 1.25);
    EXPECT_DOUBLE_EQ(geometry->frame.x, -400);
    EXPECT_DOUBLE_EQ(geometry->frame.width, 1600);
    EXPECT_DOUBLE_EQ(geometry->frame.height, 900);
    // When y grows downwards (flipped) the page's top sits at 0. Otherwise the frame's origin is
    // its bottom edge, and 600 - 900 = -300 brings the tops together.
    EXPECT_DOUBLE_EQ(geometry->frame.y, flipped ? 0 : -300);
    // The view's top left corner shows the page at (320, 0), whichever way y grows.
    const Platform::Point corner = geometry->pagePoint({0, flipped ? 0.0 : 600.0});
    EXPECT_DOUBLE_EQ(corner.x, 320);
    EXPECT_DOUBLE_EQ(corner.y, 0);
    // Both points lie 250 below the view's top, since 600 - 350 = 250. Back on the page that is
    // (100 + 400) / 1.25 = 400 across and 250 / 1.25 = 200 down.
    const Platform::Point inside = geometry->pagePoint({100, flipped ? 250.0 : 350.0});
    EXPECT_DOUBLE_EQ(inside.x, 400);
    EXPECT_DOUBLE_EQ(inside.y, 200);
  }
  const auto lower = BrowseGeometry::of(800, 600, true, 1280, 720, {0, 0.5, 1, 0.5});
  ASSERT_TRUE(lower);
  // The full width gives a zoom of 800 / 1280 = 0.625 and a page 450 high, so showing its lower
  // half moves it up by 225.
  EXPECT_DOUBLE_EQ(lower->frame.y, -(0.5 * 450));
  // A part without width or height gives no geometry, and neither does a view without width, so
  // callers must check the result before using it.
  for (const Platform::Rect part : {Platform::Rect{0, 0, 0, 1}, Platform::Rect{0, 0, 1, 0}}) {
    EXPECT_FALSE(BrowseGeometry::of(800, 600, true, 1280, 720, part));
  }
  EXPECT_FALSE(BrowseGeometry::of(0, 600, true, 1280, 720, {0, 0, 1, 1}));
}

}  // namespace
