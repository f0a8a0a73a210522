#pragma once

namespace dorvinal {

/// A function whose true type its user knows.
using AnyFunction = void (*)();

/// The function of this name that the host's executable exports, or null. Only Windows needs to ask:
/// elsewhere the loader has put the host's definition in the place of ours, and the answer is null.
AnyFunction findHostFunction(const char* name);

/// The host's definition of a function when it has one, else the library's own.
template <class Function>
Function* hostFunction(const char* name, Function* own) {
  const AnyFunction found = findHostFunction(name);
  return found != nullptr ? reinterpret_cast<Function*>(found) : own;
}

}  // namespace dorvinal
