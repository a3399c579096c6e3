#pragma once

#include <optional>
#include <string>
#include <utility>

namespace sorvel {

// A value read or computed from the user's input, or the message that says what is wrong
// with that input and where.
template <class T>
class Checked {
  public:
    Checked(T value) : value_(std::move(value)) {}
    static Checked failure(std::string message) {
        Checked result;
        result.message_ = std::move(message);
        return result;
    }

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    const std::string& message() const { return message_; }

  private:
    Checked() = default;
    std::optional<T> value_;
    std::string message_;
};

}  // namespace sorvel
