/*
 * Chooses a picture size for each streaming destination and words the choice for the user. Each
 * destination starts at the largest size that it and the canvas allow, and while the total exceeds
 * a share of the measured upload the largest size is lowered step by step. The sizes stay in the
 * order of the destinations throughout, which lets the sentence and the result pair them by index.
 */
#include "OutputKit/Stream/StreamChoice.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "OutputKit/Stream/StreamPlan.h"
#include "OutputKit/Stream/WholePart.h"

namespace OutputKit {

namespace {

using Destination = StreamChoice::Destination;

// The destinations, each id once: the first with an id keeps it.
std::vector<Destination> distinct(const std::vector<Destination>& destinations) {
  std::vector<Destination> kept;
  // The set holds views into the caller's strings, which outlive it, so no id is copied.
  std::set<std::string_view> ids;
  for (const Destination& destination : destinations) {
    if (ids.insert(destination.id).second) kept.push_back(destination);
  }
  return kept;
}

// The audio is counted once for each destination, as each gets a stream of its own.
std::int64_t totalNeeds(const std::vector<OutputSize>& sizes) {
  std::int64_t total = 0;
  for (const OutputSize size : sizes) total += StreamChoice::needs(size);
  return total;
}

// Takes one size away from the largest destination, the first of equally large ones; false
// when even the largest is already the smallest size.
bool lowerLargest(std::vector<OutputSize>& sizes) {
  // The list must not be empty, since the result is dereferenced. Given two equal sizes and a
  // third one step smaller, the first is lowered, then the second, until all three are alike.
  const auto largest = std::max_element(sizes.begin(), sizes.end());
  const std::optional<OutputSize> smaller = largest->smaller();
  if (!smaller) return false;
  *largest = *smaller;
  return true;
}

// "A", "A and B", "A, B and C".
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t n = 0; n < items.size(); ++n) {
    if (n > 0) text += n + 1 == items.size() ? " and " : ", ";
    text += items[n];
  }
  return text;
}

// The cases are tried in order: upload unknown, too slow, a single destination at 1440p or more,
// one size for all, then mixed sizes. Names and sizes must match in number and not be empty.
std::string sentence(std::optional<std::int64_t> upload, bool fits,
                     const std::vector<Destination>& destinations,
                     const std::vector<OutputSize>& sizes) {
  std::vector<std::string> names;
  for (const Destination& destination : destinations) names.push_back(destination.name);
  const bool alone = destinations.size() == 1;
  if (!upload) {
    return "Your internet has not been checked, so " + joined(names) + (alone ? " gets" : " get") +
           " 1080p at most. Check it to see what it can take.";
  }
  if (!fits) {
    return "Your internet is slow for streaming, so the picture may stutter. Your recording is "
           "not affected.";
  }
  const std::string first(sizes.front().name());
  if (alone && sizes.front() >= OutputSize::p1440) {
    return "Your internet and " + names.front() + " can take " + first + ". Use " + first + "?";
  }
  if (std::all_of(sizes.begin(), sizes.end(), [&](OutputSize size) { return size == sizes[0]; })) {
    return "Your internet is enough for " + first + " on " + joined(names) +
           (alone ? "" : " together") + ".";
  }
  std::vector<std::string> items;
  for (std::size_t n = 0; n < sizes.size(); ++n) {
    items.push_back(std::string(sizes[n].name()) + " on " + names[n]);
  }
  return "Your internet is enough for " + joined(items) + " together.";
}

}  // namespace

std::int64_t StreamChoice::needs(OutputSize size) {
  return size.bitRate() + StreamPlan::audioBitRate;
}

StreamChoice::Offer StreamChoice::offer(std::optional<std::int64_t> upload,
                                        const StreamBase::CanvasSize& canvas,
                                        const std::vector<Destination>& given) {
  const std::vector<Destination> destinations = distinct(given);
  if (destinations.empty()) return Offer{};

  const OutputSize fit = OutputSize::fitting(canvas);
  // Without a measured upload nothing above 1080p is offered, even if the canvas and platform
  // allow more.
  const OutputSize cap = upload ? fit : OutputSize::p1080;
  std::vector<OutputSize> sizes;
  for (const Destination& destination : destinations) {
    sizes.push_back(std::min({destination.platform, fit, cap}));
  }
  bool fits = true;
  if (upload) {
    const std::int64_t budget = wholePart(static_cast<double>(*upload) * uploadShare);
    // Ends either within the budget or when every destination is at the smallest size. Those
    // smallest sizes are still offered, and the check after the loop tells the sentence that they
    // do not fit.
    while (totalNeeds(sizes) > budget) {
      if (!lowerLargest(sizes)) break;
    }
    fits = totalNeeds(sizes) <= budget;
  }

  Offer offer;
  for (std::size_t n = 0; n < destinations.size(); ++n) {
    offer.sizes.emplace(destinations[n].id, sizes[n]);
  }
  offer.sentence = sentence(upload, fits, destinations, sizes);
  offer.total = totalNeeds(sizes);
  return offer;
}

}  // namespace OutputKit
