#pragma once
// A template: an authored object hierarchy (assets/templates/*.json) that Instantiate copies.

#include "engine/reflect/DataAsset.h"

namespace engine {

class Prefab final : public DataAsset {
public:
    /// The root object's node, in the scene file format.
    const nlohmann::ordered_json& document() const { return document_; }
    void ReadDocument(const nlohmann::ordered_json& document) override { document_ = document; }
    /// For templates made in code (tests, tools).
    void SetDocument(nlohmann::ordered_json document) { document_ = std::move(document); }

private:
    nlohmann::ordered_json document_;
};

}  // namespace engine
