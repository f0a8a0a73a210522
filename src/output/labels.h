#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "output/drawing.h"
#include "partmodel/part_model.h"

namespace dorvinal::output {

/// The first `length` characters of words that hold four each, as far as the words reach.
std::string upknam(std::span<const std::int32_t> words, int length);

/// In extension-data mode, writes the names that a part carries as tiny texts at its centre, where a program
/// that reads the drawing can find them.
void writeLabels(Drawing& drawing, const PartModel& part);

}  // namespace dorvinal::output
