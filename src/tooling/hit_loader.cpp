#include "tooling/hit_loader.h"

#include <span>
#include <utility>

#include "run/messages.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

/// The last row closes the outline and is the end of its entity, so it is not stored.
std::optional<int> storeRows(const PointList& outline) {
  if (outline.empty()) return std::nullopt;
  return spline.add(std::span(outline).first(outline.size() - 1));
}

}  // namespace

int HitLoader::load(const Hit& hit, Attributes attributes) {
  const PointList outline = pt2pun(hit, specials_);
  if (outline.count() == 1 && lonePoint_ == LonePoint::AsPoint) {
    loadLine(outline.front().at, outline.front().at, attributes);
  } else if (const auto polyline = storeRows(outline)) {
    loadse({outline.front().at, outline.front().at, Geometry::Polyline, *polyline, attributes});
  } else {
    reportFullStore();
    loadLine(hit.at, hit.at, attributes);
    return 1;
  }
  return outline.count();
}

void HitLoader::reportFullStore() {
  if (!std::exchange(reportedFull_, true)) warn("WARNING:EXCEEDED ELEMENT LIMITS.");
}

}  // namespace dorvinal
