#include <algorithm>
#include <array>

#include "foundation/text/file_names.h"
#include "parttext/conventions.h"
#include "run/messages.h"

namespace dorvinal::parttext {
namespace {

/// The longest name that the list takes of an assembly and its sub-assembly.
constexpr int joinedNameWidth = 24;
/// The width of the tokens that such a name is made of.
constexpr int nameTokenWidth = 50;

/// List columns 6 to 9, one character each.
using FlagBytes = std::array<char, 4>;

/// The flags as the list holds them: each has a control character of its own, and a blank when it is off.
FlagBytes bytesOf(const Flags& flags) {
  FlagBytes bytes{24, 27, 25, 29};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!flags[i]) bytes[i] = ' ';
  }
  return bytes;
}

/// The flags that four tokens in a row give.
FlagBytes flagTokens(const Field& text, char separator, int first) {
  const auto flag = [&](int offset) { return text.token(separator, first + offset).meansYes(); };
  return bytesOf({flag(0), flag(1), flag(2), flag(3)});
}

std::string fiveAndFlagBytes(const Listing& part, const FlagBytes& flags) {
  return commaList(part.fiveColumns(), flags[0], flags[1], flags[2], flags[3]);
}

/// The columns that only the wide form of the list line takes from a label.
struct FurtherColumns {
  FlagBytes flags = bytesOf({});
  char mirror = ' ';
  Field column15{}, column16{};
};

/// Lists the part in the wide form, under its name. The batch line fills in what the label has left blank.
std::string listWide(Listing& part, const FurtherColumns& further) {
  const BatchFields& batch = part.batch;
  part.material = part.material.orElse(batch.material());
  part.rotation = part.rotation.orElse(batch.rotation());
  part.shortName = part.name;

  // Columns 15 and 16 keep their place however short the batch line is.
  Field columns12To14 = batch.span(BatchFields::Column12, BatchFields::Column15);
  constexpr int commasWanted = BatchFields::Column15 - BatchFields::Column12;
  while (columns12To14.count(',') <= commasWanted) columns12To14 = joined(columns12To14.trim(), ',');

  const Field column15 = further.column15.orElse(batch.field(BatchFields::Column15)).first(narrowWidth);
  const Field column16 = further.column16.orElse(batch.field(BatchFields::Column16)).first(narrowWidth);
  return commaList(fiveAndFlagBytes(part, further.flags), part.rotation, further.mirror,
                   join(columns12To14, column15), column16, batch.tail(BatchFields::Column17));
}

/// The tokens of the default convention, which follow `offset` tokens of a kind's own.
class DefaultTokens {
 public:
  DefaultTokens(const Listing& part, char separator, int offset)
      : part_(part), separator_(separator), offset_(offset) {}

  Field name() const { return token(1); }
  Field material() const { return token(2); }
  Field quantity() const { return token(3); }
  Field rotation() const { return token(4); }

  FurtherColumns furtherColumns() const {
    // A label that ends before its flags is searched for them where a batch line has them.
    const int firstFlag = offset_ + 5;
    FlagBytes flags = part_.text.count(separator_) >= firstFlag
                          ? flagTokens(part_.text, separator_, firstFlag)
                          : flagTokens(part_.text, ',', BatchFields::FirstFlag);
    // A label cannot turn a flag off: its "N" leaves the decision to the batch line.
    for (int number = BatchFields::FirstFlag; char& flag : flags) {
      if (flag == ' ') flag = part_.batch.field(number).initial();
      ++number;
    }
    return {flags, token(11).meansYes() ? 'M' : ' ', token(9), token(10)};
  }

 private:
  Field token(int number) const { return part_.text.token(separator_, offset_ + number); }

  const Listing& part_;
  char separator_;
  int offset_;
};

void readValues(Listing& part, const DefaultTokens& tokens) {
  part.name = tokens.name();
  part.material = tokens.material();
  part.quantity = tokens.quantity();
  part.rotation = tokens.rotation();
}

std::string listCommaTokens(Listing& part, int offset) {
  const DefaultTokens tokens(part, ',', offset);
  readValues(part, tokens);
  return listWide(part, tokens.furtherColumns());
}

/// The labels with semicolons give neither a fourth flag nor a mirror mark, and their names are made safe.
std::string listSemicolonTokens(Listing& part, const DefaultTokens& tokens) {
  FurtherColumns further = tokens.furtherColumns();
  further.flags.back() = further.mirror = ' ';
  part.assembly = part.assembly.orElse(part.batch.assembly());
  part.revision = part.revision.orElse(part.batch.revision());
  // Here even the blank of a missing token is replaced.
  std::string name(part.name.replace("./", '-'));
  std::ranges::replace(name, ' ', '_');
  part.name = name;
  return listWide(part, further);
}

void warnOfLostData(std::string_view warning, const Field& assembly, const Field& subAssembly) {
  warn(warning);
  note(join("       : ", assembly, ' ', subAssembly, "  -EXTRA DATA LOST"));
}

void nameBySubAssembly(Listing& part, const Field& assembly, const Field& subAssembly) {
  part.name = joined(assembly, '_', subAssembly);
  if (part.name.length() <= joinedNameWidth) return;
  warnOfLostData("WARNING: ASSEMBLY AND SUB-ASSEMBLY NAMES  COMBINE TO MORE THAN 24 CHARS PART NAME",
                 assembly, subAssembly);
  part.unlistedNameEnd = part.name.from(joinedNameWidth + 1);
  part.name = part.name.first(joinedNameWidth);
}

/// The rotation that undoes a grain angle. One that is written with a leading 0 keeps its sign.
Field oppositeAngle(const Field& grain) {
  switch (grain.initial()) {
    case '0': return grain;
    case '-': return grain.from(2);
    case '+': return joined('-', grain.from(2));
    default: return joined('-', grain);
  }
}

/// Sets the rotation from a grain and gives the flags. The zeros differ so that the list shows the case.
Flags decodeGrain(Listing& part, const Field& grain) {
  if (!grain.holds("/")) {
    part.rotation = oppositeAngle(grain);
    return {false, true, false, false};
  }
  if (equalPadded(grain, "0/90")) {
    part.rotation = "0.0";
    return {true, true, true, false};
  }
  if (equalPadded(grain, "N/A")) {
    part.rotation = "0.000";
  } else {
    warn(join("WARNING: outpar(): UNABLE TO DECODE GRAIN SPECIFICATION OF ", grain, '.'));
    part.rotation = "0.00000";
  }
  return {};
}

std::string listMaterialAndGrain(Listing& part) {
  constexpr int grainWidth = 20;
  part.material = part.text.word(4);
  part.checkMaterial();
  part.quantity = part.batch.quantity();
  return listWide(part, {bytesOf(decodeGrain(part, part.text.word(5).first(grainWidth)))});
}

}  // namespace

std::string defaultTokens(Listing& part) {
  part.assembly = part.batch.assembly();
  part.revision = part.batch.revision();
  return listCommaTokens(part, 0);
}

std::string assemblyRevisionAndTokens(Listing& part) {
  part.assembly = part.text.token(',', 1);
  part.revision = part.text.token(',', 2);
  return listCommaTokens(part, 2);
}

std::string revisionAndTokens(Listing& part) {
  part.assembly = part.batch.assembly();
  part.revision = part.text.token(',', 1);
  return listCommaTokens(part, 1);
}

std::string tokensUnderDirectory(Listing& part) {
  const DefaultTokens tokens(part, ',', 0);
  readValues(part, tokens);
  part.assembly = drnam(part.batch.file());
  part.revision = basnam(part.batch.file());
  part.name = joined(part.assembly, '/', tokens.name().first(materialWidth));
  return listWide(part, tokens.furtherColumns());
}

std::string semicolonTokens(Listing& part) {
  const DefaultTokens tokens(part, ';', 2);
  readValues(part, tokens);
  part.assembly = part.token(1);
  part.revision = part.token(2);
  part.name = part.name.orElse(part.batch.assembly());
  return listSemicolonTokens(part, tokens);
}

std::string subAssemblyTokens(Listing& part) {
  constexpr int beyondAnyLabel = 50;
  part.assembly = part.token(1);
  part.revision = part.token(2);
  part.quantity = part.token(3);
  part.material = part.token(4);
  nameBySubAssembly(part, part.assembly, part.revision);
  return listSemicolonTokens(part, DefaultTokens(part, ';', beyondAnyLabel));
}

std::string tokensWithoutRotation(Listing& part) {
  const auto token = [&](int number) { return part.text.token(',', number); };
  part.assembly = part.batch.assembly();
  part.revision = basnam(part.batch.file().first(narrowWidth));
  part.name = token(1);
  part.material = token(2);
  part.quantity = token(3);
  part.shortName = part.name;
  const Field columns10To14 = part.batch.span(BatchFields::Rotation, BatchFields::Column15);
  return commaList(fiveAndFlagBytes(part, flagTokens(part.text, ',', 4)),
                   join(columns10To14, token(8).first(narrowWidth)), token(9).first(narrowWidth),
                   part.batch.tail(BatchFields::Column17));
}

std::string subAssemblyWithGrain(Listing& part) {
  constexpr int assemblyWidth = 18;
  const Field assembly = part.text.word(1).first(nameTokenWidth);
  const Field subAssembly = part.text.word(3).first(nameTokenWidth);
  part.assembly = assembly.first(assemblyWidth);
  part.revision = subAssembly;
  if (assembly.length() > assemblyWidth) {
    part.revision = joined(assembly.from(assemblyWidth + 1), '/', subAssembly, ' ');
    if (assemblyWidth + part.revision.length() > joinedNameWidth) {
      warnOfLostData("WARNING: ASSEMBLY AND SUB-ASSEMBLY NAMES  COMBINE TO MORE THAN 24 CHARACTERS", assembly,
                     subAssembly);
    }
  }
  nameBySubAssembly(part, assembly, subAssembly);
  return listMaterialAndGrain(part);
}

std::string plyWithGrain(Listing& part) {
  part.assembly = part.token(1);
  part.revision = part.token(3).first(nameTokenWidth);
  part.name = part.revision.replace(".", '_');
  return listMaterialAndGrain(part);
}

}  // namespace dorvinal::parttext
