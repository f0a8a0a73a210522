#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "platform/input_file.h"

namespace dorvinal {

/// Reads the quote that lies beside a drawing into `xmlmat` and `xmlpec`, and replaces the material file by
/// its materials. It loads no geometry.
Status rdxml(std::string_view drawingPath);

/// A file that is read tag by tag.
struct XmlStream {
  InputFile file;
  std::string run;       ///< What was last read, up to and with a ">".
  std::size_t next = 0;  ///< How much of it has been handed out.
};

/// The bytes up to and with the next ">", but at most 1024 of them at a time; they last until the next call.
/// Nothing at the end of the file.
std::optional<std::string_view> redxml(XmlStream& stream);

}  // namespace dorvinal
