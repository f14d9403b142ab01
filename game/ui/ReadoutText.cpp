/*
 * Polls the source mesh late in each frame and rewrites the interface text only when the number
 * differs from the one last written.
 */
#include "game/ui/ReadoutText.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

MOODSLOPE_COMPONENT(ReadoutText)

void ReadoutText::LateUpdate() {
    const engine::TextMesh* from = source.Get();
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!from || !text) return;
    // An empty mesh reads as "0". The result is a temporary string, kept alive by the const
    // reference.
    const std::string& value = from->text.empty() ? std::string("0") : from->text;
    if (value == shown_) return;
    shown_ = value;
    text->SetText(prefix + value + suffix);
}

void ReadoutText::Reflect(engine::Reflector& r) {
    r.Field("source", source);
    r.Field("prefix", prefix);
    r.Field("suffix", suffix);
}
