/*
 * Reads a quote in XML into the material and piece tables and rewrites the material file from the
 * result. redxml hands out items, each a tag with the text before it, and QuoteReader keeps a
 * stack of open elements to tell where an item belongs. A start tag may open a row and supplies
 * attributes; an end tag delivers the text, which the value tables send to a column. Both kinds of
 * record share one switch, and a row number of 0 means that values are dropped.
 */
#include "readers/cutting/gratings/rdxml.h"

#include <array>
#include <utility>

#include "base/list.h"
#include "base/numbers.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "readers/common/reader_frame.h"
#include "readers/cutting/gratings/material_file.h"
#include "run/messages.h"
#include "store/gratings.h"

namespace dorvinal {
namespace {

// The longest item redxml hands out; a longer run up to a closing bracket arrives in several
// items.
constexpr std::size_t itemWidth = 1024;
constexpr int textWidth = 128;
constexpr std::string_view cannotOpen = "RDXML:ERROR OPENING FILE ";
constexpr std::string_view whiteSpace = " \t\r\n";

// Each of these stores the text of an element in a row of one column.

template <auto& Table, auto Column>
void storeText(int row, std::string_view text) {
  (Table.*Column)[row] = str2ps(text);
}

// Keeps only what stands before the first separator, so a series "W-19" is stored as "W".
template <auto Column, char Separator>
void storeFirstToken(int row, std::string_view text) {
  (xmlmat.*Column)[row] = str2ps(strtok(text, Separator, 1));
}

// Reads as far as the first comma, so text after one does not take part in the number.
template <auto& Table, auto Column>
void storeReal(int row, std::string_view text) {
  (Table.*Column)[row] = reltok(text, ',', 1);
}

template <auto Column>
void storeCount(int row, std::string_view text) {
  (xmlpec.*Column)[row] = inttok(text, ',', 1);
}

/// An element whose text is a value of a record. It is a child or a grandchild of the record's element.
struct ValueElement {
  // Needed where a name has several meanings: WIDTH belongs to the bearing bar or the cross bar by
  // its parent. Compared with the upper-case names that nameOf makes.
  std::string_view parent;  ///< Empty for any.
  std::string_view name;
  void (*store)(int row, std::string_view text);
};

// DIAMETER and HEIGHT of a cross bar share a column, so the later of the two in the file stays.
// Neither sets the cross width.
constexpr auto materialValues = std::to_array<ValueElement>({
    {"", "SERIES", storeFirstToken<&GratingMaterials::series, '-'>},
    {"", "SURFACE", storeText<xmlmat, &GratingMaterials::surface>},
    {"", "ALLOY", storeText<xmlmat, &GratingMaterials::alloy>},
    {"", "FINISH", storeFirstToken<&GratingMaterials::finish, ' '>},
    {"", "DESCRIPTION", storeText<xmlmat, &GratingMaterials::description>},
    {"BEARINGBAR", "WIDTH", storeReal<xmlmat, &GratingMaterials::barWidth>},
    {"BEARINGBAR", "HEIGHT", storeReal<xmlmat, &GratingMaterials::barHeight>},
    {"BEARINGBAR", "SPACING", storeReal<xmlmat, &GratingMaterials::barSpacing>},
    {"CROSSBAR", "WIDTH", storeReal<xmlmat, &GratingMaterials::crossWidth>},
    {"CROSSBAR", "HEIGHT", storeReal<xmlmat, &GratingMaterials::crossHeight>},
    {"CROSSBAR", "DIAMETER", storeReal<xmlmat, &GratingMaterials::crossHeight>},
    {"CROSSBAR", "SPACING", storeReal<xmlmat, &GratingMaterials::crossSpacing>},
});

// These names may also occur in materialValues, as SPACING does; the record name passed to
// storeValue keeps the two tables apart.
constexpr auto pieceValues = std::to_array<ValueElement>({
    {"", "BEARINGBARCOUNT", storeCount<&GratingPieces::barCount>},
    {"", "CROSSBARCOUNT", storeCount<&GratingPieces::crossCount>},
    {"MARK", "PREFIX", storeText<xmlpec, &GratingPieces::markPrefix>},
    {"MARK", "SUFFIX", storeText<xmlpec, &GratingPieces::markSuffix>},
    {"MARK", "VALUE", storeText<xmlpec, &GratingPieces::markValue>},
    {"DIMENSION", "WIDTH", storeReal<xmlpec, &GratingPieces::width>},
    {"DIMENSION", "LENGTH", storeReal<xmlpec, &GratingPieces::length>},
    {"DIMENSION", "SPACING", storeReal<xmlpec, &GratingPieces::spacing>},
});

/// What stands between the brackets and slashes of a tag.
std::string_view contentOf(std::string_view tag) {
  tag.remove_prefix(tag.starts_with("</") ? 2 : 1);
  // The end is tested because a tag that was split at itemWidth has no closing bracket.
  if (tag.ends_with('>')) tag.remove_suffix(tag.ends_with("/>") ? 2 : 1);
  return tag;
}

// Upper case makes element names match however the file writes them.
std::string nameOf(std::string_view tag) {
  return upcstr(trimmed(cut(strtok(contentOf(tag), ' ', 1), textWidth)));
}

/// The value of an attribute, as far as its first blank. The case of its name counts.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  // The search starts at 1 so that there is a character before each match to look at; it must be
  // white space, or the name is only the tail of a longer one. For Quantity="3" the word is cut
  // behind the equals sign and loses its quotes, which leaves 3. An attribute without an equals
  // sign gives an empty value, not a missing one.
  const std::string_view content = contentOf(tag);
  for (std::size_t at = content.find(name, 1); at != std::string_view::npos;
       at = content.find(name, at + 1)) {
    if (!contains(whiteSpace, content[at - 1])) continue;
    const std::string_view word = strtok(content.substr(at), ' ', 1);
    std::string_view value = contains(word, '=') ? columnsFrom(word, columnOf(word, "=") + 1) : "";
    if (value.starts_with('"')) value.remove_prefix(1);
    return value.substr(0, value.find('"'));
  }
  return std::nullopt;
}

/// Follows the nesting of a quote's elements. It knows no comments, entities or character data sections.
class QuoteReader {
 public:
  Status read(XmlStream& stream) {
    int itemNumber = 1;
    while (const auto item = redxml(stream)) {
      // Declarations are skipped before the count, so the number in the message below leaves them
      // out.
      if (contains(*item, "<?xml") || item->starts_with("<?")) continue;
      take(*item);
      ++itemNumber;
    }
    xmlmat.repeatFirstRow();
    xmlpec.repeatFirstRow();
    // An empty stack means that the start tags have all met their ends. Otherwise the rows read so
    // far stay in the tables, and the failure gives the number after the last item taken.
    if (open_.empty()) return Status::Ok;
    constexpr int numberWidth = 6;
    return readFailure(join("RDXML: UNEXPECTED EOF FOUND ON INPUT DATA", intField(itemNumber, numberWidth)));
  }

 private:
  /// Nothing above this level counts, so the quote itself is never the outermost element.
  static constexpr int recordLevel = 4;

  struct Element {
    std::string name;
    bool hasText = false;
  };

  /// An item is a tag with the text that stands before it.
  void take(std::string_view item) {
    const std::size_t tagStart = item.find('<');
    if (tagStart == std::string_view::npos) return warn(join("RDXML:ERROR IN REEDING XML ", trimmed(item)));
    // Must come before the tag is handled, because the text belongs to the element that is
    // innermost until then.
    const std::string_view text = firstTextOfElement(item.substr(0, tagStart));
    const std::string_view tag = item.substr(tagStart);
    if (tag.starts_with("<?")) return;

    const std::string name = nameOf(tag);
    if (tag.starts_with("</")) {
      // The element is taken off first, so that finishElement finds its parent on top. At the end
      // of WIDTH in ITEM, BEARINGBAR, the top is BEARINGBAR and the one below it ITEM, which is
      // what storeValue compares.
      leave(name);
      finishElement(name, text);
    } else if (tag.ends_with("/>")) {
      // An element closed in its own tag never gets onto the stack, so its parent is tested here;
      // readAttributes handles the form with a separate end tag.
      if (name == "ENDDIMENSION" && isInside({"PIECE"})) readEndDimensions(tag);
      finishElement(name, "");
    } else {
      open_.push_back({name});
      // The row must exist before the attributes are read, since ids are stored in the current
      // row.
      openRecord();
      readAttributes(tag);
    }
  }

  /// The text, if it is the first that the innermost element gets. Indentation is no text.
  std::string_view firstTextOfElement(std::string_view text) {
    if (open_.empty() || text.find_first_not_of(whiteSpace) == std::string_view::npos) return {};
    // The flag is set even when a start tag follows and the text goes unused. Text after a child
    // element is then ignored.
    if (std::exchange(open_.back().hasText, true)) return {};
    return cut(trimmed(text.substr(text.find_first_not_of(" \t"))), textWidth);
  }

  void leave(std::string_view name) {
    if (open_.empty()) {
      warn(join("RDXML:UNEXPECTED TAG END:", name));
    } else if (open_.back().name != name) {
      // An end tag that does not match leaves the stack alone, so the open element still waits for
      // its own end.
      warn(join("RDXML:UNMATCHED TAG END:", name));
    } else {
      open_.pop_back();
    }
  }

  void finishElement(std::string_view name, std::string_view text) {
    openRecord();
    // The level also guarantees that storeValue finds the two elements it looks at.
    if (inRecord_ && !text.empty() && open_.count() >= recordLevel) {
      storeValue(materialValues, "ITEM", materialRow_, name, text);
      storeValue(pieceValues, "PIECE", pieceRow_, name, text);
    }
    // Comes after the values and regardless of text, so an empty record ends too and the next one
    // gets a row of its own.
    if (name == "ITEM" || name == "PIECE") inRecord_ = false;
  }

  void storeValue(std::span<const ValueElement> values, std::string_view record, int row,
                  std::string_view name, std::string_view text) const {
    const std::string_view parent = open_.back().name;
    // The record must be the parent or the grandparent; anything nested deeper is passed over.
    if (row == 0 || (parent != record && open_[open_.count() - 2].name != record)) return;
    for (const ValueElement& value : values) {
      if (value.name == name && (value.parent.empty() || value.parent == parent)) value.store(row, text);
    }
  }

  /// True when these are the innermost elements, deep enough to count.
  bool isInside(std::initializer_list<std::string_view> names) const {
    // The level test also keeps last() within the stack, as the callers name three elements at
    // most.
    return open_.count() >= recordLevel &&
           std::ranges::equal(std::span(open_).last(names.size()), names, {}, &Element::name);
  }

  void openRecord() {
    // Without this test the children's tags could open further rows for the same record.
    if (inRecord_) return;
    if (isInside({"QUOTE", "ITEMS", "ITEM"})) {
      inRecord_ = true;
      advance(materialRow_, xmlmat.add(), "RDXML: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED");
    } else if (isInside({"AREA", "PIECES", "PIECE"})) {
      // Set even if the table turns out to be full, so the values of this record are skipped and
      // not tried against a new row.
      inRecord_ = true;
      advance(pieceRow_, xmlpec.add(), "RDXML: PIECE DATA LIMITS HAVE BEEN EXCEEDED");
      if (pieceRow_ == 0) return;
      // The piece copies what its area has given by now, which works because the attributes of
      // AREA are read at its start tag.
      xmlpec.quoteItemReference[pieceRow_] = areaReference_;
      xmlpec.quantity[pieceRow_] = areaQuantity_;
    }
  }

  /// Moves on to a new row, or to none; a full table is reported once.
  static void advance(int& row, std::optional<int> added, std::string_view whenFull) {
    // The row is 0 after the first refusal, which keeps later ones silent.
    if (!added && row != 0) warn(whenFull);
    row = added.value_or(0);
  }

  void readAttributes(std::string_view tag) {
    if (isInside({"AREAS", "AREA"})) {
      readArea(tag);
    } else if (isInside({"ITEMS", "ITEM"})) {
      readId(tag, "QuoteItemId", xmlmat.quoteItemId, materialRow_);
    } else if (isInside({"PIECES", "PIECE"})) {
      readId(tag, "PieceHandle", xmlpec.pieceHandle, pieceRow_);
    } else if (isInside({"PIECE", "ENDDIMENSION"})) {
      readEndDimensions(tag);
    }
  }

  // Reference and quantity are kept here until the next area that has a reference, and openRecord
  // copies them into the pieces.
  void readArea(std::string_view tag) {
    const auto reference = attribute(tag, "QuoteItemReference");
    if (!reference) return;
    areaReference_ = str2ps(*reference);
    // An area that gives no quantity has none, rather than the quantity of the area before it.
    const auto quantity = attribute(tag, "Quantity");
    areaQuantity_ = quantity ? Token{*quantity}.integer() : 0;
  }

  template <class Ids>
  void readId(std::string_view tag, std::string_view name, Ids& ids, int row) const {
    if (const auto id = attribute(tag, name); id && inRecord_ && row != 0) ids[row] = str2ps(*id);
  }

  void readEndDimensions(std::string_view tag) const {
    const auto opposite = attribute(tag, "Opposite");
    // The lead is looked for only when the tag also gives the opposite.
    if (!opposite || !inRecord_ || pieceRow_ == 0) return;
    xmlpec.endOpposite[pieceRow_] = Token{*opposite}.real();
    if (const auto lead = attribute(tag, "Lead")) xmlpec.endLead[pieceRow_] = Token{*lead}.real();
  }

  List<Element> open_;
  bool inRecord_ = false;               // One switch serves materials and pieces.
  int materialRow_ = 0, pieceRow_ = 0;  // 0 before the first row and once the table is full.
  int areaReference_ = 0, areaQuantity_ = 0;
};

std::string quotePath(std::string_view drawingPath) {
  drawingPath = trimmed(drawingPath);
  // The last of these characters decides: "plate.dxf" becomes "plate.XML", while in
  // "jobs.v2/plate" the slash comes last, so the name stays whole and gives "jobs.v2/plate.XML".
  const std::size_t last = drawingPath.find_last_of("./\\:");
  const bool hasExtension = last != std::string_view::npos && drawingPath[last] == '.';
  return join(hasExtension ? drawingPath.substr(0, last) : drawingPath, ".XML");
}

}  // namespace

Status rdxml(std::string_view drawingPath) {
  // Comes first, so a quote that cannot be opened leaves no rows of an earlier one.
  clearGratingTables();
  const std::string path = quotePath(drawingPath);
  auto file = InputFile::open(path);
  if (!file) return readFailure(join(cannotOpen, path));

  XmlStream stream{std::move(*file), {}};
  const Status status = QuoteReader().read(stream);
  // The rows are written even when the reading ended early; a failed write then replaces that
  // status.
  if (xmlmat.count > 0 && !rewriteMaterialFile()) return readFailure(join(cannotOpen, materialFilePath()));
  return status;
}

// Refills the run when its last part has been handed out. The item is a view into the run, so it
// holds only until the next call.
std::optional<std::string_view> redxml(XmlStream& stream) {
  std::string& run = stream.run;
  if (stream.next == run.size()) {
    const InputFile::Piece piece = stream.file.readUntil('>', '>');
    run = piece.text;
    if (piece.delimited) {
      run += '>';
    } else {
      // What follows the last closing bracket counts only in full widths: 1500 characters are cut
      // to 1024, and a final line end gives no item at all.
      run.resize(run.size() - run.size() % itemWidth);
    }
    stream.next = 0;
    if (run.empty()) return std::nullopt;
  }
  // A run of 2500 characters goes out as 1024, 1024 and 452.
  const std::string_view item = std::string_view(run).substr(stream.next, itemWidth);
  stream.next += item.size();
  return item;
}

}  // namespace dorvinal
