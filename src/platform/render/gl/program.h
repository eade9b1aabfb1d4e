/// A shader program, built from the packaged "Shaders" folder.
#pragma once

#include <string_view>

#include "platform/render/gl/gl_object.h"

namespace Tervane {

/// Where the shaders expect their inputs.
namespace Attribute {
enum : GLuint { Position, Normal, Color, Uv, PoseRowX, PoseRowY, PoseRowZ };
}
namespace TextureUnit {
enum : GLint { MainMap, DetailMap, ShadowMap, FirstLayerMap };
}
inline constexpr GLuint FrameBlockBinding = 0;

class Program {
public:
    /// Compiles `name`.vert and `name`.frag, each behind `defines` and frame.glsl. A fault is logged.
    explicit Program(std::string_view name, std::string_view defines = {});

    /// False when it could not be built: draw nothing with it.
    bool Use() const;
    GLint Location(const char* uniform) const;

private:
    bool Attach(GLenum stage, std::string_view name, std::string_view defines);
    bool Link(std::string_view name);
    void BindInputs();

    GlProgram _program;
    bool _usable = false;
};

}  // namespace Tervane
