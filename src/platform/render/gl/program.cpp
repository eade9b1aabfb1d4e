#include "platform/render/gl/program.h"

#include "platform/assets/resources.h"
#include "platform/assets/shader.h"
#include "platform/core/log.h"

namespace Tervane {
namespace {

constexpr int MaxLogLength = 1024;

std::string ReadSource(std::string_view name, std::string_view extension) {
    const std::optional<Path> file = The<Resources>().Locate(Format("Shaders/{}", name), extension);
    return (file ? Files::Read(*file) : std::nullopt).value_or(Format("#error {}{} is missing\n", name, extension));
}

}  // namespace

Program::Program(std::string_view name, std::string_view defines) {
    _usable = Attach(GL_VERTEX_SHADER, name, defines) && Attach(GL_FRAGMENT_SHADER, name, defines) && Link(name);
    if (Use()) BindInputs();
}

bool Program::Use() const {
    if (_usable) glUseProgram(_program.Id());
    return _usable;
}

GLint Program::Location(const char* uniform) const {
    return _usable ? glGetUniformLocation(_program.Id(), uniform) : -1;
}

bool Program::Attach(GLenum stage, std::string_view name, std::string_view defines) {
    const bool fragment = stage == GL_FRAGMENT_SHADER;
    const std::string_view extension = fragment ? ".frag" : ".vert";
    const std::string source = Format("#version 300 es\nprecision highp float;\n{}{}{}\n#line 1\n{}",
                                      std::string_view(fragment ? "#define FRAGMENT\n" : ""), defines,
                                      ReadSource("frame", ".glsl"), ReadSource(name, extension));
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char fault[MaxLogLength] = "";
        glGetShaderInfoLog(shader, MaxLogLength, nullptr, fault);
        Log::Error("[RENDER] Shaders/{}{} does not compile: {}", name, extension, std::string_view(fault));
    }
    glAttachShader(_program.Id(), shader);
    glDeleteShader(shader);
    return compiled;
}

bool Program::Link(std::string_view name) {
    glLinkProgram(_program.Id());
    GLint linked = GL_FALSE;
    glGetProgramiv(_program.Id(), GL_LINK_STATUS, &linked);
    if (!linked) {
        char fault[MaxLogLength] = "";
        glGetProgramInfoLog(_program.Id(), MaxLogLength, nullptr, fault);
        Log::Error("[RENDER] Shaders/{} does not link: {}", name, std::string_view(fault));
    }
    return linked;
}

void Program::BindInputs() {
    glUniform1i(Location("uMainMap"), TextureUnit::MainMap);
    glUniform1i(Location("uDetailMap"), TextureUnit::DetailMap);
    glUniform1i(Location("uShadowMap"), TextureUnit::ShadowMap);
    for (int i = 0; i < std::ssize(TerrainLayerMaps); ++i) {
        glUniform1i(Location(Format("uLayerMaps[{}]", i).c_str()), TextureUnit::FirstLayerMap + i);
    }
    const GLuint frame = glGetUniformBlockIndex(_program.Id(), "Frame");
    if (frame != GL_INVALID_INDEX) glUniformBlockBinding(_program.Id(), frame, FrameBlockBinding);
}

}  // namespace Tervane
