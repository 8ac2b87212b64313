/*
 * Checks how stream sizes are chosen for a set of destinations from the measured upload, the
 * canvas and the largest size each destination takes. An offer holds a size for each destination
 * id, one sentence for the user and the total bit rate. Sizes start from what canvas and
 * destination allow and are lowered until the total fits the upload with room to spare, but not
 * below 720p. Without a measurement they are held to 1080p.
 */
#include "OutputKit/Stream/StreamChoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using OutputKit::OutputSize;
using OutputKit::StreamChoice;
using StreamBase::CanvasSize;
using Destination = StreamChoice::Destination;
using Sizes = std::map<std::string, OutputSize>;

// The third value is the largest size the destination takes. Chapel stops at 1080p, so it keeps
// that size on a 4K canvas while the others may go higher.
const Destination hall{"hall", "Hall", OutputSize::p2160};
const Destination chapel{"chapel", "Chapel", OutputSize::p1080};
const Destination annex{"annex", "Annex", OutputSize::p2160};
const CanvasSize hd(1920, 1080);
const CanvasSize uhd(3840, 2160);

TEST(StreamChoice, NeedsAddTheSoundToTheSizesRate) {
  // Each figure is a picture rate plus 128'000 for the sound: 1080p is 6'000'000 + 128'000 =
  // 6'128'000.
  const std::pair<OutputSize, std::int64_t> rows[] = {{OutputSize::p720, 3'128'000},
                                                      {OutputSize::p1080, 6'128'000},
                                                      {OutputSize::p1440, 12'128'000},
                                                      {OutputSize::p2160, 24'128'000}};
  for (const auto& [size, needs] : rows) EXPECT_EQ(StreamChoice::needs(size), needs);
}

TEST(StreamChoice, OffersSizesWithOneSentence) {
  struct Row {
    const char* what;
    // Empty means not measured, which is different from a measured speed that is too low.
    std::optional<std::int64_t> upload;
    // The canvas limits the size too: at 1920 x 1080 Hall starts from 1080p although it takes
    // 2160p.
    CanvasSize canvas;
    std::vector<Destination> destinations;
    // Keyed by destination id, not by the name the sentence shows.
    Sizes sizes;
    const char* sentence;
    // The sum of what the chosen sizes need, sound included. It can exceed the upload: at
    // 3'000'000 the offer is still 720p, which needs 3'128'000, and the sentence warns instead.
    std::int64_t total;
  };
  // A total just under the upload is not enough. At 14'000'000, two at 1080p need 12'256'000 and
  // are refused; lowering Hall, the first of equals, gives 9'256'000, which is accepted. At
  // 10'000'000 that same total is refused, so Chapel is lowered too. With three at 50'000'000,
  // Hall and then Annex drop from 4K to 2K, and Chapel, being smaller, is left alone.
  const Row rows[] = {
      {"not measured, two",
       std::nullopt,
       hd,
       {hall, chapel},
       {{"hall", OutputSize::p1080}, {"chapel", OutputSize::p1080}},
       "Your internet has not been checked, so Hall and Chapel get 1080p at most. Check it to see "
       "what it can take.",
       12'256'000},
      {"not measured, one on a 4K canvas",
       std::nullopt,
       uhd,
       {hall},
       {{"hall", OutputSize::p1080}},
       "Your internet has not been checked, so Hall gets 1080p at most. Check it to see what it "
       "can take.",
       6'128'000},
      {"both lowered, the first of equals first",
       10'000'000,
       hd,
       {hall, chapel},
       {{"hall", OutputSize::p720}, {"chapel", OutputSize::p720}},
       "Your internet is enough for 720p on Hall and Chapel together.",
       6'256'000},
      {"one lowered",
       14'000'000,
       hd,
       {hall, chapel},
       {{"hall", OutputSize::p720}, {"chapel", OutputSize::p1080}},
       "Your internet is enough for 720p on Hall and 1080p on Chapel together.",
       9'256'000},
      {"4K does not fit, 2K does",
       20'000'000,
       uhd,
       {hall},
       {{"hall", OutputSize::p1440}},
       "Your internet and Hall can take 2K. Use 2K?",
       12'128'000},
      {"4K fits",
       40'000'000,
       uhd,
       {hall},
       {{"hall", OutputSize::p2160}},
       "Your internet and Hall can take 4K. Use 4K?",
       24'128'000},
      {"even 720p is too much",
       3'000'000,
       hd,
       {chapel},
       {{"chapel", OutputSize::p720}},
       "Your internet is slow for streaming, so the picture may stutter. Your recording is not "
       "affected.",
       3'128'000},
      {"one at 1080p",
       50'000'000,
       hd,
       {chapel},
       {{"chapel", OutputSize::p1080}},
       "Your internet is enough for 1080p on Chapel.",
       6'128'000},
      {"three, the largest lowered in turn",
       50'000'000,
       uhd,
       {hall, chapel, annex},
       {{"hall", OutputSize::p1440}, {"chapel", OutputSize::p1080}, {"annex", OutputSize::p1440}},
       "Your internet is enough for 2K on Hall, 1080p on Chapel and 2K on Annex together.",
       30'384'000},
      {"three of one size",
       100'000'000,
       hd,
       {hall, chapel, annex},
       {{"hall", OutputSize::p1080}, {"chapel", OutputSize::p1080}, {"annex", OutputSize::p1080}},
       "Your internet is enough for 1080p on Hall, Chapel and Annex together.",
       18'384'000},
      {"a canvas under 720 lines still offers 720p",
       50'000'000,
       CanvasSize(640, 480),
       {hall},
       {{"hall", OutputSize::p720}},
       "Your internet is enough for 720p on Hall.",
       3'128'000},
      {"a later destination with the same id is left out",
       14'000'000,
       hd,
       {hall, Destination{"hall", "Hall again", OutputSize::p720}, chapel},
       {{"hall", OutputSize::p720}, {"chapel", OutputSize::p1080}},
       "Your internet is enough for 720p on Hall and 1080p on Chapel together.",
       9'256'000},
  };
  for (const Row& row : rows) {
    // In the row with a repeated id the first entry wins in all three results: the total counts
    // Hall once, and "Hall again" does not appear in the sentence.
    const StreamChoice::Offer offer = StreamChoice::offer(row.upload, row.canvas, row.destinations);
    EXPECT_EQ(offer.sizes, row.sizes) << row.what;
    // The sentence is optional because an offer without destinations has none, so the expected
    // text is wrapped to compare like with like.
    EXPECT_EQ(offer.sentence, std::optional<std::string>(row.sentence)) << row.what;
    EXPECT_EQ(offer.total, row.total) << row.what;
  }
}

TEST(StreamChoice, NoDestinationsGiveAnEmptyOffer) {
  // Not measured, measured as zero and measured as fast must all end the same way: with nowhere to
  // stream to, even the slow-internet warning would be out of place.
  for (const std::optional<std::int64_t> upload :
       {std::optional<std::int64_t>(), std::optional<std::int64_t>(0),
        std::optional<std::int64_t>(50'000'000)}) {
    EXPECT_EQ(StreamChoice::offer(upload, uhd, {}), StreamChoice::Offer{});
  }
  EXPECT_EQ(StreamChoice::Offer{}.sentence, std::nullopt);
  EXPECT_EQ(StreamChoice::Offer{}.total, 0);
}

}  // namespace
