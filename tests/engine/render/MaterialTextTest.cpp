/*
 * Checks how a material stores named properties, set by hand or read from JSON, and how a text
 * mesh lays out its characters. The material tests follow the version number and the fallbacks a
 * caller sees. The text test changes one object step by step and reads its bounds and quads again
 * after the changes.
 */
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Material, NamedPropertiesKeepTheirKindAndCountChanges) {
    Material m;
    m.SetFloat("_Fill", 0.25f);
    m.SetColor("_Color", {1, 0, 0, 1});
    const auto version = m.version();
    m.SetFloat("_Fill", 0.25f);
    EXPECT_EQ(m.version(), version) << "setting the same value is not a change";
    m.SetFloat("_Fill", 0.5f);
    EXPECT_GT(m.version(), version);
    EXPECT_FLOAT_EQ(m.GetFloat("_Fill"), 0.5f);
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
    // Asked as another kind, a property reads as the fallback.
    EXPECT_FLOAT_EQ(m.GetFloat("_Color", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 3.0f), 3.0f);
    Material* copy = m.Clone();
    copy->SetFloat("_Fill", 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Fill"), 0.5f);
}

TEST(Material, DocumentPropertiesAreReadByKind) {
    Material m;
    int errors = 0;
    // The comparison adds 1 for an error and 0 for other levels.
    const int id =
        Log::AddListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::error; });
    m.ReadDocument(nlohmann::ordered_json::parse(
        R"({"shader": "ground", "lit": false, "properties": {"_Fill": 0.3, "_SnowColor": [1, 1, 1], "_Bad": true}})"));
    // The listener holds a reference to the local count, so it is removed before that goes out of
    // scope.
    Log::RemoveListener(id);
    EXPECT_EQ(m.shader, "ground");
    EXPECT_FALSE(m.lit);
    EXPECT_FLOAT_EQ(m.GetFloat("_Fill"), 0.3f);
    // Three components are enough for a colour: alpha becomes 1.
    EXPECT_EQ(m.GetColor("_SnowColor", Color(0)), Color(1, 1, 1, 1));
    // A boolean is neither a number nor a colour. It is reported once and left out, while its
    // neighbours are still read.
    EXPECT_FALSE(m.HasProperty("_Bad"));
    EXPECT_EQ(errors, 1);
}

TEST(TextMesh, LinesAlignAndAnchorAroundTheObject) {
    Runtime runtime;
    ASSERT_NE(Font::Default(), nullptr) << "fonts-dejavu-core provides the default font";
    auto* text = GameObject::Create("Readout")->AddComponent<TextMesh>();
    text->text = "12";
    text->characterSize = 2.0f;
    text->anchor = TextAnchor::middleCenter;
    Bounds b = text->worldBounds();
    EXPECT_NEAR(b.center.x, 0.0f, 0.15f);
    EXPECT_EQ(text->LocalQuads().size(), 2u);

    text->anchor = TextAnchor::lowerLeft;
    text->alignment = TextAlignment::left;
    b = text->worldBounds();
    // Anchored at its lower left, the text extends up and to the right of the object, so neither
    // minimum falls below zero.
    EXPECT_GE(b.min().x, -0.01f);
    EXPECT_GE(b.min().y, -0.01f);

    // A second line adds a line below; spaces draw nothing but move the pen.
    text->anchor = TextAnchor::upperLeft;
    text->text = "1 2\n345";
    const auto& quads = text->LocalQuads();
    ASSERT_EQ(quads.size(), 5u);
    // The quads follow the text: 0 and 1 are "1" and "2", and 2 is the "3" that starts the second
    // line.
    EXPECT_LT(quads[2].max.y, quads[0].min.y);
    EXPECT_GT(quads[1].min.x, quads[0].max.x);
    EXPECT_LE(text->worldBounds().max().y, 0.01f);
}
