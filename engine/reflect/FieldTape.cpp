/*
 * Records the calls a Reflect makes as a flat list of steps, and replays that list into another
 * object's fields. The recorder lets the inner reader act first, then appends one entry per call;
 * names and strings live in side buffers that entries point into. The player moves a cursor
 * through the entries, checking that each call matches the next step. The first mismatch sets
 * diverged_, which is not cleared again, so later calls set nothing.
 */
#include "engine/reflect/FieldTape.h"

#include "engine/reflect/JsonReflect.h"

#include <algorithm>
#include <cstring>

namespace engine {

using Step = FieldTape::Step;

int TapeObjects::IndexOf(const GameObject& object) const {
    auto it = std::find(objects.begin(), objects.end(), &object);
    return it == objects.end() ? -1 : static_cast<int>(it - objects.begin());
}

// Zeroing size gives steps without a payload a defined union value; callers with one overwrite it.
// The returned reference holds only until the next Add, since the vector may move its entries.
FieldTape::Entry& FieldTape::Add(Step step) {
    Entry& entry = entries_.emplace_back();
    entry.step = step;
    entry.size = 0;
    return entry;
}

// ---- TapeRecorder ---------------------------------------------------------------------

bool TapeRecorder::EnterMember(std::string_view name) {
    const bool found = inner_.EnterMember(name);
    FieldTape::Entry& entry = tape_.Add(found ? Step::member : Step::noMember);
    // The offset is taken before the name is appended. After "speed", the name "mass" gets at 5
    // and size 4. Names the reader did not find are stored too, so playback can repeat the same
    // answer.
    entry.at = static_cast<std::uint32_t>(tape_.names_.size());
    entry.size = name.size();
    tape_.names_ += name;
    return found;
}

void TapeRecorder::LeaveMember() {
    inner_.LeaveMember();
    tape_.Add(Step::leaveMember);
}

void TapeRecorder::BeginStruct() {
    inner_.BeginStruct();
    tape_.Add(Step::beginStruct);
}

void TapeRecorder::EndStruct() {
    inner_.EndStruct();
    tape_.Add(Step::endStruct);
}

std::size_t TapeRecorder::BeginList(std::size_t current) {
    const std::size_t length = inner_.BeginList(current);
    tape_.Add(Step::list).size = length;
    return length;
}

void TapeRecorder::EnterElement(std::size_t index) {
    inner_.EnterElement(index);
    tape_.Add(Step::element).at = static_cast<std::uint32_t>(index);
}

void TapeRecorder::LeaveElement() {
    inner_.LeaveElement();
    tape_.Add(Step::leaveElement);
}

void TapeRecorder::EndList() {
    inner_.EndList();
    tape_.Add(Step::endList);
}

void TapeRecorder::Value(bool& value) {
    // The reader must run first: the entry holds the field as it stands afterwards, whether or not
    // the reader changed it.
    inner_.Value(value);
    tape_.Add(Step::boolean).boolean = value;
}

void TapeRecorder::Value(std::int64_t& value, std::int64_t lowest, std::int64_t highest) {
    inner_.Value(value, lowest, highest);
    tape_.Add(Step::integer).integer = value;
}

void TapeRecorder::Value(double& value, double largest) {
    inner_.Value(value, largest);
    tape_.Add(Step::number).number = value;
}

void TapeRecorder::Value(std::string& value) {
    inner_.Value(value);
    tape_.Add(Step::text).at = static_cast<std::uint32_t>(tape_.texts_.size());
    tape_.texts_.push_back(value);
}

void TapeRecorder::EnumValue(int& value, const std::vector<std::string_view>& names) {
    inner_.EnumValue(value, names);
    tape_.Add(Step::choice).choice = value;
}

void TapeRecorder::ObjectRef(EngineObject*& target, RefPicker pick) {
    inner_.ObjectRef(target, pick);
    // In a usable tape -1 means a null handle. It is stored as the largest 32-bit unsigned value,
    // and the player's cast to int turns it back into -1.
    int index = -1;
    if (target) {
        GameObject* owner = OwnerOf(target);
        index = owner ? objects_.IndexOf(*owner) : -1;
        // A handle to something outside the copy (or to no object at all) cannot be repeated
        // on another copy.
        if (index < 0) tape_.MarkUnusable();
    }
    tape_.Add(Step::object).at = static_cast<std::uint32_t>(index);
}

void TapeRecorder::AssetRef(DataAsset*& asset, const std::type_info& type) {
    inner_.AssetRef(asset, type);
    // The pointer itself can be recorded because assets are shared for the whole run, so it suits
    // later copies too.
    tape_.Add(Step::asset).asset = asset;
}

// ---- TapePlayer -----------------------------------------------------------------------

bool TapePlayer::EnterMember(std::string_view name) {
    if (diverged_ || next_ >= tape_.entries_.size()) {
        diverged_ = true;
        return false;
    }
    const FieldTape::Entry& entry = tape_.entries_[next_];
    // Two step kinds are acceptable here, so Next cannot be used. Lengths are compared first,
    // which keeps memcmp within the recorded name.
    if ((entry.step != Step::member && entry.step != Step::noMember) || entry.size != name.size() ||
        std::memcmp(tape_.names_.data() + entry.at, name.data(), name.size()) != 0) {
        diverged_ = true;
        return false;
    }
    ++next_;
    return entry.step == Step::member;
}

std::size_t TapePlayer::BeginList(std::size_t) {
    // The caller's current length is ignored; the recorded one decides how many elements follow.
    const FieldTape::Entry* entry = Next(Step::list);
    return entry ? static_cast<std::size_t>(entry->size) : kKeepList;
}

void TapePlayer::EnterElement(std::size_t index) {
    const FieldTape::Entry* entry = Next(Step::element);
    if (entry && entry->at != index) diverged_ = true;
}

void TapePlayer::Value(bool& value) {
    if (const FieldTape::Entry* entry = Next(Step::boolean)) value = entry->boolean;
}

void TapePlayer::Value(std::int64_t& value, std::int64_t, std::int64_t) {
    // The bounds are not applied again, because the recorded value is what the reader left after
    // being given them.
    if (const FieldTape::Entry* entry = Next(Step::integer)) value = entry->integer;
}

void TapePlayer::Value(double& value, double) {
    if (const FieldTape::Entry* entry = Next(Step::number)) value = entry->number;
}

void TapePlayer::Value(std::string& value) {
    if (const FieldTape::Entry* entry = Next(Step::text)) value = tape_.texts_[entry->at];
}

void TapePlayer::EnumValue(int& value, const std::vector<std::string_view>&) {
    if (const FieldTape::Entry* entry = Next(Step::choice)) value = entry->choice;
}

void TapePlayer::ObjectRef(EngineObject*& target, RefPicker pick) {
    const FieldTape::Entry* entry = Next(Step::object);
    if (!entry) return;
    const int index = static_cast<int>(entry->at);
    // Objects are matched by number, not address: 2 means the third object of the copy being
    // filled. Both copies must therefore list their objects in the same order.
    GameObject* object = index < 0 ? nullptr : objects_.At(index);
    // This copy has fewer objects than the recorded one, so the target is left untouched and
    // playback stops.
    if (index >= 0 && !object) {
        diverged_ = true;
        return;
    }
    target = object ? pick(*object) : nullptr;
}

void TapePlayer::AssetRef(DataAsset*& asset, const std::type_info&) {
    if (const FieldTape::Entry* entry = Next(Step::asset)) asset = entry->asset;
}

}  // namespace engine
