// Turns a font drawn as text, such as simple.txt, into a stroke-font file. The build runs it.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/point_list.h"
#include "foundation/font/stroke_font.h"

namespace {

using dorvinal::FontPoints;

/// The first record of a font file.
struct Index {
  // Points are numbered from 1 through all the point records together, and the 1024 spare bytes
  // fill the index up to the size of one such record. A character that the text does not draw
  // keeps a count of 0.
  std::int16_t first[256], count[256];
  char unused[1024];
};
static_assert(sizeof(Index) == sizeof(FontPoints));

class Font {
 public:
  /// Takes one line of the text; false when it makes no sense.
  bool read(const std::string& line) {
    std::istringstream words(line);
    // The quoted character is tried before the keywords, so '#' can be drawn although a bare #
    // opens a comment.
    if (line.size() > 2 && line[0] == '\'' && line[2] == '\'') return readCharacter(line[1], words.ignore(3));

    std::string keyword;
    if (!(words >> keyword) || keyword.starts_with('#')) return true;
    return keyword == "cell" && words >> cellWidth_ >> cellHeight_ && cellWidth_ > 0 && cellHeight_ > 0;
  }

  void write(std::ostream& file) const {
    file.write(reinterpret_cast<const char*>(&index_), sizeof index_);
    for (const FontPoints& record : records_)
      file.write(reinterpret_cast<const char*>(&record), sizeof record);
  }

 private:
  bool readCharacter(unsigned char character, std::istream& words) {
    // With 10 points stored, first is 11; three more points give a count of 13 + 1 - 11 = 3.
    const int first = pointCount_ + 1;
    // The pen starts lifted and is lifted again by each "/", so "0,0 4,0 / 4,6" stores lifted, 0,
    // lifted.
    std::int16_t pen = dorvinal::penLifted;
    for (std::string word; words >> word;) {
      if (word == "/") {
        pen = dorvinal::penLifted;
        continue;
      }
      float x = 0;
      float y = 0;
      char comma = 0;
      if (!(std::istringstream(word) >> x >> comma >> y) || comma != ',') return false;
      // The division uses the cell size read so far, so the cell line must stand before the
      // characters that it is meant for.
      add(x / cellWidth_, y / cellHeight_, pen);
      pen = 0;
    }
    index_.first[character] = static_cast<std::int16_t>(first);
    index_.count[character] = static_cast<std::int16_t>(pointCount_ + 1 - first);
    // A false result ends the run in main before the target is opened, so no file is written from
    // an overfull font.
    return pointCount_ <= dorvinal::StrokeFont::maxPoints;
  }

  void add(float x, float y, std::int16_t pen) {
    // Place 0 means that the last record is full or that there is none yet, so a new one is
    // opened.
    const int place = pointCount_++ % FontPoints::capacity;
    FontPoints& record = place == 0 ? records_.emplace_back() : records_.back();
    record.x.entries[place] = x;
    record.y.entries[place] = y;
    record.pen.entries[place] = pen;
  }

  Index index_{};
  std::vector<FontPoints> records_;
  int pointCount_ = 0;
  float cellWidth_ = 1, cellHeight_ = 1;
};

int failure(const std::string& message) {
  std::cerr << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return failure("usage: make_font FONT.txt FONT.KFT");
  const std::string source = argv[1];
  const std::string target = argv[2];

  std::ifstream text(source);
  if (!text) return failure("cannot read " + source);
  Font font;
  for (std::string line; std::getline(text, line);) {
    if (!font.read(line)) return failure("cannot understand this line: " + line);
  }

  std::ofstream file(target, std::ios::binary);
  font.write(file);
  // Closing flushes the buffer, so the test below also sees a write that fails only at the end.
  file.close();
  return file ? 0 : failure("cannot write " + target);
}
