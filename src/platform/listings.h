#pragma once

#include <map>
#include <memory>
#include <set>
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
/// are new. Where the system cannot do so, it lists the directory each time. A watch made while another
/// exists leaves the work to that one.
class DirectoryWatch {
 public:
  DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;
  ~DirectoryWatch();

  std::shared_ptr<const Listing> listingOf(const std::string& directory);
  /// Null for a directory that cannot be watched.
  std::shared_ptr<const Listing> watchedListingOf(const std::string& directory);

 private:
  std::shared_ptr<const Listing> keptListing(const std::string& directory);
  void takeReports();
  void stopWatching();

  bool isOutermost_;
  std::set<int> watched_;                         // the numbers of the directories watched
  std::map<int, std::shared_ptr<Listing>> kept_;  // by the number under which the system reports
};

}  // namespace dorvinal
