/*
 * Turns texture names into GL texture ids, uploading a picture when its name is first asked for
 * and keeping the id for later requests. A picture comes from a PNG under the asset directory,
 * else from the painter when the name implies a procedural kind, else it is a plain grey texel.
 * Names of one kind share a single texture, which the kind map owns. Changing the size limits
 * refills existing textures in place, files at once and painted kinds as later calls find them
 * finished, so ids already handed out stay valid. GL calls run throughout, so a current context is
 * needed from construction to destruction.
 */
#include "render/texture_library.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "render/mipmaps.h"
#include "render/texture_painter.h"
#include "render/texture_synth.h"

namespace zv {

namespace {
constexpr int kSynthSize = 256;
// Ground textures at grazing angles look best with a handful of samples; more costs fill rate a
// phone does not have.
constexpr float kAnisotropy = 8.0f;
}  // namespace

TextureLibrary::TextureLibrary(Log& log, std::string asset_dir)
    : log_(log),
      asset_dir_(std::move(asset_dir)),
      painter_(std::make_unique<TexturePainter>(kSynthSize, texture_kinds())) {
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max_anisotropy_);
    TextureImage plain;
    plain.width = plain.height = 1;
    plain.rgba = {255, 255, 255, 255};
    white_ = upload(plain).id;
    plain.rgba = {200, 200, 200, 255};
    unknown_ = upload(plain).id;
}

// Names that fell back to the grey texel or share a kind's texture hold borrowed ids; skipping
// them means each texture is deleted once, by its owner.
TextureLibrary::~TextureLibrary() {
    for (auto& [name, e] : textures_)
        if (e.id != unknown_ && !e.shared) glDeleteTextures(1, &e.id);
    for (auto& [kind, e] : kinds_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &unknown_);
}

bool TextureLibrary::load_file(const std::string& name, TextureImage& out) const {
    std::string path = asset_dir_ + "/textures/" + name + ".png";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // The 4 forces RGBA output, so the copy below is w * h * 4 bytes whatever channel count the
    // file reports.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        log_.write("render: texture " + path + " cannot be read (" + stbi_failure_reason() + ")");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

void TextureLibrary::start_painting() { painter_->start(); }

// Failures are cached too: a missing texture is logged once per name, and a file added afterwards
// is not noticed.
GLuint TextureLibrary::get(const std::string& name) {
    if (name.empty()) return white_;
    // A camera's picture, which the mirror pass hands the surface each frame (mirror_pass.h).
    if (name.starts_with("rt:")) return white_;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.id;
    TextureImage image;
    Entry e;
    const char* kind = texture_kind(name);
    if (load_file(name, image)) {
        e = upload(std::move(image));
        e.from_file = true;
        e.source = name;
    } else if (auto k = kind ? kinds_.find(kind) : kinds_.end(); k != kinds_.end()) {
        e = k->second;
        e.shared = true;
    } else if (auto made = kind ? painter_->take(kind) : std::nullopt) {
        e = upload(std::move(*made));
        e.source = kind;
        // Stored before `shared` is set, so the kind's entry stays the owner while the name's copy
        // is marked as borrowing.
        kinds_.emplace(kind, e);
        e.shared = true;
    } else {
        log_.write("render: no texture \"" + name + "\" (no textures/" + name +
                   ".png and no procedural kind in the name); drawn plain");
        e.id = unknown_;
    }
    textures_.emplace(name, e);
    return e.id;
}

// How many of the largest mip levels to drop, always leaving at least one. For 1024 x 512 with
// mip_limit 1 and max_side 256, the first limit brings the side to 512 and the loop halves it once
// more, giving 2. A max_side of 0 sets no limit.
int TextureLibrary::levels_left_out(int width, int height, int mip_limit, int max_side) {
    int side = std::max(1, std::max(width, height));
    int levels = 1 + static_cast<int>(std::floor(std::log2(side)));
    int out = std::clamp(mip_limit, 0, levels - 1);
    side = std::max(1, side >> out);
    while (max_side > 0 && side > max_side && side > 1) {
        side /= 2;
        ++out;
    }
    return out;
}

// With an id of 0 a new texture is made; otherwise that texture is refilled. The returned entry
// knows nothing of `source`, `shared` or `from_file`, so callers refilling a texture copy only
// `levels` from it.
TextureLibrary::Entry TextureLibrary::upload(TextureImage image, GLuint id, int old_levels) const {
    // The levels left out are made as the mip chain makes them, so the largest one kept holds the
    // texels it would have held as a level of the whole chain.
    for (int k = levels_left_out(image.width, image.height, mip_limit_, max_side_); k > 0; --k) {
        int w = 0, h = 0;
        image.rgba = half_level(image.width, image.height, image.rgba, w, h);
        image.width = w;
        image.height = h;
    }
    Entry e;
    e.wants_anisotropy = image.wants_anisotropy;
    e.id = id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    e.levels = upload_with_mipmaps(image.width, image.height, image.rgba);
    // Levels of a larger picture this texture held before would keep its whole old storage alive
    // in the driver: emptied, they let it go.
    for (int level = e.levels; level < old_levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    filter(e);
    return e;
}

// Setting 0 turns anisotropy off, 1 allows it for pictures that ask for it, 2 for all. The 1.0 is
// written explicitly because the texture may still carry a higher value from an earlier setting.
void TextureLibrary::filter(const Entry& e) const {
    glBindTexture(GL_TEXTURE_2D, e.id);
    if (max_anisotropy_ > 1.0f) {
        bool on = anisotropic_ >= 2 || (anisotropic_ == 1 && e.wants_anisotropy);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        on ? std::min(kAnisotropy, max_anisotropy_) : 1.0f);
    }
}

void TextureLibrary::remake_all() {
    // Painting a kind again gives the same picture (texture_synth.h); a file that can no longer
    // be read keeps the texture it made.
    std::vector<std::string> kinds;
    for (const auto& [kind, e] : kinds_) kinds.push_back(kind);
    for (const std::string& kind : kinds)
        if (std::find(repainting_.begin(), repainting_.end(), kind) == repainting_.end())
            repainting_.push_back(kind);
    // Only requests the pictures; the old ones stay in use until place_repainted() uploads the
    // new.
    if (!kinds.empty()) painter_->repaint(kinds);
    // Names sharing a kind are skipped here, since refilling the kind's texture updates them as
    // well.
    for (auto& [name, e] : textures_) {
        TextureImage image;
        if (e.from_file && load_file(e.source, image))
            e.levels = upload(std::move(image), e.id, e.levels).levels;
    }
}

// Without `wait`, kinds not yet painted stay listed for a later call; with it the list always ends
// empty, and a kind that yields no picture keeps its old one. The at() lookup holds because listed
// kinds come from kinds_, which never loses entries.
void TextureLibrary::place_repainted(bool wait) {
    std::erase_if(repainting_, [&](const std::string& kind) {
        auto image = wait ? painter_->take(kind) : painter_->take_if_painted(kind);
        if (!image) return wait;
        Entry& e = kinds_.at(kind);
        e.levels = upload(std::move(*image), e.id, e.levels).levels;
        return true;
    });
}

void TextureLibrary::finish_repainting() { place_repainted(true); }

// Also collects finished repaints, even when no setting changed, so it needs calling again after a
// resize for them to appear.
void TextureLibrary::set_filtering(int mip_limit, int anisotropic, int max_side) {
    mip_limit = std::clamp(mip_limit, 0, 8);
    anisotropic = std::clamp(anisotropic, 0, 2);
    max_side = std::max(0, max_side);
    if (!repainting_.empty()) place_repainted(false);
    const bool resize = mip_limit != mip_limit_ || max_side != max_side_;
    if (!resize && anisotropic == anisotropic_) return;
    // The members must be set before remake_all(), because upload() reads the limits from them.
    mip_limit_ = mip_limit;
    max_side_ = max_side;
    anisotropic_ = anisotropic;
    if (resize) remake_all();
    for (const auto& [name, e] : textures_)
        if (e.id != unknown_) filter(e);
}

}  // namespace zv
