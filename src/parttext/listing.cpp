/*
 * Holds the values of one part and writes them out as a list line. The constructor takes defaults
 * from the settings, a convention then fills in the columns, and one of the line forms joins them
 * with the remaining batch fields. The short name and the running number are references, so
 * changes reach the caller's variables, which must outlive the object.
 */
#include "parttext/listing.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "foundation/text/text.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal::parttext {
namespace {

Source sourceOf(const TypeCode& code) {
  // The first four types match by their beginning, the others only as a whole.
  if (code.beginsWith("APT", "apt")) return Source::Apt;
  if (code.beginsWith("GGT", "ggt")) return Source::Ggt;
  if (code.beginsWith("ISO", "iso")) return Source::Iso;
  if (code.beginsWith("OPT", "opt")) return Source::Opt;
  if (code.is("CAT", "cat")) return Source::Cat;
  if (code.is("CDT", "cdt")) return Source::Cdt;
  if (code.is("CPD", "cpd")) return Source::Cpd;
  if (code.is("CSV", "csv")) return Source::Csv;
  if (code.is("DXF", "dxf")) return Source::Dxf;
  if (code.is("GER", "ger")) return Source::Ger;
  if (code.is("gGN")) return Source::Ggn;
  if (code.is("IGS", "igs", "IGES", "iges")) return Source::Igs;
  if (code.is("UG", "ug")) return Source::Ug;
  if (code.is("WEX", "wex")) return Source::Wex;
  return Source::Other;
}

/// The batch fields from `first` up to the rotation, and then the part's own.
std::string upToRotation(const Listing& part, int first) {
  // No comma is added here, so the span has to bring the one before the rotation.
  return join(part.batch.span(first, BatchFields::Rotation), part.rotation);
}

}  // namespace

// The lower bound on the input kind matters because the smallest int has no positive counterpart,
// and `std::abs` of it would be undefined.
Listing::Listing(std::string_view label, std::string_view fileName, Text<16>& storedName, int& number)
    : kind(std::abs(std::max(CMDL.inputKind, -std::numeric_limits<int>::max()))),
      source(sourceOf(CMDL.inputTypeCode)),
      text(trimmed(cut(label, fullWidth))),
      baseName(trimmed(cut(fileName, fullWidth))),
      batch(CMDL.batchLine),
      shortName(storedName),
      runningNumber(number) {
  name = baseName;
  rotation = batch.rotation();
}

Field Listing::nextNumber(int highest) {
  // The remainder is taken before 1 is added: with a `highest` of 999, 998 gives 999 and 999 gives
  // 1. `highest` must not be 0.
  runningNumber = runningNumber % highest + 1;
  return intstr(runningNumber);
}

void Listing::nameUnder(const Field& folder, const Field& piece) {
  shortName = piece;
  name = joined(folder, '/', piece);
}

void Listing::upperCaseColumns() {
  assembly = assembly.upper();
  revision = revision.upper();
  name = name.upper();
  material = material.upper();
}

void Listing::checkMaterial() const {
  if (material.isBlank()) warn(join("WARNING: NO MATERIAL NAME FOUND:", revision));
}

void Listing::markMirroredName() {
  if (batch.mirrored()) name = joined(name, "-SIM");
}

std::string Listing::fourAndRotation() const {
  // The batch line's own rotation is left out: the span ends before it, and the tail resumes at
  // the mirror column.
  return commaList(fourColumns(), upToRotation(*this, BatchFields::Quantity),
                   batch.tail(BatchFields::Mirror));
}

std::string Listing::fiveAndRotation() const {
  return commaList(fiveColumns(), upToRotation(*this, BatchFields::FirstFlag),
                   batch.tail(BatchFields::Mirror));
}

std::string Listing::fiveRotationAndMirror(const Field& mirror) const {
  return commaList(fiveColumns(), upToRotation(*this, BatchFields::FirstFlag), mirror,
                   batch.tail(BatchFields::Column12));
}

std::string Listing::fiveAndThreeFlags(bool restricted) const {
  // A restricted part gives No, Yes, No. The rotation in this form is the batch line's, not
  // `rotation`.
  return commaList(fiveColumns(), yesOrNo(!restricted), yesOrNo(true), yesOrNo(!restricted),
                   batch.tail(BatchFields::FourthFlag));
}

std::string Listing::fiveAndFourFlags(const Flags& flags) const {
  return commaList(fiveColumns(), yesOrNo(flags[0]), yesOrNo(flags[1]), yesOrNo(flags[2]), yesOrNo(flags[3]),
                   rotation, batch.tail(BatchFields::Mirror));
}

}  // namespace dorvinal::parttext
