#pragma once

// The library's only calls of the hooks. Each reaches the host's own definition when it has one.

namespace dorvinal {

/// The points of a batch that `MyDVEvt` hears of.
enum class Progress : char {
  RunStarted = 1,
  BannerWritten = 2,
  EntryTaken = 3,
  PartFileNamed = 5,
  ExportAhead = 7,
  EntryEnded = 9,
  RunEnded = 11,
};

/// Calls `OnDVMsg`.
void notifyMessage();
/// Calls `MyDVEvt`.
void notifyProgress(Progress point);
/// Calls `SetTitle`.
void notifyTitle();

}  // namespace dorvinal
