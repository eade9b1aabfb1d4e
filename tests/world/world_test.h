/// The fixture for tests that run the real stage builder.
#pragma once

#include "platform/render/mesh_renderer.h"
#include "support/test_stage.h"
#include "world/low_poly_stage_builder.h"

namespace Tervane {

class WorldTest : public StageTest {
protected:
    /// Empties the scene and adds a builder, which starts with the next frame.
    LowPolyStageBuilder& AddBuilder() {
        The<Scene>().Clear();
        ClearLog();
        _builder = The<Scene>().CreateObject("Stage").AddComponent<LowPolyStageBuilder>();
        return *_builder;
    }

    void Build(const StagePayload& stage) {
        InstallStage(stage);
        AddBuilder();
        RunFrames();
    }

    LowPolyStageBuilder& Builder() const { return *_builder; }
    SceneObject& World() const { return _builder->Object(); }
    const Mesh& MeshOf(std::string_view name) const {
        return *World().FindDescendant(name)->GetComponent<MeshRenderer>()->mesh;
    }

    /// The objects below the builder whose names begin with `prefix`, in the order they were made.
    std::vector<const SceneObject*> Named(std::string_view prefix) const {
        std::vector<const SceneObject*> found;
        const auto search = [&](const auto& self, const SceneObject& parent) -> void {
            for (const auto& child : parent.Children()) {
                if (child->name.starts_with(prefix)) found.push_back(child.get());
                self(self, *child);
            }
        };
        search(search, World());
        return found;
    }

private:
    Handle<LowPolyStageBuilder> _builder;
};

MATCHER_P2(IsWithin, tolerance, expected, Format("is within {} of {}", tolerance, expected)) {
    *result_listener << "which is " << Format("{:.3f}", arg);
    return distance(arg, expected) <= tolerance;
}

/// Within a millimetre of the point.
inline auto IsAt(float x, float y, float z) { return IsWithin(0.001f, Vec3(x, y, z)); }

}  // namespace Tervane
