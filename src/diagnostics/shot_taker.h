/// The unattended screenshot tool, which only the scene "Capture" carries. Main thread only.
///
/// It loads the high-detail stage, moves the car to a list of places on and beside the road, logs what it finds there,
/// photographs some of them and quits. Meanwhile it keeps the player's devices away and the clock running.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/stage_payload.h"
#include "platform/core/files.h"
#include "platform/scene/component.h"

namespace Tervane {

class RigidBody;

/// Where the tool stops on a stage. The arrays hold positions in `probes`.
struct ShotPlan {
    bool classic = true;        ///< a stage short enough for the fixed distances
    std::vector<float> probes;  ///< m along the road
    std::array<int, 2> roadShots{};
    std::array<int, 3> offRoadProbes{};
    std::array<int, 2> sideShots{};

    explicit ShotPlan(float stageLen);

    static std::vector<float> ProbeOffsets(float stageLen);
    bool IsPhotographed(int probe) const { return probe == roadShots[0] || probe == roadShots[1]; }
};

class ShotTaker final : public Component {
public:
    std::string stageScene = "ZaduriShakedownHD";
    std::string stageId = "zaduri_shakedown";
    Path outDir = "/tmp/rally_shots";

private:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate(float dt) override;

    Routine Run();
    /// False, with the reason logged, when there is no use in going on.
    bool Prepare();
    Routine Tour();
    Routine VisitRoad(float d, bool photographed);
    Routine VisitVerge(float d, bool photographed);
    Routine SideShot(float d, std::string name);
    Routine Capture(std::string name);

    void Teleport(float d);
    /// The first road point at or beyond `d` metres, facing level along the road.
    std::optional<Transform> TryRoad(float d) const;

    std::vector<RoadPoint> _road;
    Handle<RigidBody> _body;  ///< the car's
};

}  // namespace Tervane
