#pragma once

#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// A video file and what playing does at its end.
struct FileConfig {
  // In this order; the position is part of the hash.
  enum class AtEnd {
    hold,  // stay on the last picture
    loop,  // start again from the beginning
  };

  Platform::Url url;
  AtEnd atEnd;

  // `loop` for a file of 60 seconds or less, or without sound; `hold` for a longer file with
  // sound. A length that is not a number is not 60 seconds or less.
  static AtEnd standardAtEnd(double seconds, bool hasSound);

  // The configuration a newly added video file gets, from its length and sound streams as the
  // file tells them. Reads the file: call it off the main queue. Never fails: a file that
  // cannot be read, or whose length cannot be, loops.
  static FileConfig standard(const Platform::Url& url);

  bool operator==(const FileConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("url", &FileConfig::url), field("atEnd", &FileConfig::atEnd));
  }
};

}  // namespace InputKit
