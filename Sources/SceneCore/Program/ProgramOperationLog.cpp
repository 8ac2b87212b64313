// The log form of a program operation: what volunteers type for the congregation to read is
// replaced by its length, so the service log shows that a text was set but not what it said.

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "SceneCore/Program/ProgramOperation.h"

namespace SceneCore {

namespace {

// The characters a reader sees (extended grapheme clusters): a letter with a combining accent
// is one. Counted as code points should ICU fail to make its break iterator.
std::size_t charactersSeen(const std::string& text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !characters) {
    return static_cast<std::size_t>(unicode.countChar32());
  }
  characters->setText(unicode);
  std::size_t count = 0;
  characters->first();
  while (characters->next() != icu::BreakIterator::DONE) ++count;
  return count;
}

std::string redacted(const std::string& text) {
  if (text.empty()) return text;
  return "<" + std::to_string(charactersSeen(text)) + " characters>";
}

void redactWords(LayerContent& content) {
  if (const auto* words = content.as<LayerContent::WordsCase>()) {
    Words hidden = words->words;
    hidden.text = redacted(hidden.text);
    content = LayerContent::words(std::move(hidden));
  }
}

SceneOperation redactedScene(SceneOperation operation) {
  if (auto* set = std::get_if<SceneOperation::SetGraphicsCase>(&operation.value)) {
    if (auto& lowerThird = set->graphics.lowerThird) {
      lowerThird->name = redacted(lowerThird->name);
      lowerThird->title = redacted(lowerThird->title);
    }
    if (auto& message = set->graphics.message) {
      message->heading = redacted(message->heading);
      message->line = redacted(message->line);
    }
  } else if (auto* add = std::get_if<SceneOperation::AddToHoldingSlideCase>(&operation.value)) {
    redactWords(add->content);
  } else if (auto* change = std::get_if<SceneOperation::SetHoldingContentCase>(&operation.value)) {
    redactWords(change->content);
  }
  return operation;
}

}  // namespace

ProgramOperation ProgramOperation::forLog() const {
  if (const auto* scene = as<SceneCase>()) return {SceneCase{redactedScene(scene->operation)}};
  return *this;
}

}  // namespace SceneCore
