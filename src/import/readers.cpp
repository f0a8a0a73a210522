#include "import/readers.h"

#include <array>

#include "nc/apt/rdapt.h"
#include "nc/rdiso.h"
#include "nc/rdlib.h"
#include "nc/router/rdnc.h"
#include "nc/text/rdtxt.h"
#include "readers/cad/dxf/rddxf.h"
#include "readers/cad/iges/rdigs.h"
#include "readers/cutting/bxf/rdbxf.h"
#include "readers/cutting/cpd/rdcpd.h"
#include "readers/cutting/gerber/rdger.h"
#include "readers/cutting/gratings/crmat.h"
#include "readers/cutting/gratings/rdcsv.h"
#include "readers/cutting/gratings/rdxml.h"
#include "readers/cutting/rdbnf.h"
#include "readers/cutting/rdcup.h"
#include "readers/drawing/rdasci.h"
#include "readers/drawing/rdcdl.h"
#include "readers/drawing/rdcgs.h"
#include "readers/drawing/rddc2.h"
#include "readers/drawing/rddfx.h"
#include "readers/drawing/rdhpg.h"
#include "readers/drawing/rdopt.h"
#include "readers/drawing/rdord.h"
#include "readers/drawing/rdsig.h"
#include "readers/drawing/rdxyi.h"
#include "readers/drawing/vision/rdvtk.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/gratings.h"

namespace dorvinal {
namespace {

/// Derives the grating materials from what a reader has found, even when it has failed.
Status withMaterials(Status reading) {
  const Status deriving = crmat();
  return deriving != Status::Ok ? deriving : reading;
}

Status readGratingList(std::string_view path) { return withMaterials(rdcsv(path)); }

/// A grating drawing comes with a quote, which it can do without, or names its materials itself.
Status readDxfDrawing(std::string_view path) {
  constexpr int quotedDrawingKind = 62;
  if (inputKindIs(quotedDrawingKind)) static_cast<void>(rdxml(path));
  const Status status = rddxf(path);
  return takesMaterialsFromDrawing() ? withMaterials(status) : status;
}

Status refusePadCad(std::string_view /*path*/) {
  return fail(join("ERROR: PadCad not supported:", CMDL.inputTypeCode.view()));
}

struct Format {
  std::string_view spellings;  ///< With commas between them. Each matches every code that begins with it.
  Status (*read)(std::string_view path);

  bool matches(const TypeCode& code) const {
    for (std::string_view rest = spellings; !rest.empty();) {
      const std::string_view spelling = rest.substr(0, rest.find(','));
      if (code.beginsWith(spelling)) return true;
      rest.remove_prefix(std::min(spelling.size() + 1, rest.size()));
    }
    return false;
  }
};

constexpr std::string_view machineDialects =
    "txt,TXT,bin,BIN,wie,WIE,fin,FIN,ape,APE,661,260,600,hei,HEI,mg,MG,gfm,GFM,ltc,LTC,lte,LTE,ltk,LTK,"
    "kom,KOM,flow,FLOW,shod,SHOD,mult,MULT,acr,ACR,xl2,XL2,pul,PUL,far,FAR,the,THE";

/// The first row that matches decides.
constexpr auto formats = std::to_array<Format>({
    // DFX drawings.
    {"dfx,DFX", rddfx},
    // The layout of the suction cups, which needs no file.
    {"cup,CUP", rdcup},
    // A sheet that shows the tool library.
    {"lib,LIB", rdlib},
    // ASCII drawings; ahead of "asc", which would match too.
    {"asci,ASCI", rdasci},
    // CDL drawings.
    {"cdl,CDL,asc,ASC", rdcdl},
    // Lists of gratings.
    {"csv,CSV", readGratingList},
    // DXF drawings.
    {"dxf,DXF", readDxfDrawing},
    // Laser exchange files.
    {"bxf,BXF", rdbxf},
    // Ply and nest files.
    {"cpd,CPD", rdcpd},
    // Contours seen by a camera.
    {"vtk,VTK", rdvtk},
    // DC2 drawings.
    {"dc2,DC2", rddc2},
    // NC programs in the dialect of one machine.
    {machineDialects, rdtxt},
    // Word-address NC programs.
    {"nc,NC,bfz,BFZ,mcd,MCD,cnc,CNC", rdnc},
    // CGS drawings.
    {"cgs,CGS", rdcgs},
    // DXF under another name; in lower case it is IGES.
    {"CAT", rddxf},
    // IGES drawings.
    {"igs,IGS,wex,WEX,ug ,UG ,cat,cdt,CDT", rdigs},
    // Cutter files; the letter case selects the variant.
    {"ggt,GGT,gGT,ger,GER,gGN,GGn,ggn,GGN", rdger},
    // APT programs.
    {"apt,APT", rdapt},
    // ISO G-code.
    {"iso,ISO", rdiso},
    // ORD paths.
    {"ord,ORD", rdord},
    // OPT files.
    {"opt,OPT", rdopt},
    // XYI files.
    {"xyi,XYI", rdxyi},
    // Nests in XML.
    {"sig,SIG", rdsig},
    // Known, but not supported.
    {"pad,PAD", refusePadCad},
    // Ply tables.
    {"bnf,BNF", rdbnf},
    // HPGL plots.
    {"hpg,HPG", rdhpg},
});

}  // namespace

Status readInput(std::string_view path) {
  for (const Format& format : formats) {
    if (format.matches(CMDL.inputTypeCode)) return format.read(path);
  }
  return fail(join("ERROR: UNKNOWN INPUT DATA TYPE:", CMDL.inputTypeCode.view()));
}

}  // namespace dorvinal
