/// A picture on the graphics device that can be drawn into and copied from.
#pragma once

#include <memory>

#include "platform/assets/texture.h"
#include "platform/render/gl/gl_object.h"

namespace Tervane {

class RenderTarget {
public:
    struct Format {
        Int2 size;        ///< pixels
        int samples = 0;  ///< a pixel; 0 is no anti-aliasing
        bool depth = false;

        bool operator==(const Format&) const = default;
    };

    explicit RenderTarget(const Format& format);

    const Format& GetFormat() const { return _format; }
    GLuint Framebuffer() const { return _framebuffer.Id(); }

    /// Holds the picture of a target without anti-aliasing.
    GLuint ColorTexture() const { return _color.Id(); }

    /// Scales the picture to fill another framebuffer. An anti-aliased one can only be copied at its own size.
    void CopyTo(GLuint framebuffer, Int2 size) const;
    std::shared_ptr<Texture> Read() const;

private:
    Format _format;
    GlFramebuffer _framebuffer;
    GlTexture _color;
    GlRenderbuffer _colorSamples;  ///< in place of `_color` when anti-aliased
    GlRenderbuffer _depth;
};

/// Gives a new texture its storage and attaches it to the bound framebuffer. It is left bound to the first unit.
void AttachTexture(const GlTexture& texture, GLenum layout, Int2 size, GLenum attachment);

/// The picture in a framebuffer without anti-aliasing, from its lower left corner.
std::shared_ptr<Texture> ReadPicture(GLuint framebuffer, Int2 size);

/// Makes a framebuffer, all of it, the one that is drawn into.
void DrawInto(GLuint framebuffer, Int2 size);

}  // namespace Tervane
