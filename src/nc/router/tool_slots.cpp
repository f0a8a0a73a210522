/*
 * Fills the numbered tool slots for a program and changes them while it runs. Names from a tool
 * list are looked up in the tool library, and a name that is not there still yields a diameter.
 * Later a message to the operator can put another drill into the current slot.
 */
#include "nc/router/tool_slots.h"

#include <optional>
#include <string>

#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "tooling/tolint.h"

namespace dorvinal::router {
namespace {

// A library tool is a router if its name contains ROUTER or MILL.
Slot fromLibrary(int index) {
  const Tool tool = toldat.tool(index);
  const std::string_view name = ps2str(tool.nameId);
  return {contains(name, "ROUTER") || contains(name, "MILL"), index, tool.width, tool.pen()};
}

/// A tool that the library lacks is taken to be named after its diameter in ten-thousandths.
Slot namedSlot(std::string_view name, const Flavour& flavour) {
  constexpr std::string_view noTool = "0000";

  if (const auto index = toldat.find(name)) return fromLibrary(*index);
  if (!flavour.is(Mcd) && name != noTool) warn(join("WARNING:UNKNOWN TOOL ID:", name));
  // The number before a hyphen counts, so "1935" gives 0.1935. The slot keeps its default library
  // index and pen.
  return {.diameter = static_cast<float>(inttok(name, '-', 1)) / 10000};
}

/// The drill of "DRILL F", "DRILL NUMBER 30", "USE 1/4 DIA DRILL" or "NUMBER 30 DRILL".
std::optional<std::string> drillNamedIn(std::string_view message) {
  // A message about rivets names no drill.
  if (contains(message, "RIVET")) return std::nullopt;
  const Fields fields(message, ' ');
  const auto word = [&fields](int number) { return fields[number].text; };

  bool numbered = false;
  // Words count from 1. In "USE 1/4 DIA DRILL" the fourth word matches and DIA is skipped, giving
  // "1/4"; in "NUMBER 30 DRILL" the first word sets the flag, giving "#30".
  for (int at = 1, count = numtok(message, ' '); at <= count; ++at) {
    if (contains(word(at), "DRILL")) {
      if (at == 1) return word(2) == "NUMBER" ? join('#', word(3)) : join(word(2));
      return join(numbered ? "#" : "", word(word(at - 1).starts_with("DIA") ? at - 2 : at - 1));
    }
    numbered = numbered || contains(word(at), "NUMBER");
  }
  return std::nullopt;
}

}  // namespace

void ToolSlots::fill(const Flavour& flavour, std::string_view toolList) {
  constexpr int genericCount = 1000;
  constexpr float genericDiameter = 0.25F;

  if (flavour.is(Thermwd)) {
    // Any slot from 1 to 1000 gets the same diameter, and its own number as pen.
    for (int slot = 1; slot <= genericCount; ++slot) slots_[slot - 1] = {false, 0, genericDiameter, slot};
  } else {
    // With the router in slot 6 the list supplies slots 1 to 5; any further names in it are not
    // used.
    for (int slot = 1; slot <= flavour.routerSlot; ++slot) {
      const std::string_view name =
          slot == flavour.routerSlot ? flavour.routerId : strtok(toolList, '/', slot);
      slots_[slot - 1] = namedSlot(name, flavour);
      // These flavours tell tools apart by slot, so the pen from the library is replaced.
      if (flavour.is(Cnc | Mcd)) slots_[slot - 1].pen = slot;
    }
  }
  // This slot is a router even when its tool's name does not say so.
  slots_[flavour.routerSlot - 1].isRouter = true;
}

void ToolSlots::setPen(int pen) {
  if (exists()) slots_[number_ - 1].pen = pen;
}

void ToolSlots::mountDrill(std::string_view message) {
  constexpr std::string_view opening = "MSG,";
  constexpr int nameWidth = 40;

  if (message.starts_with(opening)) message.remove_prefix(opening.size());
  const std::optional<std::string> name = drillNamedIn(message);
  if (!name) return;
  // An empty line of the library is a tool too, but no drill.
  const auto index = name->empty() ? std::nullopt : toldat.find(*name);
  // The slot keeps its old drill when the library lacks the new one.
  if (!index) return note(join("WARNING INVALID TOOL=", padded(*name, nameWidth)));
  if (!exists()) return;
  slots_[number_ - 1] = fromLibrary(*index);
  // A drill mounted by a message stays a drill even if its library name contains MILL; otherwise
  // applyDrillMode would cut paths instead of making holes.
  slots_[number_ - 1].isRouter = false;
}

}  // namespace dorvinal::router
