#pragma once

#include <string>
#include <string_view>

// The material file lists the gratings of a job for the nesting program, one distinct material per line.

namespace dorvinal {

/// What a grating is taken to be where its description does not say, in inches.
struct StandardGrating {
  static constexpr float barWidth = 0.1875F;
  static constexpr float barHeight = 1.25F;
  static constexpr float barSpacing = 1.1875F;
  static constexpr float crossSize = 0.275F;
  static constexpr float crossSpacing = 4;
};

/// The trade counts the spacing of bearing bars in sixteenths of an inch.
inline constexpr float sixteenthsPerInch = 16;

/// The trade name of a row of `xmlmat`, such as "19W4. 1.25x0.1875 A36 GALV".
std::string gratingDesignation(int row);

/// The name of the material file.
std::string materialFilePath();

// These write the rows of `xmlmat` that repeat no earlier one. When that fails the file stays as it was.

/// Replaces the material file by the materials of a quote.
[[nodiscard]] bool rewriteMaterialFile();
/// Adds the materials of a drawing, but none whose description is `leftOut`, unless that is empty. The lines
/// that the file already has are not compared.
[[nodiscard]] bool extendMaterialFile(std::string_view leftOut);

}  // namespace dorvinal
