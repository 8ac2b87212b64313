/*
 * Defines equality for graphic contents that hold text, and one hash over the kinds of content.
 * Text is compared and hashed by canonical equivalence, so a composed character and its decomposed
 * spelling count as the same. Equality and hash have to change together: contents that compare
 * equal need equal hashes, or a hashed lookup would miss them.
 */
#include "StreamBase/GraphicContent.h"

#include "Platform/Base/ContainerHash.h"
#include "Platform/Text/CanonicalText.h"

namespace StreamBase {

namespace {

bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  // An absent text equals only another absent one, so absent and empty differ.
  if (!a || !b) return !a && !b;
  return Platform::canonicallyEqual(*a, *b);
}

// Pairs with canonicallyEqual; hashing the raw bytes instead would give equal texts different
// hashes.
std::size_t textHash(const std::string& text) { return Platform::canonicalHash(text); }

std::size_t textHash(const std::optional<std::string>& text) {
  // The leading 0 or 1 records absence or presence, which keeps an absent text apart from an empty
  // one, as sameText does.
  if (!text) return Platform::hashOf(std::size_t{0});
  return Platform::hashCombine(Platform::hashOf(std::size_t{1}), textHash(*text));
}

std::size_t payloadHash(const GraphicContent::LowerThird& c) {
  return Platform::hashFields(textHash(c.name), textHash(c.title), textHash(c.design));
}

std::size_t payloadHash(const GraphicContent::Message& c) {
  return Platform::hashFields(textHash(c.text), textHash(c.design));
}

std::size_t payloadHash(const GraphicContent::Countdown& c) {
  return Platform::hashFields(c.end, c.total, textHash(c.design),
                              Platform::hashOptional(c.backdrop));
}

std::size_t payloadHash(const GraphicContent::Picture& c) { return Platform::hashOf(c.file); }

std::size_t payloadHash(const GraphicContent::Words& c) {
  return Platform::hashFields(textHash(c.text), c.red, c.green, c.blue, c.size);
}

std::size_t payloadHash(const GraphicContent::Slideshow& c) {
  return Platform::hashFields(Platform::hashList(c.pictures), c.seconds, c.fades, c.start);
}

}  // namespace

bool operator==(const GraphicContent::LowerThird& a, const GraphicContent::LowerThird& b) {
  return Platform::canonicallyEqual(a.name, b.name) &&
         Platform::canonicallyEqual(a.title, b.title) && sameText(a.design, b.design);
}

bool operator==(const GraphicContent::Message& a, const GraphicContent::Message& b) {
  return Platform::canonicallyEqual(a.text, b.text) && sameText(a.design, b.design);
}

bool operator==(const GraphicContent::Countdown& a, const GraphicContent::Countdown& b) {
  return a.end == b.end && a.total == b.total && sameText(a.design, b.design) &&
         a.backdrop == b.backdrop;
}

bool operator==(const GraphicContent::Words& a, const GraphicContent::Words& b) {
  return Platform::canonicallyEqual(a.text, b.text) && a.red == b.red && a.green == b.green &&
         a.blue == b.blue && a.size == b.size;
}

}  // namespace StreamBase

std::size_t std::hash<StreamBase::GraphicContent>::operator()(
    const StreamBase::GraphicContent& content) const noexcept {
  // The visit picks the overload for the kind held. The qualified name finds only overloads
  // declared above, so a new kind needs its payloadHash before this point.
  const std::size_t payload =
      std::visit([](const auto& c) { return StreamBase::payloadHash(c); }, content.value);
  // Mixing in the index lets kinds with like payloads hash apart; it also makes the hash depend on
  // the order of the variant's alternatives.
  return Platform::hashFields(content.value.index(), payload);
}
