/// The device's copies of meshes, textures and materials. Each is made when first asked for, and dropped once its
/// original has changed or is gone; the storage of a large mesh or of a texture may pass on to the next that needs as
/// much.
#pragma once

#include <list>
#include <unordered_map>

#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/surface_style.h"

namespace Tervane {

class GpuTexture {
public:
    explicit GpuTexture(const Texture& texture);

    /// Whether `Fill` can take that texture.
    bool Fits(const Texture& texture) const;
    void Fill(const Texture& texture);
    /// Each step of `mipmapLimit` halves the resolution of a texture that has mipmaps.
    void Bind(int mipmapLimit);

private:
    GlTexture _texture;
    Int2 _size;  ///< texels
    int _lastLevel;
    int _baseLevel = 0;
};

class DeviceAssets {
public:
    // The references hold until `DropUnused`.
    const GpuMesh& MeshOf(const Mesh& mesh) {
        return _meshes.Get(mesh.revision, [&] { return GpuMesh(mesh, _spareBuffers); });
    }
    /// Null for no material, or one without a shader.
    const SurfaceStyle* StyleOf(const Material* material);
    /// No texture binds a mid grey, which leaves a patterned surface plain.
    void BindTexture(GLint unit, const Texture* texture, int mipmapLimit);

    template <class Visitor>
    void VisitStyles(Visitor visit) const {
        for (const auto& [key, entry] : _styles.entries) visit(entry.copy);
    }
    /// Call as a frame begins.
    void DropUnused();
    /// Call as it ends.
    void DropSpareTextures() { _spareTextures.clear(); }

private:
    template <class Copy>
    struct Cache {
        struct Entry {
            std::weak_ptr<const void> original;
            Copy copy;
        };
        std::unordered_map<const void*, Entry> entries;

        template <class Maker>
        Copy& Get(const Revision& revision, Maker make) {
            const Revision::Token& token = revision.Current();
            auto entry = entries.find(token.get());
            if (entry == entries.end()) entry = entries.emplace(token.get(), Entry{token, make()}).first;
            return entry->second.copy;
        }
        void DropUnused() {
            std::erase_if(entries, [](const auto& entry) { return entry.second.original.expired(); });
        }
    };

    GpuTexture MakeTexture(const Texture& texture);

    Cache<GpuMesh> _meshes;
    Cache<SurfaceStyle> _styles;
    Cache<GpuTexture> _textures;
    /// Those dropped in this frame. A picture that was repainted, as the minimap and the glyphs are all through a run,
    /// takes its old storage back from here.
    std::list<GpuTexture> _spareTextures;
    /// Kept across frames, unlike the spare textures.
    SpareBuffers _spareBuffers;
    Texture _grey{1, 1, {0.5f, 0.5f, 0.5f}};
};

}  // namespace Tervane
