#pragma once
// Draws a stage (or any display object) with SDL: every visible drawing is a textured quad with
// its full affine transform, tinted and faded by the colour transform it inherits. The target is
// a window or, headless, an SDL surface through the software renderer; both give the same picture.
#include <memory>
#include <string>

#include "render/letterbox.h"
#include "render/texture_cache.h"
#include "stage/display_object.h"
#include "stage/stage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace render {

struct FrameStats {
  int quads = 0;   // drawings drawn
  int passes = 0;  // textured draws issued (a tinted drawing takes more than one)
  int culled = 0;  // drawings outside the view
};

class Renderer {
 public:
  // A renderer for a window (accelerated with vsync when possible, else software).
  static std::unique_ptr<Renderer> for_window(SDL_Window* window, std::string* error = nullptr);
  // An off-screen renderer drawing into a w x h surface.
  static std::unique_ptr<Renderer> headless(int w, int h, std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Headless: a new surface of this size. Window: resizes the window.
  void set_output_size(int w, int h);
  int output_width() const;
  int output_height() const;
  Letterbox letterbox() const;
  // Window coordinates (as SDL events give them) to stage pixels, through the letterbox.
  stage::Point window_to_stage(double wx, double wy) const;

  void set_background(uint32_t rgb) { background_ = rgb; }  // the stage's own colour
  void set_bar_color(uint32_t rgb) { bars_ = rgb; }         // the letterbox bars

  // Clears the output and draws the stage letterboxed into it.
  void draw(stage::Stage& s);
  // Draws o's content (its colour transform applies, its own position does not) with `to_device`
  // mapping o's local space to output pixels; `base_scale` is the scale its art is authored for.
  void draw_object(stage::DisplayObject& o, const stage::Matrix& to_device, double base_scale,
                   bool clear = true);
  // Shows the frame (window targets).
  void present();
  // The output as it is now, as a new ARGB8888 surface (caller frees), or null.
  SDL_Surface* read_pixels() const;
  bool save_png(const std::string& path, std::string* error = nullptr) const;

  CacheStats cache_stats() const { return cache_->stats(); }
  TextureCache& cache() { return *cache_; }
  const FrameStats& frame_stats() const { return frame_; }
  SDL_Renderer* sdl() const { return renderer_; }
  bool is_software() const { return software_; }

 private:
  Renderer() = default;
  void draw_node(stage::DisplayObject& o, const stage::Matrix& parent,
                 const stage::ColorTransform& parent_ct, double parent_blur, bool is_root);
  void draw_drawing(const stage::Drawing& d, const stage::Matrix& m,
                    const stage::ColorTransform& ct, double blur);
  void clear_to(uint32_t rgb);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target, owned
  bool software_ = false;
  std::unique_ptr<TextureCache> cache_;
  uint32_t background_ = 0x000000, bars_ = 0x000000;
  double base_scale_ = 1;  // scale buckets are relative to this
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;
  FrameStats frame_;
};

// Renders o alone into a PNG at `scale` device pixels per unit, framed by its bounds plus
// `margin` units, on an opaque `background` (0xRRGGBB).
bool render_object_png(stage::DisplayObject& o, const std::string& path, double scale = 1,
                       double margin = 4, uint32_t background = 0xFFFFFF,
                       std::string* error = nullptr);

}  // namespace render
