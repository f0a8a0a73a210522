#include "nc/text/rdtxt.h"

#include <utility>

#include "nc/text/dialects.h"
#include "nc/text/markings.h"
#include "nc/text/nccom.h"
#include "nc/text/prclin.h"
#include "nc/text/program_lines.h"
#include "nc/text/tracer.h"
#include "readers/common/reader_frame.h"
#include "run/settings.h"

// A program may name its dialect, its sheet and its tools anywhere, even in its last line. So it is read
// twice: first for its comments, then for its moves.

namespace dorvinal {
namespace textnc {
namespace {

constexpr InputFormat format{"RDTXT:ERROR OPENING FILE ", LineFormat::stream(128)};

/// The last S word is the station of the default tool, even where the control stops short of that word.
void noteStation(std::string_view line) {
  std::size_t position = line.find(contains(line, 's') ? 's' : 'S');
  if (position != line.npos) nccom.sWord = nexval(line, ++position).integer();
}

class Reader {
 public:
  Reader(LineSource& source, ToolLookup defaults) : lines_(source), tools_(std::move(defaults)) {}

  void read() {
    const float scale = CMDL.scaleFactor;
    survey();
    CMDL.scaleFactor = scale;
    trace(prepare());
  }

 private:
  void survey();
  void surveyLine(std::string_view words);
  Setup prepare();
  void trace(const Setup& setup);

  ProgramLines lines_;
  ToolChanger tools_;
  Control control_;
  Sides sides_;
  Markings markings_;
};

void Reader::survey() {
  resetControl();
  control_.dialectChanged();
  control_.prclin(join("(FORM=", defaultForm(), ')'));
  for (const char* comment :
       {"(+++SIDE=ANY)", "(+++TOOL=0.125)", "(WIDTH=48.0)", "(LENGTH=240.0)", "(ANGLE=0.0)", "(ZTOP=2.5)"})
    control_.prclin(comment);

  lines_.beginPass();
  while (const auto line = lines_.next()) {
    const std::string_view words = lines_.words(*line);
    if (!words.empty() && !markings_.readDestination(words)) surveyLine(words);
  }
}

void Reader::surveyLine(std::string_view words) {
  control_.prclin(words);
  // TRUMPF programs name their tools behind keywords, which must be understood already in this pass.
  if (const int trumpf = formIsTrumpf(); std::exchange(nccom.dialectTrumpf, trumpf) != trumpf)
    control_.dialectChanged();
  if (contains(control_.line(), '(')) {
    sides_.surveyLine();
  } else {
    noteStation(control_.line());
  }
  tools_.surveyLine();
}

/// Puts the control back to the start of the program, now in the program's own dialect.
Setup Reader::prepare() {
  const int station = nccom.sWord;
  resetControl();
  nccom.sWord = station;
  nccom.firstPassFlag = 0;
  const Setup setup = selectDialect();
  control_.dialectChanged();
  tools_.chooseDefault(setup.skalar);
  return setup;
}

void Reader::trace(const Setup& setup) {
  Tracer tracer(setup, tools_, sides_);
  lines_.beginPass();
  while (const auto line = lines_.next()) {
    if (nccom.dialectGfm && markings_.take(*line, tracer.start())) continue;
    const std::string_view words = lines_.words(*line);
    if (words.empty() || (nccom.dialectTanaka && nccom.z < 0 && contains(words, "G100"))) continue;

    control_.prclin(words);
    markings_.lineObeyed();
    sides_.readLine();
    tools_.readLine();
    if (nccom.isSpindleRouter() && !nccom.geometryEnabled) continue;
    loadNameComment(tracer.start());
    tracer.follow();
  }
  tracer.finish();
}

}  // namespace
}  // namespace textnc

Status rdtxt(std::string_view path) {
  ToolLookup defaults = loadToolFiles();
  initcm();
  cmpunc.count = 0;
  const std::string file = inputPath(path);
  auto source = openInputFile(file, file, textnc::format);
  if (!source) return Status::BadInput;
  textnc::Reader(*source, std::move(defaults)).read();
  return finishInput(source->failed() ? readFailure(join("ERROR: READING FILE:", file)) : Status::Ok);
}

}  // namespace dorvinal
