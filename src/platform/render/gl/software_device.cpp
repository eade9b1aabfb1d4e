/*
 * Recognises a software device by its renderer name and, on such a device alone, marks a piece in
 * the backlog whenever enough triangles have been counted.
 */
#include "platform/render/gl/software_device.h"

#include "platform/core/text.h"
#include "platform/render/gl/gl_object.h"

namespace Tervane {
namespace {

constexpr int TrianglesPerFlush = 6000;
/// Pieces sent off and not yet filled.
constexpr int MostPiecesAhead = 4;

}  // namespace

bool IsSoftwareDevice() {
    const std::string_view device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return ContainsIgnoreCase(device, "llvmpipe") || ContainsIgnoreCase(device, "soft");
}

FlushPacer::FlushPacer() : _pieces(MostPiecesAhead) {}

void FlushPacer::Count(int triangles) {
    if (!_needed) return;
    _waiting += triangles;
    if (_waiting < TrianglesPerFlush) return;
    _pieces.Mark();
    // Three draws of 2500 triangles mark one piece at 7500; the 1500 above the threshold are not
    // carried over.
    _waiting = 0;
}

}  // namespace Tervane
