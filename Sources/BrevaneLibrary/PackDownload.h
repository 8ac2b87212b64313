#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneWeb/WebFailure.h"
#include "StreamBase/Values/Describe.h"

namespace BrevaneLibrary {

// The answer of the library's "tolvaras/download": the files of a series-graphics pack, each
// fetched and written into the pack's folder one after another.
struct PackDownload {
  struct File {
    std::string role;
    bool textFree = false;
    std::string ext;
    std::int64_t bytes = 0;
    std::string url;

    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("role", &File::role), field("textFree", &File::textFree),
                                  field("ext", &File::ext), field("bytes", &File::bytes),
                                  field("url", &File::url));
    }
  };

  // Far more than any pack holds; an answer listing more would have this computer fetch and
  // keep files without end.
  static constexpr std::size_t mostFiles = 1000;

  std::vector<File> files;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("files", &PackDownload::files));
  }

  // The answer, read as every library answer is and logged under the label when unreadable;
  // one listing more than `mostFiles` files is unreadable too.
  static BrevaneWeb::WebResult<PackDownload> read(std::string_view bytes, std::string_view label);
};

}  // namespace BrevaneLibrary
