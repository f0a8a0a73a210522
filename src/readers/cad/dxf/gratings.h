#pragma once

#include <optional>
#include <string_view>

#include "base/codes.h"

// What the drawings of grating makers say about their pieces, kept for the part matcher.

namespace dorvinal {

/// Turns `extdcm` to upper case and, when it describes a grating or a panel, copies its values into a new
/// record of `pelva`, whose number it gives.
std::optional<int> lodext();
/// Keeps a note, without its double quotes, as the drawing's grating type.
void setamc(std::string_view note);
/// True when the name of a block refers to a region of a piece of the grating quote.
bool inhand(std::string_view blockName);

namespace dxf {

/// True for the sites whose inserts carry the data of a grating, and stand for its label.
bool insertsCarryGratings();
/// True for the sites whose inserts may be the regions of a quote.
bool insertsMayBeRegions();

/// Records the grating in the extended data of an insert and loads its piece mark as a label.
void loadGratingLabel(Point at, int colour, int style);
/// Keeps a text that names a grating type, and gives the part of it that stays in the drawing.
std::string_view noteGratingType(std::string_view text);
/// Keeps a text that names a grating material, and gives the layer on which it is loaded.
int noteGratingMaterial(std::string_view text, Point at, Attributes attributes);

}  // namespace dxf
}  // namespace dorvinal
