#pragma once

#include <string>
#include <string_view>

namespace dorvinal {

/// The text with everything up to and including the first `marker` replaced; unchanged when it has none.
std::string repsst(std::string_view text, std::string_view marker, std::string_view replacement);

}  // namespace dorvinal

namespace dorvinal::cpd {

/// True for the site profiles that shorten "Ply.3" to "P3" and get an arrow with each piece.
bool isPlySite();
/// True for the site profiles that keep only the end of a piece's name.
bool isShortNameSite();

/// A record "KEY=value".
struct Setting {
  explicit Setting(std::string_view whole);

  /// A key may be longer than the name that it is known by.
  bool is(std::string_view key) const { return text.starts_with(key); }

  std::string_view text;   ///< All of it.
  std::string_view value;  ///< Up to a second "=".
};

/// The fields of a piece's label, gathered from the records as they pass. A field that has not been
/// given is one blank.
class PieceLabel {
 public:
  /// Takes the names from the text of a record that opens a contour: "assembly;ply;cut piece;kind".
  void takeNames(std::string_view text);
  /// Takes what a setting has for the label.
  void take(const Setting& setting);
  /// The label's text, whose fields later stages find between its semicolons.
  std::string compose();

 private:
  void takeZone(std::string_view value);

  static constexpr std::string_view defaultRotation = "0;ST";

  std::string heading_ = " ";  ///< The beginning of the file's first setting.
  std::string assembly_ = " ", name_ = " ", material_ = " ", direction_ = "0";
  std::string rotation_{defaultRotation};
  std::string zone_;
  bool headed_ = false;
};

}  // namespace dorvinal::cpd
