#pragma once

#include <cstddef>
#include <string>

#include "Support/Web/LocalWebServer.h"

namespace LocalServices {

// Files the web API hands out addresses of, served plainly at "/web/files/<name>".
class ServedFiles {
 public:
  struct File {
    std::string url;
    std::size_t bytes = 0;
    std::string sha256;
  };

  explicit ServedFiles(TestSupport::LocalWebServer& server) : server_(server) {}

  File serve(const std::string& name, std::string bytes, const std::string& type);

 private:
  TestSupport::LocalWebServer& server_;
};

}  // namespace LocalServices
