#pragma once

namespace dorvinal {

/// Gives the measured shapes of `conlis` tools from the library: a punch that matches, the scribing tool
/// or a cutting head. The choice is written into their entities as a line kind and a pen.
void autotl();

}  // namespace dorvinal
