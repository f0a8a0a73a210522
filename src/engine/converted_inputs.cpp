#include "engine/converted_inputs.h"

#include <optional>
#include <string_view>

#include "foundation/text/file_names.h"
#include "foundation/text/text.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// An extension in the two spellings that count, in the order in which they are tried.
struct Extension {
  std::string_view upper, lower;
};

constexpr Extension prt{".PRT", ".prt"}, cad{".CAD", ".cad"}, zep{".ZEP", ".zep"};
constexpr Extension sldprt{".SLDPRT", ".sldprt"}, drw{".DRW", ".drw"}, dwg{".DWG", ".dwg"};

/// Where an extension stands in the file's own name, at its end or before a further one ("part.prt.1").
std::optional<std::size_t> find(std::string_view path, Extension extension) {
  const std::size_t nameStart = path.find_last_of("/:") + 1;
  for (const std::string_view spelling : {extension.upper, extension.lower}) {
    for (auto at = path.find(spelling, nameStart); at != path.npos; at = path.find(spelling, at + 1)) {
      const std::size_t end = at + spelling.size();
      if (end == path.size() || path[end] == '.') return at;
    }
  }
  return std::nullopt;
}

/// Replaces an extension and all that follows it.
bool replaceFrom(std::string& path, Extension extension, std::string_view replacement) {
  const auto at = find(path, extension);
  if (at) path.replace(*at, path.npos, replacement);
  return at.has_value();
}

/// Replaces an extension and keeps what follows it.
bool overwrite(std::string& path, Extension extension, std::string_view replacement) {
  const auto at = find(path, extension);
  if (at) path.replace(*at, extension.upper.size(), replacement);
  return at.has_value();
}

/// Only the upper-case codes name a modeller's file; under a lower-case one the entry is the copy itself.
std::optional<Extension> modellerExtension(const TypeCode& code) {
  if (code.is("PRT", "UPRT")) return prt;
  if (code.is("CAD")) return cad;
  if (code.is("ZEP")) return zep;
  if (code.is("SLDP")) return sldprt;
  return std::nullopt;
}

}  // namespace

Source ConvertedInputs::sourceOf(std::string name) {
  const std::string named = name;
  bool renamed = false;
  if (CMDL.inputTypeCode.is("IGS")) renamed = renameToIges(name);
  if (CMDL.inputTypeCode.is("DXF")) renamed = renameToDxf(name);
  return {srchnm(name, CMDL.inputTypeCode.trimmed()), renamed && disposable_, name == named};
}

bool ConvertedInputs::renameToIges(std::string& name) {
  const TypeCode& given = CMDL.originalInputTypeCode;
  const auto extension = modellerExtension(given);
  if (!extension) return false;

  name = srchnm(name, given.trimmed());
  const bool renamed = !upcstr(name).ends_with(".IGS") && replaceFrom(name, *extension, ".igs");
  // One such entry that is no modeller's file keeps the copies of all later ones too.
  if (!renamed && given.is("ZEP")) disposable_ = false;
  return renamed;
}

bool ConvertedInputs::renameToDxf(std::string& name) {
  TypeCode& given = CMDL.originalInputTypeCode;
  given = upcstr(given);
  if (given.is("DRW", "DWG")) {
    name = srchnm(name, given.trimmed());
    disposable_ = true;
  }
  if (upcstr(name).ends_with(".DXF")) return false;

  const bool wasZep = given.is("ZEV") && replaceFrom(name, zep, ".DXF");
  const bool wasDrw = overwrite(name, drw, ".DXF");
  const bool wasDwg = overwrite(name, dwg, ".DXF");
  if (!wasDwg && given.is("DWG")) disposable_ = false;
  return wasZep || wasDrw || wasDwg;
}

}  // namespace dorvinal
