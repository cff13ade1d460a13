#pragma once
// A vector drawing: painted with cairo in its own local space, inside declared bounds.
// The renderer rasterises it at device resolution and caches the result, so a drawing must
// paint the same picture every time for the same id.
#include <functional>
#include <memory>
#include <string>

#include "stage/geometry.h"

typedef struct _cairo cairo_t;

namespace stage {

struct Drawing {
  std::string id;  // unique per distinct picture: the texture cache's key
  Rect bounds;     // local-space extent that the paint stays within
  std::function<void(cairo_t*)> paint;
  // Optional exact hit shape in local space; without it the bounds take pointer hits.
  std::function<bool(Point)> hit;
};
using DrawingPtr = std::shared_ptr<const Drawing>;

inline DrawingPtr make_drawing(std::string id, Rect bounds, std::function<void(cairo_t*)> paint) {
  auto d = std::make_shared<Drawing>();
  d->id = std::move(id);
  d->bounds = bounds;
  d->paint = std::move(paint);
  return d;
}

}  // namespace stage
