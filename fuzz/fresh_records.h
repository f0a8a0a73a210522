#pragma once

namespace dorvinal::fuzz {

/// Gives every record of the library the contents that it had at the first call, so that a case does the
/// same in a fuzzer's long life as alone.
void refreshRecords();

}  // namespace dorvinal::fuzz
