/// Ownership of objects on the graphics device. Only this folder includes GL.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <utility>

namespace Tervane {

/// How many `GlObject`s exist.
inline int liveGlObjects = 0;

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class GlObject {
public:
    GlObject() {
        Generate(1, &_id);
        ++liveGlObjects;
    }
    GlObject(GlObject&& other) noexcept : _id(std::exchange(other._id, 0)) { ++liveGlObjects; }
    /// The other takes this one's object, and deletes it when it goes.
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(_id, other._id);
        return *this;
    }
    ~GlObject() {
        Delete(1, &_id);
        --liveGlObjects;
    }

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

inline void GenerateProgram(GLsizei, GLuint* id) { *id = glCreateProgram(); }
inline void DeleteProgram(GLsizei, const GLuint* id) { glDeleteProgram(*id); }

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlProgram = GlObject<GenerateProgram, DeleteProgram>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

/// GL takes an offset into a buffer in the shape of a pointer.
inline const void* BufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

/// Binds the buffer and replaces its content with a vector's or a span's.
template <class Items>
void Upload(const GlBuffer& buffer, GLenum target, const Items& items, GLenum usage) {
    glBindBuffer(target, buffer.Id());
    glBufferData(target, items.size() * sizeof(items[0]), items.data(), usage);
}

/// Says where an attribute lies in the vertices of the bound array buffer. Whole numbers are read as fractions.
template <class Vertex>
void DescribeAttribute(GLuint attribute, int components, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
}

inline void SetEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

}  // namespace Tervane
