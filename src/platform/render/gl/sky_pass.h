/// Fills what the opaque surfaces left free with the sky and the mountains on the horizon.
#pragma once

#include "platform/render/gl/device_assets.h"
#include "platform/render/gl/program.h"
#include "platform/render/sky_meshes.h"

namespace Tervane {

class SkyPass {
public:
    explicit SkyPass(DeviceAssets& assets) : _assets(assets) {}

    void Draw(const Material& sky, FrameStats& stats);

private:
    DeviceAssets& _assets;
    Program _skyProgram{"sky"};
    Program _skylineProgram{"skyline"};
    GpuMesh _dome{MakeSkyDome()};
    GpuMesh _skyline{MakeSkyline()};
};

}  // namespace Tervane
