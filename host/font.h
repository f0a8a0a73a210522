#pragma once

namespace dorvinal::host {

/// Points `CMDL.fontFile` at the font that is installed beside this program, unless the file that it names is
/// there. Without either the name stays, so that a message tells where a font belongs.
void fallBackOnOwnFont();

}  // namespace dorvinal::host
