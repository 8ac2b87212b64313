// The values of a service log's output records, read back from its file.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "SupportKit/ServiceLog.h"

namespace OutputKitTests {

// Once every record is written.
inline std::vector<nlohmann::json> outputRecords(SupportKit::ServiceLog& log) {
  log.flush();
  std::vector<nlohmann::json> values;
  std::ifstream file(log.file());
  for (std::string line; std::getline(file, line);) {
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.value("kind", "") == "output") values.push_back(parsed["value"]);
  }
  return values;
}

}  // namespace OutputKitTests
