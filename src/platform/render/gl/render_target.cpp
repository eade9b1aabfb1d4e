/*
 * Sets up framebuffers to draw into and moves their pixels to other framebuffers or into a
 * Texture. A target's colour lies in a renderbuffer when it is multisampled and in a texture
 * otherwise, so the first kind must be copied before a shader can sample it. The functions change
 * GL's current bindings and do not restore them.
 */
#include "platform/render/gl/render_target.h"

namespace Tervane {

RenderTarget::RenderTarget(const Format& format) : _format(format) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const auto attach = [&](const GlRenderbuffer& buffer, GLenum layout, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
        // A request above the device's limit is cut down to it: 8 samples where 4 are allowed
        // gives 4. Colour and depth both get their count here, since a framebuffer whose
        // attachments differ in samples is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(format.samples, maxSamples), layout, format.size.x,
                                         format.size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    };
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Id());
    if (format.depth) attach(_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    if (format.samples > 0) {
        attach(_colorSamples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    } else {
        AttachTexture(_color, GL_RGBA8, format.size, GL_COLOR_ATTACHMENT0);
    }
}

void RenderTarget::CopyTo(GLuint framebuffer, Int2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, _format.size.x, _format.size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == _format.size ? GL_NEAREST : GL_LINEAR);
}

std::shared_ptr<Texture> RenderTarget::Read() const { return ReadPicture(_framebuffer.Id(), _format.size); }

std::shared_ptr<Texture> ReadPicture(GLuint framebuffer, Int2 size) {
    auto picture = std::make_shared<Texture>(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows of four-byte pixels fit the default pack alignment, so no padding comes between them.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture->EditBytes().data());
    return picture;
}

void AttachTexture(const GlTexture& texture, GLenum layout, Int2 size, GLenum attachment) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    // This storage is immutable, so another size takes a new texture object.
    glTexStorage2D(GL_TEXTURE_2D, 1, layout, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Id(), 0);
}

void DrawInto(GLuint framebuffer, Int2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport is not part of a framebuffer's state and would keep the size of the previous
    // target.
    glViewport(0, 0, size.x, size.y);
}

}  // namespace Tervane
