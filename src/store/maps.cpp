#include "store/maps.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "base/numbers.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "platform/files.h"
#include "platform/input_file.h"
#include "run/environment.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {

Maps commap;

namespace {

constexpr int lineWidth = 256;
constexpr int pathWidth = 256;
constexpr int keyWidth = 512;

/// One of the three maps of `commap`, with the lookups made since its rows last changed.
class MapTable {
 public:
  MapTable(std::string_view fileName, Table<std::int32_t, Maps::capacity>& names,
           Table<std::int16_t, Maps::capacity>& values, std::int32_t& count)
      : fileName_(fileName), names_(names), values_(values), count_(count) {}

  bool empty() const { return count_ == 0; }

  void clear() {
    count_ = 0;
    rowOfKey_.clear();
    addedValues_.clear();
    fullReported_ = false;
  }

  /// False when the file is there but cannot be opened.
  bool read(std::string_view directory, FileFinder& finder) {
    const std::string path(cut(join(directory, '/', fileName_, CMDL.mapExtension.trimmed()), pathWidth));
    if (!finder.find(path)) return true;
    std::optional<InputFile> file = InputFile::open(path);
    if (!file) {
      warn(join("WARNING:CANNOT OPEN FILE:", path));
      return false;
    }
    while (const auto line = file->readLine()) {
      if (count_ >= Maps::capacity) {
        warn("REDMAP: MAP LIMITS HAVE BEEN EXCEEDED");
        break;
      }
      const Fields fields(cut(*line, lineWidth));
      append(fields[1], fields[2].text == "*" ? Maps::ownNumber : fields.integer(2));
    }
    return true;
  }

  std::optional<int> valueOf(std::string_view key) {
    if (empty()) return std::nullopt;
    const auto [known, isNew] = rowOfKey_.try_emplace(std::string(key));
    if (isNew) known->second = search(key);
    const int row = known->second;
    if (row == 0 || values_[row] <= Maps::ownNumber) return std::nullopt;
    return values_[row];
  }

  /// The number that a name without one was given, or now gets. Its row keeps the name as it was written,
  /// so a search by the key need not find it.
  int valueOfNewName(const std::string& key, std::string_view name) {
    if (const auto added = addedValues_.find(key); added != addedValues_.end()) return added->second;
    if (count_ >= Maps::capacity) {
      if (!std::exchange(fullReported_, true)) warn("MAPVAL: MAP LIMITS HAVE BEEN EXCEEDED");
      return 0;
    }
    const int value = -(count_ + 1);
    append(name, value);
    return addedValues_[key] = value;
  }

  std::optional<std::string_view> nameOf(int value) const {
    for (int row = 1; row <= count_; ++row) {
      if (values_[row] == value) return ps2str(names_[row]);
    }
    return std::nullopt;
  }

 private:
  void append(std::string_view name, int value) {
    ++count_;
    names_[count_] = str2ps(name);
    values_[count_] = toShort(value);
    rowOfKey_.clear();
  }

  /// An exact name goes before any pattern; 0 for no row.
  int search(std::string_view key) const {
    for (int row = 1; row <= count_; ++row) {
      if (equalPadded(ps2str(names_[row]), key)) return row;
    }
    for (int row = 1; row <= count_; ++row) {
      if (wmatch(ps2str(names_[row]), key)) return row;
    }
    return 0;
  }

  std::string_view fileName_;
  Table<std::int32_t, Maps::capacity>& names_;
  Table<std::int16_t, Maps::capacity>& values_;
  std::int32_t& count_;
  std::unordered_map<std::string, int> rowOfKey_, addedValues_;
  bool fullReported_ = false;
};

/// In the order of `Map`.
std::array<MapTable, 3> tables{{{"LAYER.", commap.layerNames, commap.layerValues, commap.layerCount},
                                {"STYLE.", commap.styleNames, commap.styleValues, commap.styleCount},
                                {"COLOR.", commap.colourNames, commap.colourValues, commap.colourCount}}};

MapTable& tableOf(Map map) { return tables.at(static_cast<std::size_t>(map)); }

std::string keyOf(std::string_view name) { return allspc(cut(trimmed(name), keyWidth)); }

/// The number that a key spells, as `inttok` reads it. Nearly every key is a plain integer, which is its
/// own token as long as it fits the columns that a token's integer is read from.
int spelledNumber(std::string_view key) {
  constexpr std::size_t integerColumns = 20;
  const std::optional<int> plain = key.size() <= integerColumns ? parseInt(key) : std::nullopt;
  return plain ? *plain : inttok(key, ',', 1);
}

}  // namespace

void clearMaps() {
  for (MapTable& table : tables) table.clear();
}

void redmap() {
  clearMaps();
  if (CMDL.mapExtension == ".") return;
  const std::string directory = getftd();
  FileFinder finder(FileFinder::Expecting::Missing);
  for (MapTable& table : tables) {
    if (!table.read(directory, finder)) return;
  }
}

int mapval(std::string_view name, Map map) {
  // A name of letters and digits alone, as nearly every one is, is its own key and is not copied.
  const std::string_view plainName = cut(trimmed(name), keyWidth);
  const bool isOwnKey = std::ranges::all_of(
      plainName, [](char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
  const std::string copiedKey = isOwnKey ? std::string() : keyOf(name);
  const std::string_view key = isOwnKey ? plainName : copiedKey;

  MapTable& table = tableOf(map);
  if (const auto mapped = table.valueOf(key)) return *mapped;
  const int spelled = spelledNumber(key);
  const bool namesGetNumbers = CMDL.layerMode != 0 && CMDL.threeDMode != 0;
  return namesGetNumbers && spelled == 0 && key != "0" ? table.valueOfNewName(std::string(key), name)
                                                       : spelled;
}

int mapval(int number, Map map) {
  MapTable& table = tableOf(map);
  return table.empty() ? number : table.valueOf(intstr(number)).value_or(number);
}

std::optional<int> mappedValue(std::string_view name, Map map) { return tableOf(map).valueOf(keyOf(name)); }

std::string valmap(int value, Map map) {
  const MapTable& table = tableOf(map);
  if (const auto name = table.nameOf(value)) return std::string(*name);
  if (value == shapeLayer) return "SHAPE";
  if (value == quantityLayer) return "Q1";
  if (const auto name = table.nameOf(Maps::ownNumber)) return std::string(*name);
  return intstr(value);
}

}  // namespace dorvinal
