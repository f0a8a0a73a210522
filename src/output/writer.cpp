/*
 * Picks the writer for an output kind and gives the text formats their common begin and end. Text
 * writers receive a file that is already open, so a path that cannot be created shows up here as
 * null. `TextWriter` then wraps the format's `header` and `trailer` around the segments.
 */
#include "output/writer.h"

#include "output/formats/cdl.h"
#include "output/formats/dc2.h"
#include "output/formats/dfx.h"
#include "output/formats/dxf.h"
#include "output/formats/hpgl.h"
#include "output/formats/iges.h"
#include "output/formats/positions.h"
#include "output/formats/vtk.h"
#include "output/raster/bmp.h"
#include "output/raster/pcl.h"
#include "platform/files.h"
#include "run/messages.h"

namespace dorvinal::output {
namespace {

template <class Format>
std::unique_ptr<Writer> makeTextWriter(std::string_view path) {
  if (auto file = OutputFile::replace(path)) return std::make_unique<Format>(std::move(*file));

  const std::string earlier = newFilePath(path);
  // A regular file without write permission at that path is reported as one that cannot be
  // deleted; otherwise the message speaks of opening.
  const bool isKept = isRegularFile(earlier) && !isWritable(earlier);
  warn(join(isKept ? "INIFIL: CAN NOT DELETE OUPUT FILE:" : "INIFIL: CAN NOT OPEN OUPUT FILE:", path));
  return nullptr;
}

}  // namespace

Status TextWriter::begin(const Heading& heading) {
  path_ = heading.path;
  return header(heading);
}

Status TextWriter::end() {
  // The trailer may still write lines, so it runs before the close; if it fails, the file is not
  // closed here.
  if (trailer() && file_.close()) return Status::Ok;
  return fail(join("OUTCLS: ERROR WRITING OUTPUT FILE:", path_));
}

std::unique_ptr<Writer> makeWriter(const Heading& heading) {
  switch (heading.kind) {
    case OutputKind::Dxf: return makeTextWriter<DxfWriter>(heading.path);
    case OutputKind::Iges: return makeTextWriter<IgesWriter>(heading.path);
    case OutputKind::Hpg:
    case OutputKind::Hgl:
    case OutputKind::Hgle: return makeTextWriter<HpglWriter>(heading.path);
    // The picture writers get no file here, because `RasterWriter::end` opens it once the picture
    // is complete.
    case OutputKind::Pcl: return std::make_unique<PclWriter>();
    case OutputKind::Bmp: return std::make_unique<BmpWriter>();
    case OutputKind::Dc2: return makeTextWriter<Dc2Writer>(heading.path);
    case OutputKind::Dfx: return makeTextWriter<DfxWriter>(heading.path);
    case OutputKind::Cdl: return makeTextWriter<CdlWriter>(heading.path);
    case OutputKind::Vtk: return makeTextWriter<VtkWriter>(heading.path);
    case OutputKind::Positions: return makeTextWriter<PositionWriter>(heading.path);
    case OutputKind::None: break;
  }
  return makeTextWriter<TextWriter>(heading.path);
}

}  // namespace dorvinal::output
