#pragma once
// A component's fields as reading them once decided, kept to set the same values on later
// copies without walking JSON again.
//
// A TapeRecorder sits between a component's Reflect and the JsonReader that reads it, and
// notes every call with the value the reader left behind. A TapePlayer answers the same calls
// from the tape. A fresh component of one type makes the same calls in the same order, so
// every field ends as the reader would have left it; should a Reflect ever ask for something
// else, the player notices, stops setting anything and says so (`diverged()`), and the caller
// reads that component from its JSON instead.

#include "engine/reflect/Reflector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Numbers the objects a tape's handles may point at: the objects of one copy, in the order
/// they were created.
class TapeObjects {
public:
    std::vector<GameObject*> objects;

    /// The object's number, or -1 when it is not one of them.
    int IndexOf(const GameObject& object) const;
    /// The object with that number (nullptr when there is none).
    GameObject* At(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < objects.size()
                   ? objects[static_cast<std::size_t>(index)]
                   : nullptr;
    }
};

class FieldTape {
public:
    enum class Step : std::uint8_t {
        member,
        noMember,
        leaveMember,
        beginStruct,
        endStruct,
        list,
        element,
        leaveElement,
        endList,
        boolean,
        integer,
        number,
        text,
        choice,
        object,
        asset,
    };
    struct Entry {
        Step step;
        /// member/noMember: where the name starts in names_; element: the index; text: which
        /// string; object: the object's number (-1 for none).
        std::uint32_t at = 0;
        union {
            std::uint64_t size;  // member/noMember: the name's length; list: the length read
            bool boolean;
            std::int64_t integer;
            double number;
            int choice;
            DataAsset* asset;
        };
    };

    /// False once something was read that a tape cannot repeat (a handle to an object outside
    /// the copy).
    bool usable() const { return usable_; }
    void MarkUnusable() { usable_ = false; }

    /// The component's "enabled" as authored, when it is.
    std::optional<bool> enabled;

private:
    friend class TapeRecorder;
    friend class TapePlayer;
    Entry& Add(Step step);

    std::vector<Entry> entries_;
    std::string names_;
    std::vector<std::string> texts_;
    bool usable_ = true;
};

/// Forwards every call to `inner` (a reader) and notes what it decided into `tape`.
class TapeRecorder final : public Reflector {
public:
    TapeRecorder(Reflector& inner, FieldTape& tape, const TapeObjects& objects)
        : inner_(inner), tape_(tape), objects_(objects) {}

    bool isReading() const override { return true; }
    bool EnterMember(std::string_view name) override;
    void LeaveMember() override;
    void BeginStruct() override;
    void EndStruct() override;
    std::size_t BeginList(std::size_t current) override;
    void EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndList() override;
    void Value(bool& value) override;
    void Value(std::int64_t& value, std::int64_t lowest, std::int64_t highest) override;
    void Value(double& value, double largest) override;
    void Value(std::string& value) override;
    void EnumValue(int& value, const std::vector<std::string_view>& names) override;
    void ObjectRef(EngineObject*& target, RefPicker pick) override;
    void AssetRef(DataAsset*& asset, const std::type_info& type) override;

private:
    Reflector& inner_;
    FieldTape& tape_;
    const TapeObjects& objects_;
};

/// Sets values from a tape; handles are picked on the objects `objects` numbers.
class TapePlayer final : public Reflector {
public:
    TapePlayer(const FieldTape& tape, const TapeObjects& objects) : tape_(tape), objects_(objects) {}

    /// True when the calls were not the recorded ones (or fewer of them): what was set before
    /// that point is the recorded values, nothing after it is set.
    bool diverged() const { return diverged_ || next_ != tape_.entries_.size(); }

    bool isReading() const override { return true; }
    bool EnterMember(std::string_view name) override;
    void LeaveMember() override { Next(FieldTape::Step::leaveMember); }
    void BeginStruct() override { Next(FieldTape::Step::beginStruct); }
    void EndStruct() override { Next(FieldTape::Step::endStruct); }
    std::size_t BeginList(std::size_t current) override;
    void EnterElement(std::size_t index) override;
    void LeaveElement() override { Next(FieldTape::Step::leaveElement); }
    void EndList() override { Next(FieldTape::Step::endList); }
    void Value(bool& value) override;
    void Value(std::int64_t& value, std::int64_t lowest, std::int64_t highest) override;
    void Value(double& value, double largest) override;
    void Value(std::string& value) override;
    void EnumValue(int& value, const std::vector<std::string_view>& names) override;
    void ObjectRef(EngineObject*& target, RefPicker pick) override;
    void AssetRef(DataAsset*& asset, const std::type_info& type) override;

private:
    /// The next entry when it is of `step`, else nullptr (and the player stops).
    const FieldTape::Entry* Next(FieldTape::Step step) {
        if (diverged_ || next_ >= tape_.entries_.size() || tape_.entries_[next_].step != step) {
            diverged_ = true;
            return nullptr;
        }
        return &tape_.entries_[next_++];
    }

    const FieldTape& tape_;
    const TapeObjects& objects_;
    std::size_t next_ = 0;
    bool diverged_ = false;
};

}  // namespace engine
