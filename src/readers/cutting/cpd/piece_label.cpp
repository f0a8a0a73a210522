/*
 * Builds the label of a piece from a text of names and from settings that arrive one at a time.
 * Both fill members that keep their last value, and `compose` joins these with semicolons. The
 * kind of input decides how names are shortened, joined and chosen. A zone enters the name only in
 * `takeNames`, so its setting has to be taken before the names it applies to.
 */
#include "readers/cutting/cpd/piece_label.h"

#include <algorithm>
#include <utility>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "run/input_kind.h"
#include "run/messages.h"

namespace dorvinal {

// Whatever stands before the marker is dropped along with it: "A Ply.3" with the marker "Ply." and
// the replacement "P" gives "P3". A text without the marker comes back unchanged.
std::string repsst(std::string_view text, std::string_view marker, std::string_view replacement) {
  marker = trimmed(marker);
  const std::size_t found = text.find(marker);
  if (found == text.npos) return std::string(text);
  return std::string(trimmed(join(trimmed(replacement), text.substr(found + marker.size()))));
}

}  // namespace dorvinal

namespace dorvinal::cpd {
namespace {

constexpr int fieldWidth = 128;
constexpr int textWidth = 256;

/// Unlike the colours of contours, names ignore a profile that is given with a minus sign.
template <class... Kinds>
bool siteIs(Kinds... kinds) {
  return CMDL.inputKind > 0 && inputKindIs(kinds...);
}

bool isZonedSite() { return siteIs(53); }
bool namesByCutPieceAlone() { return siteIs(2) || CMDL.perUserFiles == 2; }
// This asks `inputKindIs` directly, so the sign test of `siteIs` does not apply to materials.
bool keepsWholeMaterial() { return inputKindIs(16); }
char nameSeparator() { return siteIs(44, 54) ? '-' : '_'; }

// An empty text becomes one blank, so that the field is not empty in the label.
std::string field(std::string_view text) { return text.empty() ? " " : std::string(cut(text, fieldWidth)); }
std::string field(const Token& token) { return padded(token, std::min(token.length, fieldWidth)); }

}  // namespace

bool isPlySite() { return siteIs(53, 56, 59); }

bool isShortNameSite() { return siteIs(24, 39); }

// The value ends at a second equals sign: "A=B=C" gives "B".
Setting::Setting(std::string_view whole) : text(whole), value(cut(strtok(whole, '=', 2), textWidth)) {}

void PieceLabel::takeNames(std::string_view text) {
  constexpr int fieldsWithCutPiece = 4;

  const Fields fields(text, ';');
  const int count = numtok(text, ';');
  assembly_ = field(fields[1]);
  std::string ply = field(fields[2]);
  std::string cutPiece = field(fields[3]);
  if (isPlySite()) {
    ply = repsst(ply, "Ply.", "P");
    cutPiece = repsst(cutPiece, "Cut Piece.", "C");
  }

  name_ = zone_.empty() ? ply : join(zone_, nameSeparator(), ply);
  if (count >= fieldsWithCutPiece) {
    // A cut piece that begins with the ply's name replaces the joined name, zone included: "P3"
    // and "P3-A" give "P3-A", not "P3_P3-A". A last field that starts with "EXTRA-" prevents this,
    // unless the site names by cut piece alone.
    const bool repeatsPly = equalPadded(cut(cutPiece, static_cast<int>(ply.size())), ply);
    const bool alone = namesByCutPieceAlone() || (repeatsPly && !fields[count].text.starts_with("EXTRA-"));
    name_ = alone ? cutPiece : join(name_, nameSeparator(), cutPiece);
  }
  name_ = field(name_);
}

void PieceLabel::take(const Setting& setting) {
  // Only the first setting gives the heading, up to its first comma or whole if it has none. Later
  // settings leave it as it is.
  if (!std::exchange(headed_, true)) heading_ = field(setting.text.substr(0, setting.text.find(',')));

  if (setting.is("MATERIAL")) {
    const std::string words = repchr(setting.value, ',', ' ');
    material_ = field(keepsWholeMaterial() ? std::string_view(words) : strtok(words, ' ', 1).text);
  } else if (setting.is("DIRECTION")) {
    direction_ = intstr(inttok(setting.value, ' ', 1));
  } else if (setting.is("NESTPART")) {
    // A new part starts from the default, so it does not inherit the rotation of the part before.
    // A NESTROTATION has to follow to change it.
    rotation_ = defaultRotation;
  } else if (setting.is("NESTROTATION")) {
    rotation_ = field(strtok(setting.value, ' ', 1));
    if (setting.text.ends_with("REQUIRED")) warn(join(name_, " set nesting orientation to:", rotation_));
  } else if (isZonedSite() && (setting.is("NESTSUBA") || setting.is("PLIESGROUP") || setting.is("LAYUP"))) {
    // Commas become blanks so that `takeZone` can find the zone's number as a separate word.
    takeZone(repchr(setting.value, ',', ' '));
  }
}

void PieceLabel::takeZone(std::string_view value) {
  const std::size_t found = value.find("ZONE");
  // "TOP ZONE 3" gives "Z3". A value without "ZONE" clears the earlier zone, so later names go
  // without one.
  zone_ = found == value.npos ? "" : join('Z', field(strtok(value.substr(found), ' ', 2)));
}

std::string PieceLabel::compose() {
  // Keeps what follows the last hyphen: "A-B-7" becomes "7". Without a hyphen `rfind` gives
  // `npos`, which plus 1 wraps to 0, and nothing is erased.
  if (isShortNameSite()) name_.erase(0, name_.rfind('-') + 1);
  const std::string text =
      join(heading_, ';', assembly_, ';', name_, ';', material_, ';', direction_, ';', rotation_);
  return std::string(cut(text, textWidth));
}

}  // namespace dorvinal::cpd
