#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace Tervane {

class MeshRenderer;

/// One line of unlit text in its object's xy plane, centred on the origin and read looking along +z.
///
/// The em is `fontSize * characterSize / 10` metres high. Changes to the fields show in the same frame. Main thread
/// only.
class TextMesh : public Component {
public:
    std::string text;            ///< UTF-8
    int fontSize = 48;           ///< texels per em
    float characterSize = 1.0f;  ///< m per ten texels
    bool bold = false;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    void Awake() override;
    void LateUpdate(float dt) override;

private:
    struct Lettering {
        std::string text;
        int fontSize = 0;
        float characterSize = 0.0f;
        bool bold = false;

        bool operator==(const Lettering&) const = default;
    };

    void Rebuild();

    MeshRenderer* _renderer = nullptr;  ///< on the same object
    Lettering _shown;
};

}  // namespace Tervane
