/*
 * Fills the size and name columns of the grating table, then passes its rows on to the material
 * file. For one input kind the rows are made from attribute records; for the others each row
 * already holds a description, and a Description object picks one of five forms by input kind and
 * word count. A description that fits no form becomes a bad material with standard sizes. Warnings
 * do not stop the loop, so the file is written before a bad status is returned.
 */
#include "readers/cutting/gratings/crmat.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/reader_frame.h"
#include "readers/cutting/gratings/material_file.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "store/grating_slots.h"
#include "store/gratings.h"

namespace dorvinal {
namespace {

// The sites that describe their gratings in a way of their own.
constexpr int recordKind = 66;
constexpr int namedKind = 67;
constexpr int bracketedKind = 72;
constexpr int dashedKind = 73;

// Serves twice: as the name given to a row that fits no form, and as the description that
// extendMaterialFile leaves out for the dashed kind.
constexpr std::string_view badMaterial = "BAD";
constexpr std::string_view standardSeries = "W";
constexpr std::string_view anyQuoteItem = "QUOTE";

/// Fills one row of `xmlmat` from its description. A form leaves alone what it does not name.
class Description {
 public:
  explicit Description(int row)
      : row_(row), text_(ps2str(xmlmat.description[row], width)), words_(text_, ' ') {}

  /// False after a warning.
  bool interpret() {
    // A form that is refused has stored nothing yet, so becomeBadMaterial sets all the sizes and
    // names itself.
    if (!readAnyForm()) becomeBadMaterial();
    return !warned_;
  }

 private:
  static constexpr int width = 1024;

  // The order of the tests matters. The dashed kind is settled before words are counted, since its
  // sizes contain blanks, and the named kind accepts exactly five words. For the rest, five or
  // more words without a closing bracket make a list, and four make a trade name. Three words
  // count only for the bracketed kind.
  bool readAnyForm() {
    const int wordCount = numtok(text_, ' ');
    if (inputKindIs(dashedKind)) return readDashedForm();
    if (inputKindIs(namedKind)) {
      if (wordCount != 5) return false;
      readNamedForm();
    } else if (wordCount >= 5 && !contains(text_, ')')) {
      readListedForm();
    } else if (wordCount == 4) {
      readTradeForm();
    } else if (wordCount == 3 && inputKindIs(bracketedKind)) {
      readBracketedForm();
    } else {
      return false;
    }
    return true;
  }

  /// "19-W-4-1 1/4 X 3/16 GALV"
  bool readDashedForm() {
    // Upper case lets a small x part the two bar sizes as well.
    const std::string text = upcstr(text_);
    if (numtok(text, 'X') != 2) return false;
    // In the example the fields are "19", "W", "4" and "1 1/4", which give a bar spacing of 19 /
    // 16 = 1.1875, the series W, a cross spacing of 4 and a bar height of 1.25.
    const Fields before(strtok(text, 'X', 1), '-');
    setSpacings(before.real(1) / sixteenthsPerInch, before[2], fr2rel(before[3], ' '));

    const std::string_view after = strtok(text, 'X', 2);
    const int lastWord = numtok(after, ' ');
    const bool hasSurface = lastWord > 1;
    // The last word is the surface only when another stands before it. " 3/16 GALV" gives the
    // width 0.1875 and the surface GALV; " 3/16" is all width, and the surface is stored as an
    // empty text.
    const std::string_view barWidth = hasSurface ? cut(after, postok(after, ' ', lastWord).first - 1) : after;
    setBar(fr2rel(before[4], ' '), fr2rel(barWidth, ' '));
    name({&xmlmat.surface}, hasSurface ? strtok(after, ' ', lastWord).text : "");
    name({&xmlmat.description}, text);
    name({&xmlmat.alloy, &xmlmat.finish, &xmlmat.quoteItemId}, "");
    setCrossSize(StandardGrating::crossSize);
    return true;
  }

  /// "NAME 4 1.1875 0.275 0.1875"
  void readNamedForm() {
    // The single name fills all the name columns, the description included, so the original text
    // of the row is replaced.
    name({&xmlmat.series, &xmlmat.surface, &xmlmat.alloy, &xmlmat.finish, &xmlmat.description,
          &xmlmat.quoteItemId},
         words_[1]);
    readListedSizes(StandardGrating::barHeight);
  }

  /// The same with an optional bar height. It has no series, which makes its name the parts' material.
  void readListedForm() {
    name({&xmlmat.description}, words_[1]);
    name({&xmlmat.quoteItemId}, anyQuoteItem);
    name({&xmlmat.series, &xmlmat.alloy, &xmlmat.surface, &xmlmat.finish}, "");
    const float barHeight = words_.real(6);
    readListedSizes(barHeight > tolern.coincidence ? barHeight : StandardGrating::barHeight);
  }

  // Words 2 to 5 are the cross spacing, bar spacing, cross size and bar width. The bar height
  // comes from the caller, because only the listed form can give one.
  void readListedSizes(float barHeight) {
    xmlmat.crossSpacing[row_] = words_.real(2);
    xmlmat.barSpacing[row_] = words_.real(3);
    setCrossSize(words_.real(4));
    setBar(barHeight, words_.real(5));
  }

  /// "19W4 (1-1/4X3/16) A36 GALV"
  void readTradeForm() {
    name({&xmlmat.alloy}, words_[3]);
    name({&xmlmat.surface, &xmlmat.finish}, words_[4]);

    const std::string_view type = words_[1];
    const auto first = std::ranges::find_if_not(type, isint);
    if (first == type.end()) {
      setStandardSpacings(columnsFrom(type, lens(type)));
    } else {
      // The search from the back finds the last character that is no digit, and base() points just
      // behind it. "19W4" splits into 19, W and 4; whatever lies between the outer digits goes
      // into the series whole.
      const auto end = std::find_if_not(type.rbegin(), type.rend(), isint).base();
      setSpacings(wholeNumber({type.begin(), first}) / sixteenthsPerInch, {first, end},
                  wholeNumber({end, type.end()}));
    }
    readBracket();
  }

  /// "19-W-4 (1-1/4X3/16) A36"
  void readBracketedForm() {
    name({&xmlmat.alloy, &xmlmat.surface, &xmlmat.finish}, words_[3]);
    // Only the spacings depend on the three dashed parts. When they are missing, the row takes the
    // standard ones and the bracket is still read, so one description can draw two warnings.
    if (numtok(words_[1], '-') == 3) {
      const Fields type(words_[1], '-');
      setSpacings(wholeNumber(type[1]) / sixteenthsPerInch, type[2], type.real(3));
    } else {
      setStandardSpacings(standardSeries);
      complain("CRMAT:WARNING BAD SPACING:");
    }
    readBracket();
  }

  // Expects the bar size as the second word. "(1-1/4X3/16)" loses its brackets and gives a height
  // of 1.25 and a width of 0.1875. The cross width is not set here; materialLine puts the standard
  // size in place of one below the tolerance.
  void readBracket() {
    xmlmat.crossHeight[row_] = StandardGrating::crossSize;
    const std::string_view bracket = words_[2];
    if (bracket.starts_with('(') && bracket.ends_with(')')) {
      const std::string size = upcstr(columns(bracket, 2, lens(bracket) - 1));
      setBar(fr2rel(strtok(size, 'X', 1), '-'), fr2rel(strtok(size, 'X', 2), '-'));
    } else {
      setBar(StandardGrating::barHeight, StandardGrating::barWidth);
      complain("CRMAT:WARNING BAD WIDTH:");
    }
  }

  void becomeBadMaterial() {
    complain("CRMAT:WARNING BAD MATERIAL:");
    setStandardSpacings(standardSeries);
    name({&xmlmat.surface, &xmlmat.alloy, &xmlmat.finish, &xmlmat.description}, badMaterial);
    name({&xmlmat.quoteItemId}, anyQuoteItem);
    setBar(StandardGrating::barHeight, StandardGrating::barWidth);
    setCrossSize(StandardGrating::crossSize);
  }

  // Meant for the digits alone; the callers divide by sixteenthsPerInch where the number counts
  // sixteenths.
  static float wholeNumber(std::string_view text) { return static_cast<float>(Token{text}.integer()); }

  // The text enters the string pool once, and the columns listed share its id.
  void name(std::initializer_list<GratingMaterials::Column<std::int32_t>*> names,
            std::string_view text) const {
    const int id = str2ps(text);
    for (auto* ids : names) (*ids)[row_] = id;
  }
  void setSpacings(float barSpacing, std::string_view series, float crossSpacing) const {
    xmlmat.barSpacing[row_] = barSpacing;
    xmlmat.series[row_] = str2ps(series);
    xmlmat.crossSpacing[row_] = crossSpacing;
  }
  void setStandardSpacings(std::string_view series) const {
    setSpacings(StandardGrating::barSpacing, series, StandardGrating::crossSpacing);
  }
  void setBar(float barHeight, float barWidth) const {
    xmlmat.barHeight[row_] = barHeight;
    xmlmat.barWidth[row_] = barWidth;
  }
  void setCrossSize(float size) const { xmlmat.crossWidth[row_] = xmlmat.crossHeight[row_] = size; }

  // The flag is never cleared, so one warning is enough to make interpret return false, even if
  // the rest of the row was read.
  void complain(std::string_view message) {
    warn(join(message, text_));
    warned_ = true;
  }

  int row_;
  std::string_view text_;
  Fields words_;
  bool warned_ = false;
};

void fillFromRecord(int row, const GratingRecords::Slots& record) {
  xmlmat.series[row] = str2ps(record[gratingSlot("SERIESABBREV")]);
  xmlmat.surface[row] = str2ps(record[gratingSlot("SURFACE")]);
  xmlmat.alloy[row] = str2ps(record[gratingSlot("ALLOY")]);
  xmlmat.finish[row] = str2ps(record[gratingSlot("FINISH")]);
  xmlmat.description[row] = str2ps(record[gratingSlot("MATERIAL")]);
  xmlmat.quoteItemId[row] = str2ps(record[gratingSlot("SERIES")]);
  // Only the bar spacing is recorded in sixteenths, so 19 becomes 1.1875; the other sizes are
  // taken as they are.
  xmlmat.barSpacing[row] = slotValue(record[gratingSlot("BEARINGBARSPACING")]) / sixteenthsPerInch;
  xmlmat.barWidth[row] = slotValue(record[gratingSlot("BEARINGBARTHICKNESS")]);
  xmlmat.barHeight[row] = slotValue(record[gratingSlot("BEARINGBARDEPTH")]);
  xmlmat.crossSpacing[row] = slotValue(record[gratingSlot("CROSSRODSPACING")]);
  xmlmat.crossWidth[row] = xmlmat.crossHeight[row] = slotValue(record[gratingSlot("CROSSRODSIZE")]);
}

/// A full table does not fail the entry: the parts take their material from the first row.
void addRowsForRecords() {
  for (const GratingRecords::Slots& record : pelva.records.first(pelva.count)) {
    const auto row = xmlmat.add();
    // Leaves the loop as well, so the records after this one get no row.
    if (!row) return warn("CRMAT: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED");
    fillFromRecord(*row, record);
  }
}

// Goes on after a bad row, so that each row has its values, and its warning if it earned one,
// before the file is written.
Status interpretDescriptions() {
  Status status = Status::Ok;
  for (int row = 1; row <= xmlmat.count; ++row) {
    if (!Description(row).interpret()) status = Status::BadInput;
  }
  return status;
}

}  // namespace

Status crmat() {
  Status status = Status::Ok;
  if (inputKindIs(recordKind)) {
    addRowsForRecords();
  } else {
    status = interpretDescriptions();
  }
  // With no rows the file is not touched. A failed write is returned in place of a bad status from
  // the descriptions.
  if (xmlmat.count > 0 && !extendMaterialFile(inputKindIs(dashedKind) ? badMaterial : "")) {
    return readFailure(join("CRMAT:ERROR OPENING FILE ", materialFilePath()));
  }
  return status;
}

// For "1-3/4" the separator is in column 2, so the result is 1 + 3 / 4 = 1.75. Without a slash
// only the whole number counts.
float fr2rel(std::string_view text, char separator) {
  // The dashed form passes texts that still have blanks around them, and a leading blank would be
  // taken for the separator.
  text = trimmed(text);
  const auto whole = static_cast<float>(inttok(text, separator, 1));
  if (!contains(text, '/')) return whole;

  const int separatorColumn = columnOf(text, {&separator, 1});
  const Fields fraction(columnsFrom(text, separatorColumn + 1), '/');
  const float denominator = fraction.real(2);
  // Without a separator the column is 0, the fraction starts at column 1 and the whole number is
  // ignored: "3/16" gives 0.1875. A denominator that is zero or missing counts as 1.
  return (separatorColumn > 0 ? whole : 0) + fraction.real(1) / (denominator > 0 ? denominator : 1);
}

}  // namespace dorvinal
