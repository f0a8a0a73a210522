/*
 * Turns a type code into an output kind by going down a table of spellings and taking the first
 * row whose lower-case or upper-case form opens the code; "asc" gives the same kind as "cdl".
 */
#include "output/output_kind.h"

namespace dorvinal {
namespace {

struct Spelling {
  std::string_view lower, upper;
  OutputKind kind;
};

// The first row that opens the code counts, so "hgle" stands before "hgl".
constexpr Spelling spellings[] = {
    {"dxf", "DXF", OutputKind::Dxf},       {"igs", "IGS", OutputKind::Iges}, {"hpg", "HPG", OutputKind::Hpg},
    {"hgle", "HGLE", OutputKind::Hgle},    {"hgl", "HGL", OutputKind::Hgl},  {"pcl", "PCL", OutputKind::Pcl},
    {"bmp", "BMP", OutputKind::Bmp},       {"dc2", "DC2", OutputKind::Dc2},  {"dfx", "DFX", OutputKind::Dfx},
    {"cdl", "CDL", OutputKind::Cdl},       {"asc", "ASC", OutputKind::Cdl},  {"vtk", "VTK", OutputKind::Vtk},
    {"POS", "POS", OutputKind::Positions},
};

}  // namespace

OutputKind outputKindOf(const TypeCode& code) {
  for (const Spelling& spelling : spellings) {
    // Further letters do not matter: "bmpb" still gives Bmp.
    if (code.beginsWith(spelling.lower, spelling.upper)) return spelling.kind;
  }
  return OutputKind::None;
}

}  // namespace dorvinal
