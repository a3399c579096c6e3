#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/number_text.h"

namespace documents::xlsx {

// The XML of a sheet as it is produced, a piece at a time. A row of a large sheet is a few
// hundred bytes of small appends; they are copied into room made ahead, without a check of
// the string's size for every one of them.
class XmlBuffer {
  public:
    // Room for at least this much more is made before each row.
    static constexpr std::size_t Room = 4096;

    // For pieces of about `pieceSize` bytes, handed over once they reach it.
    explicit XmlBuffer(std::size_t pieceSize) : pieceRoom_(pieceSize + Room) {
        bytes_.resize(pieceRoom_);
    }

    std::size_t size() const { return used_; }

    // Makes room for `more` bytes.
    void reserve(std::size_t more) {
        if (used_ + more > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + more));
    }

    // Unchecked appends: the caller made the room (a row's markup and numbers fit in Room).
    void put(std::string_view text) {
        std::memcpy(bytes_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void put(char c) { bytes_[used_++] = c; }
    void putUnsigned(std::uint64_t value) {
        used_ = static_cast<std::size_t>(
            std::to_chars(bytes_.data() + used_, bytes_.data() + used_ + 24, value).ptr -
            bytes_.data());
    }
    // The shortest text that reads back as exactly `value`, with a decimal point whatever the
    // locale.
    void putDouble(double value) {
        used_ = static_cast<std::size_t>(
            std::to_chars(bytes_.data() + used_, bytes_.data() + used_ + 32, value).ptr -
            bytes_.data());
    }
    // `value` rounded to six decimals, as the report prints it, without the zeros at its end:
    // "1150", "2472.536862". Needs room for common::FixedSixRoom characters.
    void putSixDecimals(double value) {
        char* start = bytes_.data() + used_;
        char* end = start + common::writeFixedSix(start, value);
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
        if (end - start == 2 && start[0] == '-' && start[1] == '0') {
            *start = '0';  // a negative number rounded to 0 is 0
            end = start + 1;
        }
        used_ = static_cast<std::size_t>(end - bytes_.data());
    }

    // Appends with room made first, for texts of any length.
    void append(std::string_view text) {
        reserve(text.size());
        put(text);
    }

    // The bytes so far, for the caller to move away; restart() then begins anew.
    std::string& bytes() {
        bytes_.resize(used_);
        return bytes_;
    }
    void restart() {
        bytes_.resize(std::max(bytes_.capacity(), pieceRoom_));
        used_ = 0;
    }

  private:
    std::size_t pieceRoom_;
    std::string bytes_;
    std::size_t used_ = 0;
};

}  // namespace documents::xlsx
