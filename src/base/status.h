#pragma once

namespace dorvinal {

/// How a step of the batch ended. The host gets the number as the error code of the run.
enum class [[nodiscard]] Status {
  Ok = 0,
  BadInput = 1,       ///< A reader could not open its file, or the file ended early.
  Failed = -1,        ///< Any other failure.
  Inaccessible = -2,  ///< A file could not be opened for deletion, or not be deleted.
};

}  // namespace dorvinal
