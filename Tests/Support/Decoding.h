#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace TestSupport {

// Decoding `text` as a T must fail with this kind of error and, when given, this description.
template <class T>
::testing::AssertionResult refusesToDecode(std::string_view text,
                                           StreamBase::DecodingError::Kind kind,
                                           std::string_view description = {}) {
  try {
    (void)StreamBase::decodeJson<T>(text);
  } catch (const StreamBase::DecodingError& error) {
    if (error.kind() != kind) {
      return ::testing::AssertionFailure()
             << "wrong kind of decoding error for " << text << ": " << error.what();
    }
    if (!description.empty() && error.description() != description) {
      return ::testing::AssertionFailure()
             << "decoding " << text << " failed with \"" << error.description()
             << "\" instead of \"" << description << "\"";
    }
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << text << " decoded although it should not";
}

// The value written as JSON and read back equals itself.
template <class T>
T roundTripped(const T& value) {
  return StreamBase::decodeJson<T>(StreamBase::encodeJsonText(value));
}

}  // namespace TestSupport
