#pragma once

#include <filesystem>
#include <string>

#include "LocalServices/Exchange.h"
#include "LocalServices/ServedFiles.h"
#include "StreamBase/Coding/Json.h"

namespace LocalServices {

// The content library of the web API ("/web/api/mobile/v1/library/"), one small item on each
// shelf: a pack of two slides, a background, this Sunday's deck with its lower thirds and its
// full-screen slides, and a countdown; no saved designs. Every download is a real file the app
// opens. The listings change only with the port, so an app that names their version is told
// nothing changed.
class LibraryShelves {
 public:
  // Writes the deck's archive and document into the folder on the way.
  LibraryShelves(TestSupport::LocalWebServer& server, const std::filesystem::path& folder);

 private:
  void shelf(const std::string& path, StreamBase::Json listing);
  void answer(const std::string& path, StreamBase::Json body);

  TestSupport::LocalWebServer& server_;
  ServedFiles files_;
};

}  // namespace LocalServices
