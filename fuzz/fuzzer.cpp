// What libFuzzer calls. "--target=NAME" chooses the target; without it, the names are listed.

#include <cstdint>
#include <iostream>
#include <optional>

#include "base/text.h"
#include "harness.h"
#include "mutator.h"

namespace dorvinal::fuzz {
namespace {

// It is empty until LLVMFuzzerInitialize has found the target. The mutating functions use it
// unchecked, which holds because that function exits when no target was chosen.
std::optional<Mutator> mutator;

Case caseOf(const std::uint8_t* data, std::size_t size) {
  return Case::parse({reinterpret_cast<const char*>(data), size});
}

/// Nothing when the case has outgrown its room.
std::size_t store(const Case& input, std::uint8_t* data, std::size_t room) {
  const std::string text = input.text();
  // A text that is too long is dropped whole rather than cut.
  if (text.size() > room) return 0;
  std::ranges::copy(text, data);
  return text.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(const int* count, char*** arguments) {
  for (const Target& target : targets()) {
    for (const char* argument : std::span(*arguments, *count)) {
      if (argument == join("--target=", target.name)) mutator.emplace(target);
    }
  }
  if (mutator) return 0;
  for (const Target& target : targets()) std::cout << target.name << '\n';
  // Without arguments the list was what the caller wanted, so that is a success; with arguments
  // but no known target it is a failure.
  std::exit(*count > 1 ? EXIT_FAILURE : EXIT_SUCCESS);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The batch's status is ignored, since refusing a bad input is a normal result; a finding shows
  // itself by aborting.
  run(caseOf(data, size));
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t room,
                                               unsigned seed) {
  // The case owns copies of its strings, so store may write over the same buffer afterwards.
  Case input = caseOf(data, size);
  mutator->mutate(input, seed);
  return store(input, data, room);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data, std::size_t size,
                                                 const std::uint8_t* other, std::size_t otherSize,
                                                 std::uint8_t* result, std::size_t room, unsigned seed) {
  Case input = caseOf(data, size);
  mutator->cross(input, caseOf(other, otherSize), seed);
  return store(input, result, room);
}

}  // namespace dorvinal::fuzz
