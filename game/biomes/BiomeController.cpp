/*
 * Keeps a left-to-right row of biomes laid out around the view and turns it into ground settings,
 * decoration and overlay fades. Waking lays out the first biome and blends the ground before the
 * layers build on it. After that, each late update drops biomes behind the view, adds them ahead
 * and, if the generation edge moved forward, recomputes the blends there. Adding a biome raises an
 * event through which a region controller can swap the candidates for the next pick. Biomes share
 * decoration layers by count, and a world recentre shifts every stored x position together.
 */
#include "game/biomes/BiomeController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeRegionController.h"
#include "game/decoration/RuntimeDecoLayer.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "modules/weightedoptions/WeightedOptionExtensionMethods.h"

#include <algorithm>
#include <limits>

MOODSLOPE_COMPONENT(BiomeController)

namespace {
// Where hidden overlays sit: a fade that ends left of everything the ride reaches.
constexpr float kHiddenStartX = -15.0f;
constexpr float kHiddenEndX = -10.0f;

bool Uses(const Biome& biome, const engine::Material* material) {
    const auto& list = biome.groundOverlayMaterials;
    return std::find(list.begin(), list.end(), material) != list.end();
}
}  // namespace

void BiomeController::Reflect(engine::Reflector& r) {
    r.Field("biomes", biomes);
    r.Field("biomeOverlayMaterials", biomeOverlayMaterials);
    r.Field("biomeStartX", biomeStartX);
    r.Field("generateDistance", generateDistance);
    r.Field("removeDistance", removeDistance);
}

void BiomeController::Setup() {
    recenter_ = WorldProgressionController::onWorldRecenter.Listen(this, &BiomeController::Recenter);
    groundSettings.clear();
    groundBlendValid_ = false;
    activeBiomes.clear();
    decoLayers.clear();
    // The generation edge starts at the first biome's start, so the first recalculation that
    // reaches beyond it blends and decorates everything from there on.
    lastGenerationX = biomeStartX;
    // With -15 and -10 SetOverlay takes the fade-out branch, so a hidden overlay counts as shown
    // only left of -10.
    for (engine::Material* material : biomeOverlayMaterials)
        if (material) SetOverlay(*material, kHiddenStartX, kHiddenEndX);
}

void BiomeController::OnDestroy() {
    SceneSingleton::OnDestroy();
}

void BiomeController::Awake() {
    // A region controller beside this one picks the candidates first, whatever the order of
    // the two on the object.
    if (auto* regions = GetComponent<BiomeRegionController>()) regions->CheckSetup();
    CheckSetup();
    AddFirstBiome();
}

void BiomeController::LateUpdate() {
    RecalculateBiomes();
}

void BiomeController::SetOverlay(engine::Material& material, float startX, float endX) {
    material.SetFloat("_StartX", startX);
    material.SetFloat("_EndX", endX);
    // The overlay's strength is zero on the far side of _EndX (left of it when it fades in,
    // right of it when it fades out): pieces wholly there are not drawn at all.
    constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // The order of the two positions tells the direction. A fade in passes its end on the left, as
    // in start 220 and end 200, and is drawn from 200 onwards; a fade out, as in 220 and 240, is
    // drawn up to 240. Equal positions count as a fade in.
    if (startX - endX > -0.0001f) {
        material.shownFromX = endX;
        material.shownToX = kUnlimited;
    } else {
        material.shownFromX = -kUnlimited;
        material.shownToX = endX;
    }
}

float BiomeController::ViewEdge(bool right) const {
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    IWorldView* view = world ? world->view<IWorldView>() : nullptr;
    // The edges are asked for at this object's own depth, since what a view covers can differ with
    // z. Without a view both edges fall back to the start position.
    const float z = transform().position().z;
    if (!view) return biomeStartX;
    return right ? view->Right(z) : view->Left(z);
}

float BiomeController::RiderX() const {
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    const engine::Transform* rider = world ? world->playerTransform() : nullptr;
    return rider ? rider->position().x : biomeStartX;
}

void BiomeController::AddFirstBiome() {
    // The flag is set before any work, so a repeated call cannot lay out a second first biome or
    // register the ground layers twice.
    if (firstBiomeAdded_) return;
    firstBiomeAdded_ = true;
    CheckSetup();
    GroundController* grounds = GroundController::GetInstance(*this);
    std::vector<GroundGeneratorController*> layers;
    if (grounds)
        for (auto& layer : grounds->groundLayers)
            if (GroundGeneratorController* generator = layer.Get()) layers.push_back(generator);
    // These pointers reach into the generators, so blending changes their settings in place and
    // the generators must outlive this list's use.
    for (GroundGeneratorController* generator : layers)
        groundSettings.emplace_back(generator->groundLayer.value(), &generator->groundSettings);
    groundBlendValid_ = false;

    std::vector<Biome*> candidates;
    for (Biome* biome : biomes)
        if (biome) candidates.push_back(biome);
    if (candidates.empty()) {
        // Nothing to blend: the layers ride on whatever settings they were authored with.
        engine::Log::Warning("BiomeController '{}': no biomes; the ground keeps its own settings",
                             gameObject().name());
    } else {
        // The chances play no part in this pick; they count from the second biome on.
        AddBiome(*candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))]);
        // Must come before the loop below, so that the first pieces are built from blended
        // settings rather than the authored ones.
        RecalculateBiomes();
    }
    // This runs without biomes too, or the layers would never be told that their settings are
    // ready.
    for (GroundGeneratorController* generator : layers) {
        generator->Setup();  // a layer that has not woken yet would clear what it builds now
        generator->SetSettingsReady();
    }
}

Biome* BiomeController::ChooseNextBiome(const Biome* last) {
    std::vector<Biome*> candidates;
    for (Biome* biome : biomes)
        if (biome) candidates.push_back(biome);
    if (candidates.empty()) return nullptr;
    // The multiplier is stored on the biome itself, so every candidate is rewritten before each
    // draw and no earlier penalty lingers. With a chance of 2 and a sameBiomeChance of 0.5, the
    // biome just laid out weighs 1.
    for (Biome* biome : candidates) biome->chanceMultiplier = biome == last ? biome->sameBiomeChance : 1.0f;
    if (Biome* chosen =
            WispModules::WeightedOptions::WeightedOptionExtensionMethods::GetWeightedRandom(candidates))
        return chosen;
    // No positive weight: the ride must go on, so every candidate counts alike.
    if (!warnedNoWeight_) {
        warnedNoWeight_ = true;
        engine::Log::Warning("BiomeController '{}': no biome has a positive weight; choosing uniformly",
                             gameObject().name());
    }
    // The last biome is not excluded here: a sole candidate with a sameBiomeChance of 0 has no
    // weight and still repeats.
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void BiomeController::AddBiome(Biome& biome) {
    RuntimeBiome* last = activeBiomes.empty() ? nullptr : activeBiomes.back().get();
    std::unique_ptr<RuntimeBiome> added;
    if (last) {
        added = std::make_unique<RuntimeBiome>(last->FullEnd(), 0.0f, biome, 1.0f);
        // A zone longer than either stretch beside it would make three biomes overlap.
        const float wanted = (last->biome->blendLength + biome.blendLength) * 0.5f;
        // Blend lengths of 40 and 20 want a zone of 30; beside stretches of 200 and 25 it is cut
        // to 25.
        const float zone = std::min({wanted, last->length, added->length});
        if (zone < wanted && !warnedLongZone_) {
            warnedLongZone_ = true;
            engine::Log::Warning(
                "Biomes '{}' and '{}': a blend zone of {} is longer than a stretch beside it; cut to {}",
                last->biome->path(), biome.path(), wanted, zone);
        }
        // Both neighbours get the same zone length, so one fades out over exactly the stretch
        // where the other fades in.
        last->blendEnd = zone;
        added->blendStart = zone;
    } else {
        added = std::make_unique<RuntimeBiome>(biomeStartX, 0.0f, biome, 1.0f);
    }
    RuntimeBiome& r = *added;
    // Recorded before the event at the end, whose listener may already switch regions: this biome
    // keeps the region it was picked under.
    r.region = activeRegion;
    activeBiomes.push_back(std::move(added));
    biomesLaidOut.push_back(&biome);

    for (const BiomeGroundLayer& g : biome.groundLayers) {
        const int layer = g.groundLayer.value();
        for (GroundDecoLayer* d : g.decoLayers) {
            if (!d) continue;
            // A decoration layer is shared by all present biomes that use the same asset on the
            // same ground layer, with stack counting the uses. An asset listed twice is counted
            // twice and also connected twice, so removal balances out. The raw pointers stay valid
            // as the list grows, because only their owners move.
            auto found = std::find_if(decoLayers.begin(), decoLayers.end(), [&](const auto& entry) {
                return entry->groundLayer == layer && entry->decoLayer == d;
            });
            if (found != decoLayers.end()) {
                ++(*found)->stack;
                r.connectedDecoLayers.push_back(found->get());
            } else {
                decoLayers.push_back(std::make_unique<RuntimeDecoLayer>(layer, *d));
                r.connectedDecoLayers.push_back(decoLayers.back().get());
            }
        }
    }

    if (!last) {
        const float s = biomeStartX, e = s + 0.1f;
        for (engine::Material* m : biome.groundOverlayMaterials)
            if (m) SetOverlay(*m, (s + e) * 0.5f, s);
    } else {
        // For a zone from 200 to 240, the incoming overlays fade between 200 and 220 and the
        // outgoing ones between 220 and 240. An overlay used by both biomes is left alone, so it
        // runs on through the zone without a dip.
        const float s = r.start, e = s + last->blendEnd;
        for (engine::Material* m : last->biome->groundOverlayMaterials)
            if (m && !Uses(biome, m)) SetOverlay(*m, (s + e) * 0.5f, e);
        for (engine::Material* m : biome.groundOverlayMaterials)
            if (m && !Uses(*last->biome, m)) SetOverlay(*m, (s + e) * 0.5f, s);
    }
    // An overlay that fades in now may reach over ground built while it could not show there.
    if (GroundController* grounds =
            GroundController::Exists(*this) ? GroundController::GetInstance(*this) : nullptr)
        for (auto& layer : grounds->groundLayers)
            if (GroundGeneratorController* generator = layer.Get()) generator->BuildStripsThatShow();
    // Raised last, when the row and overlays are complete. A listener that replaces the candidates
    // affects the next pick, not this biome.
    onBiomeAdded.Raise();
}

// Releases only the decoration layers; the caller must still erase the biome from activeBiomes. A
// layer is destroyed when its last use goes.
void BiomeController::RemoveBiome(RuntimeBiome& biome) {
    for (RuntimeDecoLayer* layer : biome.connectedDecoLayers) {
        if (--layer->stack > 0) continue;
        std::erase_if(decoLayers, [layer](const auto& entry) { return entry.get() == layer; });
    }
    biome.connectedDecoLayers.clear();
}

void BiomeController::RecalculateBiomes() {
    if (activeBiomes.empty()) return;
    const float p = RiderX();
    const float l = ViewEdge(false) - removeDistance;
    const float r = ViewEdge(true) + generateDistance;
    // Each pass drops at most one biome and adds at most one, and the size is read anew so that
    // additions earn further passes. Anything left over waits for the next frame. Dropping the
    // first biome leaves the pointer to the last one valid, as they differ whenever there is more
    // than one.
    for (std::size_t i = 0; i < activeBiomes.size(); ++i) {
        RuntimeBiome* first = activeBiomes.front().get();
        RuntimeBiome* last = activeBiomes.back().get();
        // The last biome always stays: its end is open until the next one is laid out.
        if (activeBiomes.size() > 1 && l > first->End()) {
            RemoveBiome(*first);
            activeBiomes.erase(activeBiomes.begin());
        }
        if (r > last->FullEnd())
            if (Biome* next = ChooseNextBiome(last->biome)) AddBiome(*next);
    }
    // The edge only moves forward: while the view stands still or goes back, all blends keep their
    // values and no stretch is decorated twice.
    if (r <= lastGenerationX) return;
    const float g = lastGenerationX;
    lastGenerationX = r;
    for (auto& layer : decoLayers) layer->opacity = 0.0f;
    for (auto& biome : activeBiomes) biome->RecalculateBlend(r);
    for (auto& biome : activeBiomes) biome->RecalculateAtmosphereBlend(p);
    // Decoration may be spawned into a list that a removal changes; walk a copy.
    std::vector<RuntimeDecoLayer*> layers;
    for (auto& layer : decoLayers) layers.push_back(layer.get());
    // The last argument is the newly covered distance: an edge going from 300 to 302.5 passes 2.5.
    for (RuntimeDecoLayer* layer : layers) layer->MoveDistance(transform(), r, r - g);
    if (GroundBlendChanged())
        for (auto& [layer, setting] : groundSettings) UpdateGroundSetting(layer, *setting);
}

bool BiomeController::GroundBlendChanged() {
    // The settings are a function of exactly this list: UpdateGroundSetting reads each present
    // biome's authored layer and its weight, in order.
    std::size_t n = 0;
    // Comparing also records, so a second call with the same blend returns false, and the caller
    // must act on a true result at once. Weights of 0.75 and 0.25 moving to 0.7 and 0.3 count as a
    // change; the same pair again does not.
    bool changed = !groundBlendValid_;
    for (const auto& biome : activeBiomes) {
        if (biome->activeBlend <= 0.0f) continue;
        const std::pair<const Biome*, float> entry(biome->biome, biome->activeBlend);
        if (n < groundBlend_.size()) {
            if (groundBlend_[n] != entry) {
                groundBlend_[n] = entry;
                changed = true;
            }
        } else {
            groundBlend_.push_back(entry);
            changed = true;
        }
        ++n;
    }
    // Fewer biomes than last time: the leftover tail is cut, or it would be compared against later
    // blends.
    if (n != groundBlend_.size()) {
        groundBlend_.resize(n);
        changed = true;
    }
    groundBlendValid_ = true;
    return changed;
}

void BiomeController::UpdateGroundSetting(int layer, GroundGenerationSetting& setting) {
    float total = 0.0f;
    // Only biomes present at the edge; without any the setting is left as it was.
    for (auto& biome : activeBiomes)
        if (biome->activeBlend > 0.0f && biome->biome->GetGroundLayer(layer)) total += biome->activeBlend;
    // Leaving before the reset matters: otherwise the layer would lose its settings and then be
    // divided by zero.
    if (!(total > 0.0f)) return;
    setting.ResetSetting();
    for (auto& biome : activeBiomes) {
        if (biome->activeBlend <= 0.0f) continue;
        if (const BiomeGroundLayer* entry = biome->biome->GetGroundLayer(layer))
            setting.AddSetting(entry->groundSettings, biome->activeBlend);
    }
    // Only biomes with an entry for this layer are in the total. If weights are 0.75 and 0.25 and
    // the second has no entry, dividing by 0.75 gives the first one's settings in full.
    setting.DivideSetting(total);
}

void BiomeController::Recenter(engine::Vector2 move) {
    for (auto& biome : activeBiomes) biome->start += move.x;
    // Moves with the biomes so that the next advance is measured correctly: after a shift of
    // -1000, an edge at 1040 becomes 40. Left behind, it would block generation until the view had
    // caught up.
    lastGenerationX += move.x;
    // The overlays' fades are world positions too: they move with the ground they mark.
    for (engine::Material* material : biomeOverlayMaterials)
        if (material)
            SetOverlay(*material, material->GetFloat("_StartX") + move.x,
                       material->GetFloat("_EndX") + move.x);
}

const RuntimeBiome* BiomeController::CurrentBiome() const {
    const RuntimeBiome* best = nullptr;
    // On a tie the leftmost biome wins, even if all weights are 0. The result must not be kept, as
    // the biome is destroyed once it falls behind the view.
    for (const auto& biome : activeBiomes)
        if (!best || biome->atmosphereBlend > best->atmosphereBlend) best = biome.get();
    return best;
}
