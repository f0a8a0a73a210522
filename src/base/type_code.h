#pragma once

#include "text.h"

namespace dorvinal {

/// The two to four letters that name a file type. Letter case counts: "CAT" and "cat" are two formats.
struct TypeCode : Text<4> {
  using Text::Text;
  using Text::operator=;

  /// All four characters agree with one of the spellings, padded with blanks.
  template <class... Spellings>
  constexpr bool is(const Spellings&... spellings) const {
    return (equalPadded(view(), spellings) || ...);
  }

  /// One of the spellings opens the code, whatever follows it.
  template <class... Spellings>
  constexpr bool beginsWith(const Spellings&... spellings) const {
    return (view().starts_with(spellings) || ...);
  }
};

}  // namespace dorvinal
