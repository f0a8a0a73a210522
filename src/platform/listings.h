#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dorvinal {

/// The names in a directory, and perhaps some that have since gone.
class Listing {
 public:
  /// Empty when the directory cannot be read.
  explicit Listing(const std::string& directory);

  void add(std::string_view name);
  std::size_t size() const { return spellings_.size(); }
  /// True when some name differs from this one at most in the case of ASCII letters.
  bool holdsSpellingOf(std::string_view name) const;
  /// The names that differ from this one only in the case of ASCII letters, in byte order.
  std::vector<std::string> otherSpellings(std::string_view name) const;

 private:
  std::unordered_multimap<std::string, std::string> spellings_;  // by the name in capitals
};

/// The listing of a directory as it is now.
std::shared_ptr<const Listing> listingOf(const std::string& directory);
/// The same, but only where a watch keeps it current: then a name that it lacks is not there, and no
/// lookup need ask the system. Null otherwise.
std::shared_ptr<const Listing> watchedListingOf(const std::string& directory);

/// Every entry of a batch looks for files that are not there, in a directory that grows with each entry.
/// While a watch exists, `listingOf` therefore keeps its listings and has the system report the names that
/// are new. Where the system cannot do so, it lists the directory each time.
class DirectoryWatch {
 public:
  DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;
  ~DirectoryWatch();

  std::shared_ptr<const Listing> listingOf(const std::string& directory);
  /// Null until listing has cost as much as watching.
  std::shared_ptr<const Listing> watchedListingOf(const std::string& directory);

 private:
  bool isWorthWatching() const;
  std::shared_ptr<const Listing> keptListing(const std::string& directory);
  void takeReports();

  DirectoryWatch* outer_;
  std::size_t namesListed_ = 0;
  int reports_ = -1;                              // the descriptor from which they are read
  std::map<int, std::shared_ptr<Listing>> kept_;  // by the number under which the system reports
};

}  // namespace dorvinal
