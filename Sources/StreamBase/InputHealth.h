#pragma once

#include <functional>
#include <optional>
#include <string>

#include "StreamBase/Permission.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// The condition an input reports. Not saved: it only travels between threads.
class InputHealth {
 public:
  // In this order; the order is part of the hash.
  enum class Case { starting, receiving, noSignal, needsPermission, failed };

  // The input is being opened.
  static InputHealth starting() { return InputHealth(Case::starting); }
  // Pictures or sound arrive.
  static InputHealth receiving() { return InputHealth(Case::receiving); }
  // Open, but nothing arrives; the reason is a sentence for the operator.
  static InputHealth noSignal(std::string reason) { return {Case::noSignal, std::move(reason)}; }
  // Cannot open until the system permission is granted.
  static InputHealth needsPermission(Permission permission) { return InputHealth(permission); }
  // Failed to open or broke down; the reason is a sentence for the operator.
  static InputHealth failed(std::string reason) { return {Case::failed, std::move(reason)}; }

  Case kind() const { return case_; }
  // The operator's sentence of `noSignal` and `failed`, empty for the other cases.
  const std::string& reason() const { return reason_; }
  // The permission of `needsPermission`, absent for the other cases.
  std::optional<Permission> permission() const { return permission_; }

  bool operator==(const InputHealth&) const = default;
  static constexpr auto description() {
    return describe(field("case", &InputHealth::case_), field("reason", &InputHealth::reason_),
                    field("permission", &InputHealth::permission_));
  }

 private:
  explicit InputHealth(Case kind) : case_(kind) {}
  explicit InputHealth(Permission permission)
      : case_(Case::needsPermission), permission_(permission) {}
  InputHealth(Case kind, std::string reason) : case_(kind), reason_(std::move(reason)) {}

  Case case_;
  std::string reason_;
  std::optional<Permission> permission_;
};

}  // namespace StreamBase
