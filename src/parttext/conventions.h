#pragma once

#include <string>

#include "parttext/listing.h"

// The ways in which sites write their labels. Each convention fills in the columns and names of a part and
// gives its list line. `chgtxt` knows which input kind takes which; docs/input-kinds.md has the layouts.

namespace dorvinal::parttext {

// plain_labels.cpp: a few tokens, with the rest from the batch line.

/// "name ...".
std::string firstWord(Listing& part);
/// "assembly revision ...", named by what stands before the first comma.
std::string assemblyAndRevisionWords(Listing& part);
/// "RV:revision;RW:material;PN:name" in any order.
std::string shortKeys(Listing& part);
/// "REV:revision;MATERIAL:material;PART:name" in any order.
std::string longKeys(Listing& part);
/// "material,x=assembly,x=name,x revision".
std::string equations(Listing& part);
/// "name,quantity".
std::string nameAndQuantity(Listing& part);
/// "name;material;assembly;revision".
std::string fourTokens(Listing& part);
/// "quantity,suffix,material", the material being matched with the nesting defaults.
std::string nestingMaterial(Listing& part);
/// "assembly.material.revision.quantity.name", or just a name.
std::string dottedTokens(Listing& part);
/// "name;material;;quantity", with assembly and revision read out of the name.
std::string dashedName(Listing& part);
/// "name_note".
std::string underscoredName(Listing& part);

// wide_labels.cpp: labels that can fill the flags and further columns too.

/// The default: "name,material,quantity,rotation,flag,flag,flag,flag,column 15,column 16,mirror".
std::string defaultTokens(Listing& part);
/// "assembly,revision," and then the default.
std::string assemblyRevisionAndTokens(Listing& part);
/// "revision," and then the default.
std::string revisionAndTokens(Listing& part);
/// The default, with the drawing's directory as the assembly.
std::string tokensUnderDirectory(Listing& part);
/// "assembly;revision;" and then the default with semicolons.
std::string semicolonTokens(Listing& part);
/// "assembly;sub-assembly;quantity;material".
std::string subAssemblyTokens(Listing& part);
/// "name,material,quantity,flag,flag,flag,flag,column 15,column 16".
std::string tokensWithoutRotation(Listing& part);
/// "assembly x sub-assembly material grain".
std::string subAssemblyWithGrain(Listing& part);
/// "assembly;;ply", with material and grain as the fourth and fifth word.
std::string plyWithGrain(Listing& part);

// file_labels.cpp: parts that are named after their drawing.

/// The start of the base name and a running number.
std::string numberedSeries(Listing& part);
/// The base name, numbered from the second part on.
std::string numberedWithinFile(Listing& part);
/// A file "x_revision_name_material" or "x_revision_name_name_material_x" in the batch line.
std::string underscoredFile(Listing& part);
/// The base name of the file in the batch line.
std::string referencedFile(Listing& part);
/// A base name "revision_assemblyPply_material_note", perhaps with one more token behind the first.
std::string plyInFileName(Listing& part);
/// A base name such as "PLY.12", with the material on the label.
std::string plyPath(Listing& part);
/// Revision and material from the second "_" token of the base name, and the name from the label.
std::string revisionInFileName(Listing& part);

// ply_labels.cpp: the plies of composite parts.

/// "name;material;material;restricted;bevel".
std::string bevelledPly(Listing& part);
/// The ten tokens of a CDT ply, named under its part number or part name.
std::string cdtPly(Listing& part);
/// A CPD ply whose name repeats the assembly.
std::string cpdPlyWithoutPrefix(Listing& part);
/// A CPD ply with columns that are nearly all fixed.
std::string cpdPlyWithFixedColumns(Listing& part);
/// A CPD ply whose revision is the second half of its sequence.
std::string cpdPlyOfSequence(Listing& part);
/// An IGES ply, whose colour is its material; the part is given colour 1.
std::string colouredPly(Listing& part);
/// A CPD ply, listed without the revision letter of its part.
std::string letteredCpdPly(Listing& part);
/// The same for DXF and GGT.
std::string letteredDrawnPly(Listing& part);
/// The same for CDT.
std::string letteredCdtPly(Listing& part);
/// An OPT ply with its word of flags.
std::string optPly(Listing& part);

// flagged_labels.cpp: the batch line's flags are spelled out as Yes and No.

/// "name x rotation (material)".
std::string materialInParentheses(Listing& part);
/// "suffix x rotation", appended to the base name.
std::string suffixWord(Listing& part);
/// "suffix;material;;note", appended to the base name.
std::string suffixToken(Listing& part);
/// "name;material;assembly;rotation;revision", or the tokens of a CDT ply.
std::string plyTable(Listing& part);

// passed_labels.cpp: the whole label is passed on in the last column.

/// A CDT ply whose tokens are checked; a mirrored one gets the next part number.
std::string checkedPly(Listing& part);
/// A ply that gets the next part number when it is mirrored.
std::string handedPly(Listing& part);
/// A ply with its sequence and step as the revision.
std::string sequencedPly(Listing& part);
/// The whole label as a name under the base name.
std::string labelUnderFile(Listing& part);

// cutter_labels.cpp: the pieces of cutting tables.

/// "assembly;revision;material;rotation;quantity", varied by kind and input type.
std::string cutterPiece(Listing& part);
/// "order;material;piece and three more words", with a summary in the last column.
std::string summarisedPiece(Listing& part);

// design_labels.cpp: plies named by the design system that wrote the drawing.

/// Names from the attribute strings of a UG drawing.
std::string attributePly(Listing& part);
/// The tokens and words of a WEX ply.
std::string wexPly(Listing& part);
/// The tokens of an IGES or CDT ply.
std::string designedPly(Listing& part);
/// Tokens between dashes.
std::string dashedPly(Listing& part);

}  // namespace dorvinal::parttext
