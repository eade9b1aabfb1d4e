#include "app/scenes.h"

#include "platform/scene/scene_loader.h"

namespace Tervane {

void LaunchGame(std::string_view firstScene) {
    SceneLoader& loader = The<SceneLoader>();
    loader.Load(firstScene);
}

}  // namespace Tervane
