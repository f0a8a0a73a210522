#pragma once

#include <string_view>
#include <utility>

namespace dorvinal {

/// An open file descriptor of the system, closed with the object. Written files need no stream of the C
/// library around it: they keep a buffer of their own.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      number_ = std::exchange(other.number_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  explicit operator bool() const { return number_ >= 0; }
  int get() const { return number_; }

  /// False when the system reports that writing the file did not end well.
  [[nodiscard]] bool close();
  void reset() noexcept;

 private:
  int number_ = -1;
};

/// Writes all the bytes, taking as many turns as the system needs; false on any failure.
[[nodiscard]] bool writeAll(const Descriptor& file, std::string_view bytes);

}  // namespace dorvinal
