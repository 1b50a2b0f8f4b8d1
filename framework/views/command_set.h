// A set of command codes 0-255. Codes above 255 are never members and always count as enabled.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

// A set of 256 bits in eight 32-bit words. Code c is bit c & 31 of word c >> 5, so 70 is bit 6 of
// word 2.
class TCommandSet {
  public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<uint16_t> commands) {
        for (uint16_t c : commands) Enable(c);
    }

    // Codes of 256 and up answer false here, and both forms of Enable and Disable ignore them.
    bool Has(uint16_t command) const {
        return command < 256 && (bits_[command >> 5] & (1u << (command & 31))) != 0;
    }
    void Enable(uint16_t command) {
        if (command < 256) bits_[command >> 5] |= 1u << (command & 31);
    }
    void Disable(uint16_t command) {
        if (command < 256) bits_[command >> 5] &= ~(1u << (command & 31));
    }
    // Union and difference work word by word over all eight words.
    void Enable(const TCommandSet& s) {
        for (size_t i = 0; i < bits_.size(); ++i) bits_[i] |= s.bits_[i];
    }
    void Disable(const TCommandSet& s) {
        for (size_t i = 0; i < bits_.size(); ++i) bits_[i] &= ~s.bits_[i];
    }
    // Every code 0-255.
    static TCommandSet All() {
        TCommandSet s;
        s.bits_.fill(~0u);
        return s;
    }
    // True when no code from 0 to 255 is a member.
    bool IsEmpty() const {
        for (uint32_t b : bits_) {
            if (b) return false;
        }
        return true;
    }

    TCommandSet& operator+=(uint16_t command) {
        Enable(command);
        return *this;
    }
    TCommandSet& operator-=(uint16_t command) {
        Disable(command);
        return *this;
    }
    TCommandSet& operator+=(const TCommandSet& s) {
        Enable(s);
        return *this;
    }
    TCommandSet& operator-=(const TCommandSet& s) {
        Disable(s);
        return *this;
    }
    // The defaulted equality compares the words, so two sets are equal when they hold the same
    // codes.
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

  private:
    // Zero-initialised, so a default-constructed set is empty.
    std::array<uint32_t, 8> bits_{};
};
