#pragma once

#include <memory>

namespace Tervane {

/// Names one state of an asset's contents, so that copies made from it (on the graphics device, say) can be cached by
/// address and dropped once the asset has changed or is gone. The asset owns it.
class Revision {
public:
    using Token = std::shared_ptr<const void>;

    Revision() = default;
    /// A copy of an asset is another asset.
    Revision(const Revision&) {}
    Revision& operator=(const Revision&) {
        Advance();
        return *this;
    }

    /// Lives exactly as long as this state does. A weak pointer to it keeps its address from being reused.
    const Token& Current() const {
        if (!_token) _token = std::make_shared<char>();
        return _token;
    }
    void Advance() { _token.reset(); }

private:
    mutable Token _token;
};

}  // namespace Tervane
