#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/box.h"
#include "base/codes.h"
#include "base/point_list.h"
#include "base/status.h"
#include "foundation/font/stroke_font.h"
#include "output/output_kind.h"
#include "platform/output_file.h"
#include "store/items.h"

// The one interface behind which every kind of output file is written. A new format is a `Writer`, a row in
// the table of type codes and a case in `makeWriter`.

namespace dorvinal {

/// Why a file is written.
enum class Purpose {
  Export,     ///< The parts of a part file.
  StageDump,  ///< The entity store, half way through an import.
};

/// A text with everything that is needed to write it.
struct Note {
  Point begin, end;
  std::string_view characters;
  TextStyle style;
  std::string_view font = standardFont;

  /// The text that an entity refers to.
  static Note of(const Entity& text, const Texts& texts) {
    return {text.begin, text.end, texts.characters(text.item), texts.style(text.item),
            texts.fontName(text.item)};
  }

  // The flag of a text is its justification, plus `TextPen::upsideDown` when it stands on its head.

  bool isTurned() const { return style.textFlag >= TextPen::upsideDown; }
  int justification() const { return style.textFlag % TextPen::upsideDown; }
};

namespace output {

/// The most characters of a text that DXF and IGES take.
inline constexpr int maxNoteLength = 256;

/// What is known about a file before its first segment.
struct Heading {
  std::string_view path;
  OutputKind kind;
  Purpose purpose;
  Box box;
  std::span<const Attributes> layers;
  StrokeFont* font;  ///< Open for the plot and raster kinds, and for as long as their writer lives.
};

/// The attributes of a segment after all rules and maps, and the names that formats with names give them.
struct Look : Attributes {
  std::string_view layerName, styleName;
};

/// Writes one file. What a format cannot show it leaves out, which is what the defaults here do.
class Writer {
 public:
  virtual ~Writer() = default;

  /// Prepares the file and writes its header. After a failure, which is reported, nothing else is called.
  virtual Status begin(const Heading&) { return Status::Ok; }

  /// Opens a part, for formats that can name one; an `inserted` part is also to show in the drawing.
  virtual void beginPart(std::string_view /*name*/, bool /*inserted*/) {}
  /// Closes that part.
  virtual void endPart() {}
  /// Asks the program that reads the file to show what it has so far.
  virtual void redraw() {}

  /// Sets the look of the segment that follows.
  virtual void select(const Look& look) { look_ = look; }
  /// A line, which is a point when its ends coincide.
  virtual void line(const Line&) {}
  /// An arc, which is a circle when its ends coincide.
  virtual void arc(const Arc&) {}
  /// A path of at least two rows that begins and ends with a vertex.
  virtual void polyline(const PointList&) {}
  /// A text.
  virtual void text(const Note&) {}

  /// Writes the trailer and gives the file its name, or reports why not. Without it no file is left behind.
  virtual Status end() = 0;

 protected:
  const Look& look() const { return look_; }

 private:
  Look look_;
};

/// The base of the formats that consist of lines of text; by itself it writes an empty file.
class TextWriter : public Writer {
 public:
  explicit TextWriter(OutputFile file) : file_(std::move(file)) {}

  Status begin(const Heading& heading) final;
  Status end() final;

 protected:
  /// What `begin` leaves to the format.
  virtual Status header(const Heading&) { return Status::Ok; }
  /// What `end` leaves to the format; false when something that it needs has failed.
  virtual bool trailer() { return true; }

  /// Writes each text as one line.
  template <class... Lines>
  void put(const Lines&... lines) {
    (file_.writeLine(lines, lineEnd), ...);
  }

 private:
  static constexpr std::string_view lineEnd = "\r\n";

  OutputFile file_;
  std::string path_;
};

/// The writer for a heading's kind, ready for `begin`; null when its file cannot be created (reported).
std::unique_ptr<Writer> makeWriter(const Heading& heading);

}  // namespace output
}  // namespace dorvinal
