#pragma once

#include <bit>
#include <span>
#include <string_view>
#include <vector>

#include "core/console/streams.h"
#include "core/text/string.h"

// A table of fixed size that finds objects by their Name(), case-sensitively. It borrows the objects, and an object
// must keep its name while it is in the table.
template <class T>
class PDictionary {
public:
    // The size is the largest power of two not above the one asked for.
    explicit PDictionary(unsigned size) : slots_(std::bit_floor(size)) {}

    // All the slots in order; the empty ones are null.
    std::span<T* const> Slots() const { return slots_; }

    // Says why on the error stream when it fails.
    bool Add(T& object) {
        if (object.Name().IsEmpty()) {
            ConsoleErr << "Cant add unamed object in this dictionary\n";
            return false;
        }
        const std::size_t slot = Probe(object.Name(), [](const T* held) { return !held; });
        if (slot == kNoSlot) {
            ConsoleErr << "Dictionary full\n";
            return false;
        }
        slots_[slot] = &object;
        return true;
    }

    void Remove(const T& object) {
        const std::size_t slot = Probe(object.Name(), [&](const T* held) { return held == &object; });
        if (slot != kNoSlot) slots_[slot] = nullptr;
    }

    // Passes over the gaps that removals leave, so a miss costs a full turn.
    T* Find(std::string_view name) const {
        return At(Probe(name, [&](const T* held) { return held && held->Name() == name; }));
    }

    // Stops at the first gap: for tables from which nothing is ever removed.
    T* FindBeforeGap(std::string_view name) const {
        return At(Probe(name, [&](const T* held) { return !held || held->Name() == name; }));
    }

private:
    static constexpr std::size_t kNoSlot = ~std::size_t{0};

    T* At(std::size_t slot) const { return slot == kNoSlot ? nullptr : slots_[slot]; }

    template <class Predicate>
    std::size_t Probe(std::string_view name, Predicate stopsAt) const {
        const std::size_t start = String::Hash(name);
        for (std::size_t step = 0; step < slots_.size(); ++step) {
            const std::size_t slot = (start + step) & (slots_.size() - 1);
            if (stopsAt(slots_[slot])) return slot;
        }
        return kNoSlot;
    }

    std::vector<T*> slots_;
};
