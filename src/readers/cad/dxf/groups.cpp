#include "readers/cad/dxf/groups.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "store/drawing_tables.h"
#include "store/maps.h"

namespace dorvinal::dxf {
namespace {

constexpr int valueWidth = 512;

/// The group codes that mean something to us.
struct Code {
  static constexpr int entity = 0, text = 1, name = 2, lineType = 6, textStyle = 7, layer = 8;
  static constexpr int x1 = 10, y1 = 20, z1 = 30, x2 = 11, y2 = 21, z2 = 31, x3 = 12, y3 = 22;
  static constexpr int elevation = 38, size = 40, value41 = 41, value42 = 42, value43 = 43;
  static constexpr int angle1 = 50, angle2 = 51, colour = 62, flags = 70, value71 = 71, value72 = 72;
  static constexpr int vertexCount = 90, extrusionZ = 230, extendedValue = 1000, application = 1001;
};

// Most of an import's time goes into these lines, and nearly all of them hold a plain number and nothing
// else. Only the others take the long way through the tokeniser.

/// A group code as nearly every file writes it: right-aligned in three columns.
inline std::optional<int> threeColumnCode(std::string_view line) {
  constexpr std::size_t columns = 3;
  if (line.size() != columns || !isDigit(line[2])) return std::nullopt;
  const char hundreds = line[0], tens = line[1];
  const bool aligned =
      tens == ' ' ? hundreds == ' ' : isDigit(tens) && (hundreds == ' ' || isDigit(hundreds));
  if (!aligned) return std::nullopt;
  const auto digitOf = [](char c) { return c == ' ' ? 0 : c - '0'; };
  return digitOf(hundreds) * 100 + digitOf(tens) * 10 + (line[2] - '0');
}

inline int integerOf(std::string_view line) {
  constexpr std::size_t mostPlainColumns = 9;
  if (const auto code = threeColumnCode(line)) return *code;
  std::size_t next = 0;
  if (line.size() <= mostPlainColumns) {
    int value = 0;
    while (next < line.size() && line[next] == ' ') ++next;
    for (; next < line.size() && isDigit(line[next]); ++next) value = value * 10 + (line[next] - '0');
    if (next == line.size()) return value;
  }
  return inttok(line, ',', 1);
}

/// The powers of ten that a float holds exactly.
constexpr std::array<float, 11> exactPowersOfTen{1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F,
                                                 1e6F, 1e7F, 1e8F, 1e9F, 1e10F};

/// Appends the digits at the start of the text to a mantissa, and counts them.
std::size_t appendDigits(std::string_view text, std::uint64_t& mantissa) {
  std::size_t count = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) break;
    mantissa = mantissa * 10 + digit;
    ++count;
  }
  return count;
}

inline float realOf(std::string_view line) {
  if (const auto value = shortDecimal(line)) return *value;
  float value = 0;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
  // Without a point it is read as an integer, which has its own limits and no infinity.
  const bool plain = error == std::errc{} && stop == end && contains(line, '.');
  return plain ? value : reltok(line, ',', 1);
}

/// A polyline repeats its widths for every vertex.
void takeWidth(float& field, float value) {
  field = polycm.widthMaximum != 0 ? std::max(field, value) : value;
}

/// The first comma-separated token of a line, as `strtok` gives it. The lines that are read for a word
/// nearly all hold a plain one, perhaps behind blanks, which is its own token.
std::string_view firstWord(std::string_view line) {
  const std::string_view word = line.substr(std::min(line.find_first_not_of(' '), line.size()));
  const bool plain = !word.empty() && !isPadding(word.front()) && word.front() != '"' &&
                     !isPadding(word.back()) && !contains(word, ',');
  return plain ? word : strtok(line, ',', 1).text;
}

}  // namespace

// A float divides exactly held numbers with correct rounding, so a mantissa of at most 24 bits over a
// power of ten up to 10^10 gives the value that `from_chars` finds.
std::optional<float> shortDecimal(std::string_view value) {
  constexpr std::uint64_t exactMantissa = std::uint64_t{1} << 24;
  constexpr std::size_t longest = 20;  // 19 digits and the point cannot overflow the mantissa

  const bool negative = value.starts_with('-');
  if (negative) value.remove_prefix(1);
  if (value.size() > longest) return std::nullopt;
  std::uint64_t mantissa = 0;
  std::string_view fraction = value.substr(appendDigits(value, mantissa));
  if (!fraction.starts_with('.') || value.size() == 1) return std::nullopt;
  fraction.remove_prefix(1);
  // Trailing zeros change nothing. Values are mostly written with six decimals, so four go at once.
  while (fraction.ends_with("0000")) fraction.remove_suffix(4);
  while (fraction.ends_with('0')) fraction.remove_suffix(1);
  const bool exact = appendDigits(fraction, mantissa) == fraction.size() && mantissa <= exactMantissa &&
                     fraction.size() < exactPowersOfTen.size();
  if (!exact) return std::nullopt;
  const float quotient = static_cast<float>(mantissa) / exactPowersOfTen[fraction.size()];
  return negative ? -quotient : quotient;
}

std::optional<std::string_view> GroupReader::nextWord() {
  if (!lines_.next()) return std::nullopt;
  return firstWord(lines_.line());
}

std::optional<std::string_view> GroupReader::skipTo(std::initializer_list<std::string_view> words) {
  auto word = nextWord();
  while (word && !isAnyOf(*word, words)) word = nextWord();
  return word;
}

bool GroupReader::redinf(Groups& entity) {
  beginEntity(entity);
  while (const auto codeLine = lines_.next()) {
    const int code = integerOf(cut(*codeLine, valueWidth));
    if (code == Code::entity) {
      inheritFromLayer(entity.attributes);
      return true;
    }
    const auto value = lines_.next();
    if (!value) break;
    take(code, cut(*value, valueWidth), entity);
  }
  return false;
}

void GroupReader::beginEntity(Groups& entity) {
  entity = {};
  if (polycm.widthMaximum != 0) entity.value41 = 0;
  layrs.currentLayer = layrs.currentName = "";
  polycm.count = polycm.expectedCount = 0;
  polycm.elevation = 0;
  extendedData_.clear();
  seen_ = {};
}

[[gnu::always_inline]] inline void GroupReader::take(int code, std::string_view value, Groups& entity) {
  switch (code) {
    case Code::text: entity.text = value; break;
    case Code::name: layrs.currentName = value; break;
    case Code::textStyle: entity.style = value; break;
    case Code::layer:
      layrs.currentLayer = value;
      entity.attributes.layer = mapval(value, Map::Layer);
      seen_.layer = true;
      break;
    case Code::lineType:
      entity.attributes.style = mapval(value, Map::Style);
      seen_.lineType = true;
      break;
    case Code::colour:
      entity.attributes.colour = mapval(value, Map::Colour);
      seen_.colour = true;
      break;
    case Code::flags: entity.flags = integerOf(value); break;
    case Code::value71: entity.value71 = integerOf(value); break;
    case Code::value72: entity.value72 = integerOf(value); break;
    case Code::vertexCount: polycm.expectedCount = integerOf(value); break;
    case Code::application: extendedData_.beginItem(value); break;
    case Code::extendedValue: extendedData_.addValue(value); break;
    default: takeReal(code, value, entity);
  }
}

[[gnu::always_inline]] inline void GroupReader::takeReal(int code, std::string_view value, Groups& entity) {
  switch (code) {
    case Code::x1:
      entity.first.x = realOf(value);
      beginVertex(entity);
      break;
    case Code::y1:
      entity.first.y = realOf(value);
      if (seen_.storedVertex) polycm.y[polycm.count] = entity.first.y;
      break;
    case Code::value42:
      entity.value42 = realOf(value);
      if (seen_.storedVertex) polycm.bulge[polycm.count] = entity.value42;
      break;
    case Code::x2: entity.second.x = realOf(value); break;
    case Code::y2: entity.second.y = realOf(value); break;
    // A third point shares the heights' fields: no entity that we convert has one.
    case Code::z1:
    case Code::x3: entity.first.z = realOf(value); break;
    case Code::z2:
    case Code::y3: entity.second.z = realOf(value); break;
    case Code::size: takeWidth(entity.size, realOf(value)); break;
    case Code::value41: takeWidth(entity.value41, realOf(value)); break;
    case Code::value43: entity.value43 = realOf(value); break;
    case Code::angle1: entity.angle1 = radians(realOf(value)); break;
    case Code::angle2: entity.angle2 = radians(realOf(value)); break;
    case Code::elevation: polycm.elevation = realOf(value); break;
    case Code::extrusionZ:
      entity.extrusionZ = realOf(value);
      if (std::abs(entity.extrusionZ) < tolern.coincidence) entity.extrusionZ = 1;
      break;
    default: break;
  }
}

void GroupReader::beginVertex(Groups& entity) {
  seen_.storedVertex = false;
  if (polycm.expectedCount <= 0) return;
  if (polycm.count == PolylineBuffer::capacity) {
    entity.tooManyVertices = true;
    return;
  }
  const int vertex = ++polycm.count;
  polycm.x[vertex] = entity.first.x;
  polycm.y[vertex] = polycm.bulge[vertex] = 0;
  seen_.storedVertex = true;
}

void GroupReader::inheritFromLayer(Attributes& attributes) const {
  const int row = seen_.layer && layrs.count > 0 ? layers_.find(layrs.currentLayer) : 0;
  if (row == 0) return;
  if (!seen_.lineType) attributes.style = layrs.linetype[row];
  if (!seen_.colour) attributes.colour = layrs.colour[row];
}

/// The value of the next group, whatever its code.
std::optional<std::string_view> GroupReader::nextValue() {
  if (!lines_.next()) return std::nullopt;
  return nextWord();
}

bool GroupReader::redtab() {
  while (const auto value = nextValue()) {
    if (*value == "ENDSEC") return true;
    if (*value == "TABLE" && !readTable()) break;
  }
  return false;
}

bool GroupReader::readTable() {
  auto value = nextValue();
  if (value == "LAYER") value = readLayers();
  while (value && *value != "ENDTAB") value = nextValue();
  return value.has_value();
}

/// Gives the value that follows the last layer. The table's own header counts as a layer without a name.
std::optional<std::string_view> GroupReader::readLayers() {
  Groups layer;
  while (redinf(layer)) {
    addLayer(layer.attributes);
    if (const auto next = nextWord(); next != "LAYER") return next;
  }
  return std::nullopt;
}

void GroupReader::addLayer(Attributes attributes) {
  if (layrs.count == Layers::capacity) {
    if (!layersOverflowed_) warn("REDTAB: LAYER DATA LIMITS HAVE BEEN EXCEEDED");
    layersOverflowed_ = true;
    return;
  }
  const int row = ++layrs.count;
  layrs.name[row] = layrs.currentName;
  layrs.linetype[row] = attributes.style;
  layrs.colour[row] = attributes.colour;
  layers_.add(layrs.name[row], row);
}

}  // namespace dorvinal::dxf
