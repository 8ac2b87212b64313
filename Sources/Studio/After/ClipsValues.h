#pragma once

#include <optional>
#include <string>

#include "Pellora/SentSermon.h"

namespace Studio {

// The steps of the clip flow's step strip.
enum class ClipsStep { choose = 1, trim = 2, check = 3, sending = 4 };

// What went wrong, found by the clip flow itself.
struct ClipsTrouble {
  enum class Case { notAllowed, failed, signIn, emailUnconfirmed, stillRecording, unreadable };
  Case which = Case::failed;
  // `notAllowed`: the church's name (empty until named); `failed`: the sentence to show.
  std::string text;

  static ClipsTrouble notAllowed(std::string church) { return {Case::notAllowed, std::move(church)}; }
  static ClipsTrouble failed(std::string sentence) { return {Case::failed, std::move(sentence)}; }
  static ClipsTrouble of(Case which) { return {which, {}}; }
  bool operator==(const ClipsTrouble&) const = default;
};

// The one screen of the clip view.
struct ClipsScreen {
  enum class Case {
    welcome, alreadySent, check, done, trouble, choose, trim, sending, stopped, interrupted
  };
  Case which = Case::welcome;
  std::optional<Pellora::SentSermon> sermon;  // `alreadySent`: the earlier sending
  std::string sermonID;                       // `done`
  std::optional<ClipsTrouble> trouble;        // `trouble`

  static ClipsScreen of(Case which) { return {which, {}, {}, {}}; }
  static ClipsScreen alreadySent(Pellora::SentSermon sermon) {
    return {Case::alreadySent, std::move(sermon), {}, {}};
  }
  static ClipsScreen done(std::string sermonID) { return {Case::done, {}, std::move(sermonID), {}}; }
  static ClipsScreen troubled(ClipsTrouble trouble) {
    return {Case::trouble, {}, {}, std::move(trouble)};
  }
  bool operator==(const ClipsScreen&) const = default;
};

}  // namespace Studio
