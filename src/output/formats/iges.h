#pragma once

#include <cstdint>

#include "output/writer.h"
#include "platform/scratch_file.h"

namespace dorvinal {

/// The lines written so far in the two long sections of an IGES file.
struct IgesCounters {
  std::int32_t directoryLines, parameterLines;
};

extern "C" IgesCounters cmiges;

namespace output {

/// IGES in lines of 80 columns. The directory goes straight into the file; the parameters, which follow it,
/// wait in a scratch file.
class IgesWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void line(const Line& line) override;
  void arc(const Arc& arc) override;
  void polyline(const PointList& path) override;
  void text(const Note& note) override;

 private:
  struct EntityType {
    int number, form;
    std::string_view label;
  };

  Status header(const Heading& heading) override;
  bool trailer() override;

  /// Writes the parameters of a line or a point, and gives its type.
  EntityType igslin(const Line& line);
  /// The same for an arc.
  EntityType igsarc(const Arc& arc);
  /// The same for a polyline, as copious data whose arcs have become chords.
  EntityType igscop(const PointList& path);
  /// The same for a text, as a general note.
  EntityType igsnot(const Note& note, std::string_view characters);

  /// Writes a parameter text, beginning on a new line.
  void igspar(std::string_view text);
  /// Writes the directory entry for the parameters written since the last one.
  void igsdir(const EntityType& type);

  std::unique_ptr<ScratchFile> parameters_;
  int listedParameterLines_ = 0;
};

/// Appends a real and a delimiter to a parameter text.
void pakrel(std::string& text, float value, char delimiter = ',');
/// The same for an integer.
void pakint(std::string& text, int value, char delimiter = ',');

}  // namespace output
}  // namespace dorvinal
