#include "parttext/conventions.h"
#include "run/messages.h"

namespace dorvinal::parttext {
namespace {

std::string listWithLabel(Listing& part) {
  part.quantity = "1";
  part.shortNameFromEnd();
  part.batch.replaceLastKeepingColumns(part.text);
  return part.fiveAndRotation();
}

std::string listWithMaterialAndLabel(Listing& part) {
  part.material = part.token(3).orElse(part.batch.material());
  return listWithLabel(part);
}

/// The opposite hand of a part with an odd number has the next even one. A 9 would carry, and stays.
void renumberMirrored(Listing& part) {
  warn(join("Notice: mirror set for:", part.assembly, ' ', part.revision));
  const int place = part.assembly.holds("_") ? part.assembly.find("_") - 1 : lens(part.assembly);
  const char digit = column(part.assembly, place);
  if (contains("1357", digit)) {
    part.assembly = part.assembly.replaceAt(place, static_cast<char>(digit + 1));
    note(join("       name changed to:", part.assembly, ' ', part.revision));
  } else {
    note("       name NOT changed");
  }
}

Field requiredToken(const Listing& part, int number, std::string_view complaint) {
  if (part.token(number).isBlank()) note(complaint);
  return part.token(number);
}

Field safeName(const Field& folder, const Field& piece) {
  return joined(folder, '/', piece).replace(".", '-').replace(" ", '_');
}

}  // namespace

std::string checkedPly(Listing& part) {
  constexpr int completeCount = 10;
  if (part.tokenCount() < completeCount) note(join("Incomplete FiberSIM information:", part.text));
  const Field partNumber = requiredToken(part, 8, "ERROR:could not get FiberSIM part number");
  const Field partName = requiredToken(part, 7, "ERROR:could not get FiberSIM part name (revision)");
  part.assembly = joined(partNumber, '_', partName);
  part.revision = requiredToken(part, 2, "ERROR:could not get FiberSIM ply ID");
  if (part.batch.mirrored()) renumberMirrored(part);
  part.material = requiredToken(part, 3, "ERROR:could not get FiberSIM material");
  part.name = part.baseName.upper();
  return listWithLabel(part);
}

std::string handedPly(Listing& part) {
  const bool isCdt = part.from(Source::Cdt);
  const Field ply = part.token(isCdt ? 2 : 1);
  part.assembly = part.token(8).orElse(part.batch.assembly());
  part.revision = ply.orElse(part.batch.revision());
  part.name = part.baseName.upper().replace(".", '-');
  if (!isCdt) part.name = joined(part.name.first(part.name.findLast("/")), ply);
  if (isCdt && part.batch.mirrored()) renumberMirrored(part);
  return listWithMaterialAndLabel(part);
}

std::string sequencedPly(Listing& part) {
  if (part.from(Source::Ggn)) {
    part.assembly = part.batch.assembly();
    part.revision = part.batch.revision();
    part.name = safeName(part.baseName.upper(), part.token(1).first(narrowWidth));
  } else {
    part.assembly = part.token(8).orElse(part.batch.assembly());
    part.revision = joined(part.token(9).first(materialWidth), ';', part.token(10).first(narrowWidth));
    part.name = part.baseName.upper().replace(".", '-');
  }
  return listWithMaterialAndLabel(part);
}

std::string labelUnderFile(Listing& part) {
  part.assembly = part.baseName.upper();
  part.revision = part.batch.revision();
  part.name = safeName(part.assembly, part.text);
  return listWithMaterialAndLabel(part);
}

}  // namespace dorvinal::parttext
