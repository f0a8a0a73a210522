#include "platform/listings.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#endif

namespace dorvinal {
namespace {

DirectoryWatch* currentWatch = nullptr;

std::string inCapitals(std::string_view name) {
  std::string capitals(name);
  for (char& c : capitals) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return capitals;
}

}  // namespace

Listing::Listing(const std::string& directory) {
  const auto closer = [](DIR* stream) { closedir(stream); };
  const std::unique_ptr<DIR, decltype(closer)> stream(opendir(directory.c_str()));
  while (const dirent* entry = stream ? readdir(stream.get()) : nullptr) add(entry->d_name);
}

void Listing::add(std::string_view name) {
  std::string capitals = inCapitals(name);
  const auto [first, end] = spellings_.equal_range(capitals);
  if (std::none_of(first, end, [name](const auto& listed) { return listed.second == name; }))
    spellings_.emplace(std::move(capitals), name);
}

bool Listing::holdsSpellingOf(std::string_view name) const { return spellings_.contains(inCapitals(name)); }

std::vector<std::string> Listing::otherSpellings(std::string_view name) const {
  const auto [first, end] = spellings_.equal_range(inCapitals(name));
  std::vector<std::string> spellings;
  for (auto next = first; next != end; ++next) {
    if (next->second != name) spellings.push_back(next->second);
  }
  std::ranges::sort(spellings);
  return spellings;
}

std::shared_ptr<const Listing> listingOf(const std::string& directory) {
  return currentWatch != nullptr ? currentWatch->listingOf(directory) : std::make_shared<Listing>(directory);
}

std::shared_ptr<const Listing> watchedListingOf(const std::string& directory) {
  return currentWatch != nullptr ? currentWatch->watchedListingOf(directory) : nullptr;
}

DirectoryWatch::DirectoryWatch() : isOutermost_(currentWatch == nullptr) {
  if (isOutermost_) currentWatch = this;
}

DirectoryWatch::~DirectoryWatch() {
  if (!isOutermost_) return;
  currentWatch = nullptr;
  stopWatching();
}

std::shared_ptr<const Listing> DirectoryWatch::listingOf(const std::string& directory) {
  if (auto kept = keptListing(directory)) return kept;
  return std::make_shared<Listing>(directory);
}

std::shared_ptr<const Listing> DirectoryWatch::watchedListingOf(const std::string& directory) {
  return keptListing(directory);
}

#ifdef __linux__

namespace {

/// What another machine writes to a shared directory is not reported.
bool isOnLocalDisk(const std::string& directory) {
  constexpr std::array<decltype(statfs::f_type), 5> localTypes{
      EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC, OVERLAYFS_SUPER_MAGIC};
  struct statfs system{};
  return statfs(directory.c_str(), &system) == 0 && std::ranges::count(localTypes, system.f_type) > 0;
}

/// Closing a channel of reports makes the system wait some milliseconds for any reader of it to finish, so
/// the process keeps one for its life, and a watch that ends only takes its directories off it.
int reportChannel() {
  static const int channel = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  return channel;
}

}  // namespace

/// Null for a directory that cannot be watched.
std::shared_ptr<const Listing> DirectoryWatch::keptListing(const std::string& directory) {
  // The number belongs to the directory, not to its path, which may lead elsewhere by now.
  const int number =
      inotify_add_watch(reportChannel(), directory.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
  if (number < 0) return nullptr;
  watched_.insert(number);
  takeReports();
  const auto [kept, isNew] = kept_.try_emplace(number);
  if (isNew && isOnLocalDisk(directory)) kept->second = std::make_shared<Listing>(directory);
  return kept->second;
}

void DirectoryWatch::takeReports() {
  std::array<char, 4096> buffer;
  inotify_event report;
  // A read that left room for the longest report has taken them all.
  constexpr ssize_t roomy = buffer.size() - sizeof report - NAME_MAX - 1;
  for (ssize_t size = buffer.size(); size > roomy;) {
    size = std::max<ssize_t>(read(reportChannel(), buffer.data(), buffer.size()), 0);
    for (const char* next = buffer.data(); next < buffer.data() + size; next += sizeof report + report.len) {
      std::memcpy(&report, next, sizeof report);
      // A report without a name says that others were lost, or that a directory has gone.
      if (report.len == 0) kept_.clear();
      const auto kept = kept_.find(report.wd);
      if (kept != kept_.end() && kept->second) kept->second->add(next + sizeof report);
    }
  }
}

/// The reports that are still on their way, those of the watches' ending included, go with them.
void DirectoryWatch::stopWatching() {
  for (const int number : watched_) inotify_rm_watch(reportChannel(), number);
  kept_.clear();
  takeReports();
}

#else

std::shared_ptr<const Listing> DirectoryWatch::keptListing(const std::string& /*directory*/) {
  return nullptr;
}

void DirectoryWatch::stopWatching() {}

#endif

}  // namespace dorvinal
