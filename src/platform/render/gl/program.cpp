#include "platform/render/gl/program.h"

#include "platform/assets/resources.h"
#include "platform/assets/shader.h"
#include "platform/core/log.h"

namespace Tervane {
namespace {

constexpr int MaxLogLength = 1024;
constexpr std::string_view SharedPart = "frame";
constexpr std::size_t MaxSourceBytes = Mebibyte;  ///< some hundred times the longest shader

std::string ReadSource(std::string_view name, std::string_view extension) {
    const std::optional<Path> file = The<Resources>().Locate(Format("Shaders/{}", name), extension);
    const ReadResult source = file ? Files::Read(*file, MaxSourceBytes) : ReadResult{.fault = ReadFault::Missing};
    if (source.fault == ReadFault::TooLarge) return Format("#error {}{}: {}\n", name, extension, source.Reason());
    if (!source) return Format("#error {}{} is missing\n", name, extension);
    // An empty file would only show as the names it should have declared.
    return source.content->empty() ? Format("#error {}{} is empty\n", name, extension) : *source.content;
}

/// Each variant of a program meets a broken file anew, but one line is enough to tell of it.
void ReportOnce(const std::string& fault) {
    struct Report {};
    The<Resources>().Cached<Report>(fault, [&] {
        Log::Error("{}", fault);
        return std::make_shared<Report>();
    });
}

/// The shared part and the shader's own each count their lines from 1, so that the driver's messages point into them.
std::string SourceOf(bool fragment, std::string_view defines, std::string_view own) {
    return Format("#version 300 es\nprecision highp float;\n{}{}#line 1\n{}\n#line 1\n{}",
                  std::string_view(fragment ? "#define FRAGMENT\n" : ""), defines, ReadSource(SharedPart, ".glsl"),
                  own);
}

/// None when it compiles, else what the driver says is wrong.
std::optional<std::string> Compile(GLuint shader, const std::string& source) {
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return std::nullopt;
    char fault[MaxLogLength] = "";
    glGetShaderInfoLog(shader, MaxLogLength, nullptr, fault);
    return std::string(fault);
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
    const GLuint shader = glCreateShader(stage);
    const std::optional<std::string> fault = Compile(shader, SourceOf(fragment, defines, ReadSource(name, extension)));
    if (fault) {
        // Blame the shared part when it fails on its own, so that the line names the file to mend.
        const std::optional<std::string> sharedFault = Compile(shader, SourceOf(fragment, defines, "void main() {}"));
        const std::string file = sharedFault ? Format("{}.glsl", SharedPart) : Format("{}{}", name, extension);
        ReportOnce(Format("[RENDER] Shaders/{} does not compile: {}", file, sharedFault.value_or(*fault)));
    }
    glAttachShader(_program.Id(), shader);
    glDeleteShader(shader);
    return !fault;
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
