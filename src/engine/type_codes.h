#pragma once

namespace dorvinal {

/// Blanks both type codes from their first NUL on. Hosts end a short code with one; the batch compares
/// with blanks.
void blankPadTypeCodes();

/// Saves the type codes as they were given and turns each alias into the code of its reader or writer.
/// True when the input is a format that an outside converter has copied for us into one that we read.
bool normaliseTypeCodes();

/// True when the entries are part files already.
bool inputIsPartFile();
/// True when an input type was given and it needs a reader.
bool batchImports();
/// True when an output type was given and it needs a writer.
bool batchExports();

/// What each given type code adds to `CMDL.typeCounter`.
inline constexpr int inputTypeGiven = 1, outputTypeGiven = 2;

}  // namespace dorvinal
