/*
 * Collects the records of an IGES file and frames them when str() is called. Entities go through
 * add(), which stores parameter records and two directory records that refer to each other by
 * number. str() then numbers the records of each section and closes with the counts.
 */
#include "support/iges.h"

#include "base/numbers.h"
#include "base/text.h"

namespace dorvinal::testing {
namespace {

template <class... Numbers>
std::string fieldsOf(Numbers... numbers) {
  return join(intField(static_cast<int>(numbers), 8)...);
}

template <class... Numbers>
std::string reals(Numbers... numbers) {
  return join((',' + decimalText(numbers, 7))...);
}

}  // namespace

Iges& Iges::start(std::string_view record) {
  start_.emplace_back(record);
  return *this;
}

Iges& Iges::units(std::string_view flagAndName) {
  units_ = flagAndName;
  return *this;
}

Iges& Iges::add(std::string_view parameters, const Fields& fields) {
  const std::string text = join(parameters, ';');
  // The type is the number before the first comma; parameters that do not begin with a number make
  // std::stoi throw.
  const int type = std::stoi(text);
  const std::size_t before = parameters_.size();
  // A record holds 64 columns of parameters and then the number of the entity's first directory
  // record. That number is directory_.size() + 1, so the directory must not grow before this loop
  // is done. A text of 130 characters takes three records.
  for (std::size_t at = 0; at < text.size(); at += 64) {
    parameters_.push_back(padded(text.substr(at), 64) + fieldsOf(directory_.size() + 1));
  }
  directory_.push_back(fieldsOf(type, before + 1, 0, fields.font, fields.level, 0, fields.matrix, 0) +
                       (fields.blanked ? "01000000" : "00000000"));
  directory_.push_back(
      join(fieldsOf(type, 0, fields.colour, parameters_.size() - before, fields.form, 0, 0), fields.label));
  return *this;
}

Iges& Iges::rectangle(double x, double y, double width, double height, const Fields& fields) {
  const double right = x + width;
  const double top = y + height;
  add("110" + reals(x, y, 0, right, y, 0), fields).add("110" + reals(right, y, 0, right, top, 0), fields);
  return add("110" + reals(right, top, 0, x, top, 0), fields).add("110" + reals(x, top, 0, x, y, 0), fields);
}

Iges& Iges::note(double x, double y, std::string_view text, const Fields& fields, double angle) {
  // A string is written as its length, an H and its characters: AB becomes 2HAB.
  const std::string length = std::to_string(text.size());
  return add(
      join("212,1,", length, ",2.,.5,1,0", reals(angle), ",0,0", reals(x, y, 0), ',', length, 'H', text),
      fields);
}

std::string Iges::str(std::string_view lineEnd) const {
  std::string file;
  // Appends a numbered section to the file and returns its letter and record count for the closing
  // record.
  const auto section = [&](char letter, const std::vector<std::string>& records) {
    int number = 0;
    for (const std::string& record : records) {
      file += join(padded(record, 72), letter, intField(++number, 7), lineEnd);
    }
    return letter + intField(number, 7);
  };
  // The calls stand in separate statements because their order is the order of the sections in the
  // file. Without start records, one blank record makes up the Start section.
  std::string sizes = section('S', start_.empty() ? std::vector<std::string>{""} : start_);
  sizes += section('G', {"1H,,1H;,5Ha,b,c,4Hfile,4Htest,1H1,32,38,6,308,15,4Hpart,1.,", units_ + ",1,0.01;"});
  sizes += section('D', directory_);
  sizes += section('P', parameters_);
  section('T', {sizes});
  return file;
}

}  // namespace dorvinal::testing
