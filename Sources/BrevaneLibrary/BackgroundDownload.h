#pragma once

#include <string>

#include "StreamBase/Values/Describe.h"

namespace BrevaneLibrary {

// The answer of the library's "backgrounds/download": where one still picture of a background
// can be fetched, and the name it is kept under.
struct BackgroundDownload {
  std::string filename;
  std::string url;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("filename", &BackgroundDownload::filename),
                                field("url", &BackgroundDownload::url));
  }
};

}  // namespace BrevaneLibrary
