#pragma once
// Draws a stage (or any display object): every visible drawing is a textured quad with its full
// affine transform, tinted and faded by the colour transform it inherits. Three ways to put the
// quads on the output:
//  - the software compositor (pixman): headless pictures, and windows without a GPU renderer,
//    where the finished frame goes to SDL as one streaming texture, so that a window and a
//    screenshot of the same size show the same pixels;
//  - a GPU renderer: pictures packed into atlas pages, one SDL_RenderGeometry call per run of
//    quads on the same page, alpha and tint in the vertex colours;
//  - SDL's own software renderer, straight alpha and one draw per pass (kept for comparison).
#include <memory>
#include <string>
#include <vector>

#include "render/compositor.h"
#include "render/letterbox.h"
#include "render/texture_cache.h"
#include "stage/display_object.h"
#include "stage/stage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace render {

struct FrameStats {
  int quads = 0;       // drawings drawn
  int passes = 0;      // textured draws (a tinted drawing takes more than one)
  int draw_calls = 0;  // calls into the SDL renderer that draw pictures
  int culled = 0;      // drawings outside the view
};

class Renderer {
 public:
  // A renderer for a window: a GPU renderer with vsync when SDL offers one, otherwise the
  // software compositor. HOLDOUT_RENDERER=software asks for the software compositor. `straight`
  // draws a GPU window the way a renderer without premultiplied blending must (for comparison).
  static std::unique_ptr<Renderer> for_window(SDL_Window* window, std::string* error = nullptr,
                                              bool straight = false);
  // An off-screen w x h picture drawn by the software compositor (`threads` as there).
  static std::unique_ptr<Renderer> headless(int w, int h, std::string* error = nullptr,
                                            int threads = 0);
  // An off-screen w x h picture drawn by SDL's software renderer.
  static std::unique_ptr<Renderer> headless_sdl(int w, int h, std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Headless: a new picture of this size. Window: resizes the window.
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
  // As draw, but only when the picture differs from the last one drawn (or the output changed);
  // returns whether it drew.
  bool draw_if_changed(stage::Stage& s);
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
  // The software compositor's pixels of the last frame by the way they were drawn.
  const SoftCompositor::PathPixels& path_pixels() const { return soft_.path_pixels(); }
  SDL_Renderer* sdl() const { return renderer_; }  // null for a headless software compositor
  // Drawn by the software compositor (headless or into a window).
  bool is_software() const { return cache_->mode() == TextureMode::pixman; }
  bool has_vsync() const { return vsync_; }

 private:
  struct Quad {
    const stage::Drawing* d;
    CachedTexture* e;
    stage::Matrix m;  // the drawing's local space to device pixels
    stage::ColorTransform ct;
  };
  explicit Renderer(int threads = 0);
  void collect_all(stage::DisplayObject& root, const stage::Matrix& to_device);
  void collect(stage::DisplayObject& o, const stage::Matrix& parent,
               const stage::ColorTransform& parent_ct, double parent_blur, bool is_root);
  void collect_drawing(const stage::Drawing& d, const stage::Matrix& m,
                       const stage::ColorTransform& ct, double blur);
  uint64_t signature(const Letterbox& lb) const;
  void begin_stage(const Letterbox& lb);
  void draw_collected(const Letterbox& lb, uint64_t signature);
  void finish_frame();
  void composite_soft(const Quad& q);
  void draw_sdl(const Quad& q);
  void flush_batch();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target of SDL's software renderer, owned
  SDL_Texture* stream_ = nullptr;   // a software window's frame
  bool vsync_ = false;
  SoftCompositor soft_;
  std::unique_ptr<TextureCache> cache_;
  uint32_t background_ = 0x000000, bars_ = 0x000000;
  double base_scale_ = 1;  // scale buckets are relative to this
  stage::Stage::Quality quality_ = stage::Stage::Quality::high;  // of the stage being drawn
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;
  FrameStats frame_;
  int raster_threads_ = 1;  // rasterising a frame's missing pictures side by side
  std::vector<Quad> quads_;
  uint64_t last_signature_ = 0;
  bool drawn_ = false;
  // The run of quads waiting for one SDL_RenderGeometry call.
  SDL_Texture* batch_tex_ = nullptr;
  int batch_blend_ = -1;
  std::vector<SDL_Vertex> batch_;
  std::vector<int> batch_index_;
};

// Renders o alone into a PNG at `scale` device pixels per unit, framed by its bounds plus
// `margin` units, on an opaque `background` (0xRRGGBB).
bool render_object_png(stage::DisplayObject& o, const std::string& path, double scale = 1,
                       double margin = 4, uint32_t background = 0xFFFFFF,
                       std::string* error = nullptr);

}  // namespace render
