#pragma once
// Shows a world read-out's number on the interface, with a label: the read-out controllers
// write their (hidden) text meshes; this puts "<prefix><number><suffix>" into the text on its
// own object every frame the number changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

class ReadoutText final : public engine::Component {
public:
    engine::Ref<engine::TextMesh> source;
    std::string prefix;
    std::string suffix;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::string shown_ = "\x01";
};
