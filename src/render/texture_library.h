#pragma once

// Every texture the scene names, made once: an image file from the asset folder
// (textures/NAME.png) when there is one, else the procedural picture its name asks for
// (texture_synth.h), one texture for every name of the same kind, painted ahead of need on a
// thread of its own (texture_painter.h). A name that is neither is logged once and shown as a
// plain light grey, so the colour of its material still reads. "" is plain white.
//
// The display settings' mip limit (top mip levels skipped, for memory and speed on weak phones)
// and anisotropic filtering (0 off, 1 on ground textures, 2 on all) apply to every texture and
// follow changes of the settings. A texture holds only the levels that are drawn: the ones the mip
// limit skips are not uploaded at all (a picture without its top level holds a quarter of the
// texels, which a software renderer keeps in the process's memory), and the quality level caps the
// side (quality_profile.h). The largest level kept is the very level the limit used to start from,
// so the picture is the same. When the limit or the cap changes, every texture is made again from
// its source into the same texture name, so whoever holds the name keeps drawing it: a file is
// read again at once, a kind is painted again on the painter's thread (a second for all of them on
// one core, which a press of the settings' arrow must not freeze for) and keeps its old picture
// until the new one is done, a few frames later.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv {

class Log;
class TexturePainter;
struct TextureImage;

class TextureLibrary {
  public:
    TextureLibrary(Log& log, std::string asset_dir);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    GLuint get(const std::string& name);
    // From now on the procedural textures are painted ahead of need (texture_painter.h).
    void start_painting();
    GLuint white() const { return white_; }
    // Applied to every texture when they differ from the last call. `max_side` caps the largest
    // level's side (0: no cap).
    void set_filtering(int mip_limit, int anisotropic, int max_side = 0);
    bool anisotropy_supported() const { return max_anisotropy_ > 1.0f; }
    // How many top levels of a width x height picture are left out under that limit and cap: the
    // limit's (never the last level), then halvings until the larger side is within the cap.
    static int levels_left_out(int width, int height, int mip_limit, int max_side);
    // Kinds being painted again after a change of the limit or the cap, which the next calls of
    // set_filtering() put in place as they are done.
    bool repainting() const { return !repainting_.empty(); }
    // Waits for them and puts them in place.
    void finish_repainting();

  private:
    struct Entry {
        GLuint id = 0;
        int levels = 1;
        bool wants_anisotropy = false;
        bool shared = false;     // a kind's texture, owned by kinds_
        bool from_file = false;  // made from textures/<source>.png, else from the kind <source>
        std::string source;
    };
    // Into `id`, which held `old_levels` levels, or into a new texture when it is 0.
    Entry upload(TextureImage image, GLuint id = 0, int old_levels = 0) const;
    void filter(const Entry& e) const;
    bool load_file(const std::string& name, TextureImage& out) const;
    // Every texture made again from its source at the current limit and cap: the files at once,
    // the kinds once painted again.
    void remake_all();
    // Kinds painted again since: into their textures.
    void place_repainted(bool wait);

    Log& log_;
    std::string asset_dir_;
    std::unordered_map<std::string, Entry> textures_;  // by name
    std::unordered_map<std::string, Entry> kinds_;     // procedural ones, by kind
    std::unique_ptr<TexturePainter> painter_;
    std::vector<std::string> repainting_;  // kinds
    GLuint white_ = 0;
    GLuint unknown_ = 0;
    int mip_limit_ = 0;
    int max_side_ = 0;
    int anisotropic_ = 0;
    float max_anisotropy_ = 1.0f;
};

}  // namespace zv
