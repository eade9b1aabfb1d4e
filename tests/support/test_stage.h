/// Small stages made in code, and the fixture that packages them as the real ones are.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "data/stage_payload.h"
#include "support/engine_test.h"

namespace Tervane {

/// A piece of road: a straight, or an arc.
struct Leg {
    float length = 0.0f;   ///< m
    float turnDeg = 0.0f;  ///< positive to the right
};

/// The bare gravel stage "test_stage": a road 8 m wide that leaves the origin northward with a point every 2.5 m, on
/// level land at height 0 that reaches `margin` metres beyond it. It has no notes, segments, landmarks or trees.
StagePayload MakeTestStage(std::initializer_list<Leg> route = {{300.0f}}, float margin = 100.0f);

/// A road that leaves the origin northward, loops round to the right and ends 33 m beside its first leg, heading back
/// toward it at 30°: carried straight on, its end would cross the first leg at the level of the land, where the first
/// leg runs through a cutting 3 m deep. Reversed, the same holds for its start.
StagePayload LoopingBackStage(bool reversed = false);

/// A hairpin to the right whose legs run 18 m apart. Set as far from their own road as always, a farmhouse beside the
/// first leg would stand across the second, and the outer barriers of a spectator zone inside the apex would stand on
/// the legs.
StagePayload SetPiecesAcrossAHairpin();

/// Gives the land, and the road on it, the height `heightAt(x, z)`.
void Reshape(StagePayload& stage, const std::function<float(float, float)>& heightAt);

/// The stage file. A number that is not finite is written as one too large for a float.
std::string ToJson(const StagePayload& stage);

class StageTest : public EngineTest {
protected:
    /// Writes the stage into this test's resources and makes it the selected one.
    void InstallStage(const StagePayload& stage);
};

}  // namespace Tervane
