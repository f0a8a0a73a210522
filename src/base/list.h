#pragma once

#include <vector>

#include "base/table.h"

namespace dorvinal {

/// A vector for working data whose access is checked in every build, as that of a `Table` is. It is
/// indexed from 0.
template <class T>
class List : public std::vector<T> {
  using Base = std::vector<T>;

 public:
  using Base::Base;

  int count() const { return static_cast<int>(this->size()); }

  decltype(auto) operator[](std::ptrdiff_t index) { return Base::operator[](checked(index)); }
  decltype(auto) operator[](std::ptrdiff_t index) const { return Base::operator[](checked(index)); }
  decltype(auto) front() { return (*this)[0]; }
  decltype(auto) front() const { return (*this)[0]; }
  decltype(auto) back() { return (*this)[count() - 1]; }
  decltype(auto) back() const { return (*this)[count() - 1]; }

  void pop_back() {
    checked(0);
    Base::pop_back();
  }

  template <class Range>
  void append(const Range& more) {
    this->insert(this->end(), std::begin(more), std::end(more));
  }

 private:
  std::size_t checked(std::ptrdiff_t index) const {
    if (static_cast<std::size_t>(index) >= this->size()) indexOutOfRange(index, 0, count() - 1);
    return static_cast<std::size_t>(index);
  }
};

}  // namespace dorvinal
