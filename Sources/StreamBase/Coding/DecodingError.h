#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "StreamBase/Coding/CodingPath.h"

namespace StreamBase {

// Why a JSON value could not be read, and where. The one error every decoding throws.
class DecodingError : public std::runtime_error {
 public:
  enum class Kind {
    typeMismatch,   // the value has another type than the one expected
    keyNotFound,    // a required member is missing
    valueNotFound,  // a required value is null
    dataCorrupted,  // the value has the right type but cannot be what it claims
  };

  DecodingError(Kind kind, CodingPath codingPath, std::string description);

  Kind kind() const { return kind_; }
  const CodingPath& codingPath() const { return codingPath_; }
  const std::string& description() const { return description_; }

 private:
  Kind kind_;
  CodingPath codingPath_;
  std::string description_;
};

}  // namespace StreamBase
