#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/box.h"
#include "base/list.h"
#include "platform/scratch_file.h"

namespace dorvinal::output {

/// What a pixel is.
enum class Depth {
  Bit,   ///< Ink or no ink, eight to a byte, the leftmost in the highest bit.
  Byte,  ///< The index of a colour.
};

/// The colour index of a pixel that nothing was drawn on.
inline constexpr std::uint8_t blankColour = 255;

/// The resolution and the printer version that stand in for those that cannot be used. A bitmap always has
/// them.
inline constexpr int plainResolution = 75;
inline constexpr int plainVersion = 3;

/// The size of a picture and the part of the drawing that it shows.
struct RasterLayout {
  int resolution, version;
  int width, height;  ///< In pixels.
  bool turned;        ///< The drawing is given a quarter turn clockwise, to suit the page.
  Box window;         ///< In drawing units, after that turn.
  float xScale, yScale;

  /// The column of an x; 0 at the left edge of the window.
  int ixtran(float x) const;
  /// The row of a y; 0 at the top of the window.
  int iytran(float y) const;
};

/// The pixels of a picture. They lie in a scratch file, of which one page of rows is in memory at a time.
/// Rows and columns count from 1 at the top left, and number 0 stands for 1 as well.
class PageStore {
 public:
  /// A blank picture of bits that shows a box on a page of `CMDL.rasterPageSize`. A resolution or printer
  /// version that cannot be used is reported and corrected. Nothing after an error (reported).
  static std::optional<PageStore> intpcl(std::int32_t& resolution, const Box& box, int version);
  /// The same with a byte to the pixel.
  static std::optional<PageStore> intcbm(std::int32_t& resolution, const Box& box, int version);

  const RasterLayout& layout() const { return layout_; }

  /// The bytes of a row, which last until another row is asked for; none for a row off the page.
  std::span<const std::uint8_t> row(int number);
  /// Inks a pixel of a picture of bits; one off the page is skipped.
  void setBit(int column, int row);
  /// Colours a pixel of a picture of bytes; one off the page is skipped.
  void setByte(int column, int row, std::uint8_t colour);

  /// Deletes the scratch file; false when it has failed at any time, so that rows may have been wrong.
  [[nodiscard]] bool close() { return file_.close(); }

  /// Brings a row into memory and gives its offset in the page; -1 off the page.
  int rowoff(int row);
  /// The same; rows are paged alike at both depths.
  int rowofx(int row) { return rowoff(row); }
  /// The byte of a row of bits, from 1, that holds a column; -1 off the page.
  int coloff(int column) const;
  /// The same in a row of bytes.
  int colofx(int column) const;

 private:
  PageStore(Depth depth, const RasterLayout& layout, ScratchFile file);
  static std::optional<PageStore> create(Depth depth, std::int32_t& resolution, const Box& box, int version);

  /// Reads a page, counted from 1, into memory.
  void bread(int page);
  /// Writes what is in memory as a page.
  void bwrite(int page);

  RasterLayout layout_;
  ScratchFile file_;
  int rowLength_;
  List<std::uint8_t> page_;
  int rowsPerPage_;
  int currentPage_ = -1;
  bool dirty_ = false;
};

}  // namespace dorvinal::output
