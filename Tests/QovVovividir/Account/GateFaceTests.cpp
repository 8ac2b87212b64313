/*
 * Checks which face gateFace() picks when several of its inputs could apply at once. Rows combine
 * a deciding input with others that would lead elsewhere, so changing the order of precedence
 * makes them fail.
 */
#include "QovVovividir/Account/GateFace.h"

#include <gtest/gtest.h>

namespace {

using QovVovividir::GateFace;
using QovVovividir::gateFace;
using State = Pellora::TermsModel::State;

TEST(GateFace, TheFirstRowThatAppliesIsShown) {
  // The last two rows differ only in the fourth input: true gives reportsOnly, false gives
  // workspace.
  const struct {
    QovVovividir::GateInputs inputs;
    GateFace face;
  } rows[] = {
      // Signed out, whatever else holds.
      {{false, true, State::accepted, true, false}, GateFace::signedOut},
      {{false, false, State::needed, false, true}, GateFace::waiting},
      // The greeting before the terms, whatever their state.
      {{true, true, State::accepted, false, true}, GateFace::greeting},
      {{true, false, State::checking, true, false}, GateFace::oneMoment},
      {{true, false, State::needed, false, false}, GateFace::beforeYouStart},
      {{true, false, State::needed, true, false}, GateFace::beforeYouStartReports},
      {{true, false, State::accepted, true, false}, GateFace::reportsOnly},
      {{true, false, State::accepted, false, false}, GateFace::workspace},
  };
  // The rows have no titles, so a failure prints the expected face.
  for (const auto& row : rows) {
    EXPECT_EQ(gateFace(row.inputs), row.face) << QovVovividir::name(row.face);
  }
}

}  // namespace
