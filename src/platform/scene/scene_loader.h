/// Changes from one named scene to another, always at the end of a frame. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"

namespace Tervane {

struct SceneDefinition {
    using Step = std::function<void()>;

    /// Creates the scene's objects.
    std::function<void()> build;
    /// Optional. Lists work that makes the scene quicker to build, such as filling caches. An asynchronous load does it
    /// a step a frame while the old scene is still shown.
    std::function<std::vector<Step>()> preload;
};

class SceneLoader : public Service<SceneLoader> {
public:
    void Define(std::string name, SceneDefinition definition);
    bool IsDefined(std::string_view name) const { return _definitions.contains(name); }
    /// Empty before the first scene.
    const std::string& CurrentScene() const { return _current; }

    /// Changes scene when this frame ends. An unknown name logs an error and gives false.
    bool Load(std::string_view name);
    /// Like `Load`, after as many frames as the scene's preloading takes.
    bool LoadAsync(std::string_view name);
    bool IsLoading() const { return _request.has_value(); }
    /// 0..1 of the load in hand; 1 when there is none.
    float Progress() const;

    /// Ends the program after this frame.
    void Quit(int exitCode = 0) { _exitCode = exitCode; }
    std::optional<int> ExitCode() const { return _exitCode; }

    /// Does one step of the load in hand. True once nothing is left but to call `Switch`.
    bool Advance();
    /// Builds the requested scene, after the engine has cleared away the old one.
    void Switch();

private:
    struct Request {
        std::string name;
        std::vector<SceneDefinition::Step> steps;
        std::size_t stepsDone = 0;
    };

    std::map<std::string, SceneDefinition, std::less<>> _definitions;
    std::optional<Request> _request;
    std::string _current;
    std::optional<int> _exitCode;
};

}  // namespace Tervane
