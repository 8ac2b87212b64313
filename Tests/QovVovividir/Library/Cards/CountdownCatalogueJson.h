#pragma once

#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryServer.h"

// The church's countdown catalogue as the maker serves it and the library stores it.
namespace CountdownCatalogueJson {

inline const std::string address = LibraryTests::LibraryServer::libraryPath("countdowns");

// A ten-minute design with one white box in the middle, over blue or, "on-background", over
// nothing.
inline std::string design(const std::string& id, const std::string& name,
                          const std::string& category = "full") {
  return R"({"id":")" + id + R"(","name":")" + name + R"(","category":")" + category +
         R"(","maxSeconds":600,"fields":[],"background":"#204080","layers":[{"kind":"rect",)"
         R"("x":660,"y":390,"w":600,"h":300,"fill":"#ffffff"}]})";
}
inline std::string catalogue(const std::vector<std::string>& designs) {
  std::string json = R"({"version":"1","schema":1,"designs":[)";
  for (std::size_t at = 0; at < designs.size(); ++at) json += (at ? "," : "") + designs[at];
  return json + "]}";
}

}  // namespace CountdownCatalogueJson
