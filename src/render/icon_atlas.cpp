/*
 * Paints icons into one texture at run time, from signed distance formulas rather than image
 * files. Small shape functions are combined into either a single silhouette (shape) or a layered
 * picture in its own colours (coloured), and paint_icon turns the result at each texel centre into
 * colour and coverage. IconAtlas::paint shares the icons among threads; paint_ahead may start it
 * early, and the constructor takes that result through painted, or paints on the spot, before
 * uploading it. The order of the Icon values matters twice: it sets an icon's cell and decides
 * which of the two ways draws it.
 */
#include "render/icon_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

#include "render/mipmaps.h"

namespace zv {

namespace {

// Rounded up, so a last row that is only partly filled still gets its place in the texture.
constexpr int kRows =
    (static_cast<int>(Icon::Count) + IconAtlas::kColumns - 1) / IconAtlas::kColumns;

// Signed distances in the cell's own units: -1..1 both ways, y up; negative inside.
float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float box(Vec2 p, Vec2 c, Vec2 half, float round = 0.0f) {
    Vec2 q = glm::abs(p - c) - half + round;
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
// A line with round ends, r being half its thickness. h is the nearest point's place along a to b,
// clamped so that points past an end measure to that end. a and b must differ, or the division is
// 0 by 0.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// A convex polygon, corners counter-clockwise.
float polygon(Vec2 p, std::initializer_list<Vec2> corners) {
    const Vec2* c = corners.begin();
    const std::size_t n = corners.size();
    // Lower than any edge distance in a cell, so the first edge replaces it.
    float d = -1e9f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % n];
        // Outward for counter-clockwise corners.
        Vec2 out = glm::normalize(Vec2(b.y - a.y, a.x - b.x));
        // The largest of the edge distances: negative only where p is behind every edge. Past a
        // corner this is less than the true distance: 0.3 and 0.4 beyond the two sides of a
        // square's corner gives 0.4, not 0.5.
        d = std::max(d, glm::dot(p - a, out));
    }
    return d;
}
// `width` is half the band: r 0.62 and width 0.1 cover radii 0.52 to 0.72.
float ring(Vec2 p, Vec2 c, float r, float width) { return std::fabs(circle(p, c, r)) - width; }
// Inside either shape is inside the result, since the smaller distance wins.
float unite(float a, float b) { return std::min(a, b); }
// Takes b out of a: negating b swaps its inside and outside, and the maximum keeps only what is
// inside both. Order matters, as anything united afterwards is not cut.
float cut(float a, float b) { return std::max(a, -b); }
// Turns the point clockwise, which makes the shape measured at the result appear turned
// counter-clockwise by the same angle. For example (0, 1) turned by 90 degrees becomes (1, 0).
Vec2 turn(Vec2 p, float degrees) {
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

// Points left, with its tip at x -0.75. The shaft starts at -0.1, a little inside the head's base
// at -0.05, so no seam shows between them.
float arrow(Vec2 p) {
    float head = polygon(p, {{-0.75f, 0.0f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}});
    return unite(head, box(p, {0.3f, 0.0f}, {0.4f, 0.2f}, 0.05f));
}

float gear(Vec2 p) {
    float d = circle(p, {0, 0}, 0.52f);
    for (int i = 0; i < 8; ++i)
        d = unite(
            d, box(turn(p, static_cast<float>(i) * 45.0f), {0.0f, 0.62f}, {0.12f, 0.18f}, 0.04f));
    return cut(d, circle(p, {0, 0}, 0.22f));
}

float star(Vec2 p) {
    // Five outer points joined through the inner ones: the union of five thin triangles.
    float d = 1e9f;
    for (int i = 0; i < 5; ++i) {
        Vec2 q = turn(p, static_cast<float>(i) * 72.0f);
        d = unite(d, polygon(q, {{0.0f, 0.85f}, {-0.25f, 0.08f}, {0.0f, -0.05f}, {0.25f, 0.08f}}));
    }
    // The inner corners lie at about 0.26 from the centre, so a disc of 0.32 fills the middle
    // where the five pieces meet.
    return unite(d, circle(p, {0, 0}, 0.32f));
}

float restart(Vec2 p) {
    float arc = ring(p, {0, 0}, 0.55f, 0.12f);
    // Open the ring at the top right and put the arrow head there.
    arc = cut(arc, polygon(p, {{0.0f, 0.0f}, {1.0f, 0.2f}, {1.0f, 1.0f}, {0.2f, 1.0f}}));
    float head = polygon(p, {{0.12f, 0.85f}, {0.12f, 0.25f}, {0.62f, 0.55f}});
    // Added after the cut, which would otherwise take away part of the head too.
    return unite(arc, head);
}

float lamp(Vec2 p) {
    // A headlamp seen from the side, shining to the right.
    return cut(circle(p, {-0.15f, 0.0f}, 0.42f), box(p, {-0.75f, 0.0f}, {0.45f, 1.0f}));
}

// Three rays from the lamp. `droop` lowers only their far ends: 0.25 slopes them down, 0 keeps
// them level.
float beams(Vec2 p, float droop) {
    float d = 1e9f;
    for (int i = -1; i <= 1; ++i) {
        float y = static_cast<float>(i) * 0.28f;
        d = unite(d, segment(p, {0.4f, y}, {0.85f, y - droop}, 0.06f));
    }
    return d;
}

// A chassis from above, the front at the top: driven wheels solid, the others as outlines.
float drive(Vec2 p, bool front, bool rear) {
    // The shaft between the axles, then the front axle at y 0.55 and the rear one at -0.55.
    float d = unite(segment(p, {0, -0.55f}, {0, 0.55f}, 0.07f),
                    unite(segment(p, {-0.45f, 0.55f}, {0.45f, 0.55f}, 0.06f),
                          segment(p, {-0.45f, -0.55f}, {0.45f, -0.55f}, 0.06f)));
    for (float y : {0.55f, -0.55f}) {
        bool driven = y > 0 ? front : rear;
        for (float x : {-0.55f, 0.55f}) {
            float wheel = box(p, {x, y}, {0.14f, 0.26f}, 0.07f);
            // The absolute value turns the solid wheel into an outline: it is inside where the
            // wheel's distance lies between -0.08 and 0, so the line is 0.08 thick and doesn't
            // grow past the wheel's edge.
            d = unite(d, driven ? wheel : std::fabs(wheel + 0.04f) - 0.04f);
        }
    }
    return d;
}

// The silhouette of a one-colour icon as a distance at p, negative inside. paint_icon calls it
// with p scaled up a little, and coloured borrows the padlock from here for its locked card. A new
// icon needs a case here or, if it has its own colours, a place in the later part of the enum.
float shape(Icon icon, Vec2 p) {
    switch (icon) {
        case Icon::Pause:
            return unite(box(p, {-0.3f, 0}, {0.15f, 0.6f}, 0.06f),
                         box(p, {0.3f, 0}, {0.15f, 0.6f}, 0.06f));
        case Icon::Play:
            return polygon(p, {{-0.45f, -0.65f}, {0.7f, 0.0f}, {-0.45f, 0.65f}});
        case Icon::ArrowLeft:
            return arrow(p);
        case Icon::ArrowRight:
            return arrow(turn(p, 180.0f));
        case Icon::ArrowUp:
            return arrow(turn(p, 90.0f));
        case Icon::ArrowDown:
            return arrow(turn(p, -90.0f));
        case Icon::Gear:
            return gear(p);
        case Icon::Home:
            return unite(
                polygon(p, {{-0.8f, 0.05f}, {0.8f, 0.05f}, {0.0f, 0.75f}}),
                cut(box(p, {0, -0.35f}, {0.5f, 0.4f}), box(p, {0, -0.5f}, {0.15f, 0.26f})));
        case Icon::Restart:
            return restart(p);
        case Icon::Close:
            return unite(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                         segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
        case Icon::Check:
            return unite(segment(p, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.13f),
                         segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.13f));
        case Icon::Star:
            return star(p);
        case Icon::Coin:
            // The ring starts at radius 0.52 and the disc ends at 0.38, which leaves a clear gap
            // between them.
            return unite(ring(p, {0, 0}, 0.62f, 0.1f), circle(p, {0, 0}, 0.38f));
        case Icon::SteeringWheel: {
            float d = ring(p, {0, 0}, 0.62f, 0.11f);
            d = unite(d, circle(p, {0, 0}, 0.16f));
            d = unite(d, segment(p, {-0.6f, 0.05f}, {0.6f, 0.05f}, 0.07f));
            return unite(d, segment(p, {0.0f, 0.0f}, {0.0f, -0.6f}, 0.07f));
        }
        // Five slots, 0.25 apart, are cut through the pad from y -0.5 to 0.5.
        case Icon::Gas: {
            float d = box(p, {0, 0}, {0.32f, 0.75f}, 0.12f);
            for (int i = -2; i <= 2; ++i)
                d = cut(d, box(p, {0, static_cast<float>(i) * 0.25f}, {0.2f, 0.035f}));
            return d;
        }
        case Icon::Brake: {
            float d = box(p, {0, 0}, {0.62f, 0.45f}, 0.12f);
            for (int i = -1; i <= 1; ++i)
                d = cut(d, box(p, {0, static_cast<float>(i) * 0.25f}, {0.45f, 0.04f}));
            return d;
        }
        case Icon::Sound: {
            float d =
                unite(box(p, {-0.5f, 0}, {0.15f, 0.2f}),
                      polygon(p, {{-0.4f, -0.2f}, {0.05f, -0.6f}, {0.05f, 0.6f}, {-0.4f, 0.2f}}));
            float waves = cut(ring(p, {0.05f, 0}, 0.4f, 0.06f),
                              polygon(p, {{0.05f, 0.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}}));
            return unite(d, cut(waves, box(p, {-0.5f, 0}, {0.5f, 1.0f})));
        }
        // The box takes away the ring below y 0.2, so just the upper arch is left above the body.
        case Icon::Lock:
            return unite(box(p, {0, -0.25f}, {0.5f, 0.4f}, 0.08f),
                         cut(ring(p, {0, 0.2f}, 0.3f, 0.09f), box(p, {0, -0.2f}, {1.0f, 0.4f})));
        case Icon::Camera:
            return cut(unite(box(p, {0, -0.1f}, {0.72f, 0.45f}, 0.1f),
                             box(p, {0, 0.4f}, {0.25f, 0.12f}, 0.04f)),
                       ring(p, {0, -0.1f}, 0.25f, 0.05f));
        case Icon::Music:
            return unite(unite(circle(p, {-0.3f, -0.45f}, 0.2f),
                               segment(p, {-0.12f, -0.45f}, {-0.12f, 0.6f}, 0.06f)),
                         segment(p, {-0.12f, 0.6f}, {0.35f, 0.35f}, 0.07f));
        case Icon::Fuel:
            return unite(cut(box(p, {-0.15f, -0.05f}, {0.4f, 0.62f}, 0.08f),
                             box(p, {-0.15f, 0.25f}, {0.24f, 0.16f})),
                         segment(p, {0.25f, 0.3f}, {0.55f, -0.2f}, 0.06f));
        case Icon::Circle:
            return circle(p, {0, 0}, 0.62f);
        case Icon::Joystick:
            return unite(ring(p, {0, 0}, 0.7f, 0.06f), circle(p, {0, 0}, 0.32f));
        case Icon::Mirror: {
            // A truck's side mirror: a tall glass with a glint on its frame, on an arm to the cab.
            float frame = box(p, {0.18f, 0.08f}, {0.34f, 0.56f}, 0.14f);
            // Smaller than the frame by 0.1 on each side. It is cut out first and the glint added
            // afterwards, or the cut would remove the glint as well.
            float glass = box(p, {0.18f, 0.08f}, {0.24f, 0.46f}, 0.08f);
            float glint = segment(p, {0.04f, -0.12f}, {0.3f, 0.3f}, 0.05f);
            float arm = unite(segment(p, {-0.16f, 0.3f}, {-0.72f, 0.12f}, 0.07f),
                              segment(p, {-0.16f, -0.2f}, {-0.72f, 0.0f}, 0.07f));
            return unite(unite(cut(frame, glass), glint), arm);
        }
        case Icon::Loading: {
            // Three quarters of a ring with round ends; a spinner turns it.
            float d = cut(ring(p, {0, 0}, 0.58f, 0.11f),
                          polygon(p, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}));
            // The discs sit on the ring's middle radius, 0.58, at the two cut ends, and their
            // radius equals the band's half width, so they round the ends without a step.
            return unite(d,
                         unite(circle(p, {0.58f, 0.0f}, 0.11f), circle(p, {0.0f, 0.58f}, 0.11f)));
        }
        case Icon::Frame:
            // A hollow square: the band lies between the box's edge and 0.1 inside it, so the
            // outer size stays 0.85.
            return std::fabs(box(p, {0, 0}, {0.85f, 0.85f}, 0.18f) + 0.05f) - 0.05f;
        case Icon::LightsOff:
            return unite(lamp(p), segment(p, {-0.7f, -0.6f}, {0.6f, 0.6f}, 0.06f));
        case Icon::LightsLow:
            return unite(lamp(p), beams(p, 0.25f));
        case Icon::LightsHigh:
            return unite(lamp(p), beams(p, 0.0f));
        case Icon::DriveFront:
            return drive(p, true, false);
        case Icon::DriveRear:
            return drive(p, false, true);
        case Icon::DriveAll:
            return drive(p, true, true);
        case Icon::Buttons:
            return unite(polygon(p, {{-0.85f, 0.0f}, {-0.25f, -0.5f}, {-0.25f, 0.5f}}),
                         polygon(p, {{0.85f, 0.0f}, {0.25f, 0.5f}, {0.25f, -0.5f}}));
        case Icon::Tilt: {
            float phone = box(turn(p, 20.0f), {0, 0}, {0.3f, 0.6f}, 0.08f);
            float screen = box(turn(p, 20.0f), {0, 0.05f}, {0.22f, 0.45f}, 0.03f);
            // Everything between y -0.55 and 0.55 is removed, leaving one arc above the phone and
            // one below.
            float arc = cut(ring(p, {0, 0}, 0.78f, 0.05f), box(p, {0, 0}, {1.0f, 0.55f}));
            return unite(cut(phone, screen), arc);
        }
        case Icon::Truck: {
            // From the side, the cab on the right: a load on the bed, the wheels clear of the body.
            float body = unite(box(p, {0.46f, 0.06f}, {0.24f, 0.32f}, 0.07f),
                               box(p, {-0.27f, 0.1f}, {0.43f, 0.24f}, 0.04f));
            body = unite(body, box(p, {0.0f, -0.2f}, {0.72f, 0.07f}, 0.03f));
            body = cut(body, box(p, {0.51f, 0.19f}, {0.13f, 0.1f}, 0.03f));
            // The cut for a wheel is 0.23 in radius and the wheel 0.16, which keeps a gap of 0.07
            // around it. Each wheel is added after its own cut, and the two are too far apart for
            // the second cut to reach the first wheel.
            for (float x : {-0.45f, 0.45f})
                body =
                    unite(cut(body, circle(p, {x, -0.36f}, 0.23f)), circle(p, {x, -0.36f}, 0.16f));
            return body;
        }
        case Icon::Mountain: {
            float peaks = unite(polygon(p, {{-0.85f, -0.55f}, {0.85f, -0.55f}, {0.15f, 0.65f}}),
                                polygon(p, {{-0.95f, -0.55f}, {0.05f, -0.55f}, {-0.45f, 0.2f}}));
            // A road winding up the big peak, cut out of it.
            float road = unite(segment(p, {-0.25f, -0.55f}, {0.35f, -0.2f}, 0.045f),
                               segment(p, {0.35f, -0.2f}, {0.0f, 0.1f}, 0.045f));
            return cut(peaks, road);
        }
        case Icon::ParkingSign: {
            float frame = std::fabs(box(p, {0, 0}, {0.68f, 0.68f}, 0.16f) + 0.06f) - 0.06f;
            float stem = segment(p, {-0.2f, -0.42f}, {-0.2f, 0.4f}, 0.1f);
            float bowl =
                cut(ring(p, {0.0f, 0.18f}, 0.2f, 0.09f), box(p, {-0.5f, 0.18f}, {0.3f, 0.4f}));
            bowl = unite(bowl, unite(segment(p, {-0.2f, 0.38f}, {0.0f, 0.38f}, 0.09f),
                                     segment(p, {-0.2f, -0.02f}, {0.0f, -0.02f}, 0.09f)));
            return unite(frame, unite(stem, bowl));
        }
        case Icon::Compass: {
            // Only the needle uses the turned point. The ring is round and needs no turning.
            Vec2 q = turn(p, 40.0f);
            float needle =
                polygon(q, {{0.0f, -0.52f}, {0.15f, 0.0f}, {0.0f, 0.52f}, {-0.15f, 0.0f}});
            return unite(ring(p, {0, 0}, 0.68f, 0.07f),
                         cut(needle, circle(q, {0.0f, 0.0f}, 0.06f)));
        }
        default:
            break;
    }
    // Well outside, so an icon without a case comes out fully transparent: even the dark rim ends
    // at 0.07.
    return 1.0f;
}

// Paints `colour` over `under` where the distance d is inside, with a one-texel soft edge.
Vec4 paint_over(Vec4 under, Vec3 colour, float d) {
    const float texel = 2.0f / IconAtlas::kCell;
    // Coverage is 0.5 exactly on the edge and reaches 1 half a texel inside and 0 half a texel
    // outside. This holds only for distances in cell units, so scaled shapes must be scaled back
    // first.
    float a = std::clamp(0.5f - d / texel, 0.0f, 1.0f);
    return Vec4(glm::mix(Vec3(under), colour, a), std::max(under.a, a));
}

// A medal: a ribbon above a disc with a darker rim and a lighter star; no prize is a grey disc
// struck through.
Vec4 medal(Icon icon, Vec2 p, Vec4 c) {
    // Greys for icons that match none of the tests below, such as MedalNone. The comma in each
    // assignment puts both colours under the one `if`.
    Vec3 metal(0.55f, 0.57f, 0.6f), ribbon(0.35f, 0.37f, 0.42f);
    if (icon == Icon::MedalGold || icon == Icon::ParkingCardGold)
        metal = {1.0f, 0.78f, 0.2f}, ribbon = {0.8f, 0.15f, 0.15f};
    if (icon == Icon::MedalSilver || icon == Icon::ParkingCardSilver)
        metal = {0.8f, 0.83f, 0.88f}, ribbon = {0.15f, 0.35f, 0.8f};
    if (icon == Icon::MedalBronze || icon == Icon::ParkingCardBronze)
        metal = {0.8f, 0.5f, 0.25f}, ribbon = {0.15f, 0.6f, 0.3f};
    c = paint_over(c, ribbon,
                   polygon(p, {{-0.42f, 0.92f}, {-0.12f, 0.92f}, {0.12f, 0.2f}, {-0.18f, 0.2f}}));
    c = paint_over(c, ribbon * 0.8f,
                   polygon(p, {{0.12f, 0.92f}, {0.42f, 0.92f}, {0.18f, 0.2f}, {-0.12f, 0.2f}}));
    const Vec2 centre(0.0f, -0.25f);
    // The darker disc goes down first; the brighter one, 0.12 smaller in radius, leaves its border
    // showing as the rim.
    c = paint_over(c, metal * 0.7f, circle(p, centre, 0.62f));
    c = paint_over(c, metal, circle(p, centre, 0.5f));
    if (icon == Icon::MedalNone)
        return paint_over(c, Vec3(0.2f), segment(p, {-0.38f, -0.63f}, {0.38f, 0.13f}, 0.08f));
    // The star is shrunk by dividing the point by 0.42; multiplying the distance by 0.42 brings it
    // back to cell units, so its edge stays one texel soft. The minimum stops the lightened metal
    // from going above 1: gold's red would be 1.25.
    return paint_over(c, glm::min(metal * 1.25f, Vec3(1.0f)), star((p - centre) / 0.42f) * 0.42f);
}

Vec4 parking_picture(Icon icon, Vec2 p) {
    Vec4 c(0.0f);
    if (icon == Icon::Cone) {
        const Vec3 orange(1.0f, 0.45f, 0.05f), white(0.97f);
        c = paint_over(c, Vec3(0.15f), box(p, {0.0f, -0.78f}, {0.8f, 0.1f}, 0.05f));
        c = paint_over(
            c, orange,
            polygon(p, {{-0.6f, -0.7f}, {0.6f, -0.7f}, {0.12f, 0.85f}, {-0.12f, 0.85f}}));
        // The larger of two distances is inside only where both are, so the wide white bands are
        // clipped to the cone's sloping sides. The polygon must stay the same as the orange one
        // above.
        for (float y : {-0.3f, 0.25f})
            c = paint_over(
                c, white,
                std::max(
                    box(p, {0.0f, y}, {1.0f, 0.1f}),
                    polygon(p, {{-0.6f, -0.7f}, {0.6f, -0.7f}, {0.12f, 0.85f}, {-0.12f, 0.85f}})));
        return c;
    }
    // Relies on the order of the Icon values: those up to MedalNone are bare medals, and what is
    // left below is a card.
    if (icon <= Icon::MedalNone) return medal(icon, p, c);
    // A level card of the parking panel: a slate-blue card with a bay's white lines at its foot,
    // and the medal won in its top right corner.
    float card = box(p, {0, 0}, {0.92f, 0.92f}, 0.16f);
    // Blends from the darker blue at y -1 to the lighter one at y 1.
    Vec3 colour = glm::mix(Vec3(0.16f, 0.3f, 0.58f), Vec3(0.25f, 0.45f, 0.8f),
                           std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f));
    c = paint_over(c, colour, card);
    for (float x : {-0.5f, 0.5f})
        c = paint_over(c, Vec3(0.9f), box(p, {x, -0.68f}, {0.04f, 0.18f}));
    c = paint_over(c, Vec3(0.9f), box(p, {0.0f, -0.84f}, {0.54f, 0.035f}));
    if (icon == Icon::ParkingCard) return c;
    const Vec2 corner(0.55f, 0.5f);
    // Drawn on a transparent ground at 0.42 of its size, so that the badge's own coverage can
    // decide below where the card shows through.
    Vec4 badge = medal(icon, (p - corner) / 0.42f, Vec4(0.0f));
    return Vec4(glm::mix(Vec3(c), Vec3(badge), badge.a), std::max(c.a, badge.a));
}

// The pictures in their own colours: straight colour and coverage at p.
Vec4 coloured(Icon icon, Vec2 p) {
    auto over = [](Vec4 under, Vec3 colour, float d, float texel) {
        // The same soft edge as in paint_over, with the texel size passed in.
        float a = std::clamp(0.5f - d / texel, 0.0f, 1.0f);
        return Vec4(glm::mix(Vec3(under), colour, a), std::max(under.a, a));
    };
    const float t = 2.0f / IconAtlas::kCell;
    Vec4 c(0.0f);
    if (icon == Icon::FlagEnglish || icon == Icon::FlagRussian) {
        float field = box(p, {0, 0}, {0.9f, 0.6f}, 0.06f);
        if (icon == Icon::FlagRussian) {
            // The colour is chosen by height alone and `field` gives the outline. The field runs
            // from y -0.6 to 0.6, so the limits at -0.2 and 0.2 make three equal stripes.
            Vec3 stripe = p.y > 0.2f    ? Vec3(0.97f)
                          : p.y > -0.2f ? Vec3(0.0f, 0.22f, 0.65f)
                                        : Vec3(0.84f, 0.17f, 0.12f);
            return over(c, stripe, field, t);
        }
        // The crosses of the Union flag over its blue field, kept simple enough to read small.
        Vec3 colour(0.0f, 0.14f, 0.49f);
        // Stretched so that the field's corners are at 1 and -1, which makes the diagonals simply
        // x = y and x = -y. The factor 0.6 afterwards brings the values back to the scale of the
        // height.
        Vec2 q(p.x / 0.9f, p.y / 0.6f);
        float diagonal = std::min(std::fabs(q.x - q.y), std::fabs(q.x + q.y)) * 0.6f;
        // Later tests overwrite earlier ones, so each wide white band must come before its
        // narrower red one, and the upright cross after the diagonals it covers. At p (0, 0.1),
        // for example, `cross` is 0 and the final colour is red.
        if (diagonal < 0.11f) colour = Vec3(0.97f);
        if (diagonal < 0.045f) colour = Vec3(0.8f, 0.07f, 0.18f);
        float cross = std::min(std::fabs(p.x), std::fabs(p.y));
        if (cross < 0.16f) colour = Vec3(0.97f);
        if (cross < 0.09f) colour = Vec3(0.8f, 0.07f, 0.18f);
        return over(c, colour, field, t);
    }
    // Another range that depends on the order of the Icon values; keep the medals and parking
    // pictures together when adding one.
    if (icon >= Icon::MedalGold && icon <= Icon::ParkingCardBronze) return parking_picture(icon, p);
    // A season card: sky, hills, the sun or snow, in the season's colours.
    float card = box(p, {0, 0}, {0.92f, 0.92f}, 0.16f);
    // These colours serve any card that has no branch of its own below.
    Vec3 sky_top(0.35f, 0.6f, 0.92f), sky_low(0.7f, 0.85f, 0.97f), hill(0.3f, 0.62f, 0.24f),
        sun(1.0f, 0.85f, 0.3f);
    if (icon == Icon::Autumn) {
        sky_top = {0.85f, 0.55f, 0.35f};
        sky_low = {0.98f, 0.82f, 0.55f};
        hill = {0.78f, 0.42f, 0.14f};
        sun = {1.0f, 0.7f, 0.35f};
    } else if (icon == Icon::Winter) {
        sky_top = {0.55f, 0.7f, 0.88f};
        sky_low = {0.85f, 0.9f, 0.97f};
        hill = {0.95f, 0.97f, 1.0f};
        sun = {1.0f, 1.0f, 0.95f};
    } else if (icon == Icon::Spring) {
        sky_top = {0.45f, 0.75f, 0.95f};
        sky_low = {0.8f, 0.93f, 0.98f};
        hill = {0.5f, 0.8f, 0.35f};
        sun = {1.0f, 0.92f, 0.5f};
    } else if (icon == Icon::LockedCard) {
        sky_top = sky_low = {0.35f, 0.37f, 0.4f};
        hill = {0.25f, 0.27f, 0.3f};
        sun = {0.45f, 0.47f, 0.5f};
    }
    // The lower sky colour at the bottom of the cell, the upper one at the top.
    Vec3 colour = glm::mix(sky_low, sky_top, std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f));
    c = over(c, colour, card, t);
    // Taking the maximum with `card` clips the sun to the card; the hills below are clipped the
    // same way.
    c = over(c, sun, std::max(circle(p, {0.45f, 0.45f}, 0.2f), card), t);
    // Height above a wavy line that runs between y -0.33 and 0.03, negative below it. It is
    // measured straight up and not to the nearest point, which is close enough for such gentle
    // slopes.
    float ground = std::max(p.y - (-0.15f + 0.18f * std::sin(p.x * 3.2f + 0.6f)), card);
    // The farther hill, darker and higher, is painted before the near one so that the near one
    // covers its foot.
    c = over(c, hill * 0.85f, std::max(p.y - (0.02f + 0.12f * std::sin(p.x * 2.1f - 1.0f)), card),
             t);
    c = over(c, hill, ground, t);
    // Four blossoms, all far enough from the card's edge to need no clipping.
    if (icon == Icon::Spring)
        for (Vec2 f :
             {Vec2(-0.55f, -0.5f), Vec2(-0.1f, -0.65f), Vec2(0.35f, -0.45f), Vec2(0.65f, -0.7f)})
            c = over(c, Vec3(1.0f, 0.6f, 0.75f), circle(p, f, 0.06f), t);
    if (icon == Icon::LockedCard) {
        // The padlock is drawn at 0.55 of its size and a little below the middle; the distance is
        // multiplied back by 0.55, as for the medal's star.
        Vec2 q = (p - Vec2(0.0f, -0.05f)) / 0.55f;
        c = over(c, Vec3(0.92f), shape(Icon::Lock, q) * 0.55f, t);
    }
    return c;
}

// One-colour icons must therefore come before FlagEnglish in the enum, and coloured ones from
// there up to Count.
bool is_coloured(Icon icon) { return icon >= Icon::FlagEnglish && icon < Icon::Count; }

}  // namespace

bool IconAtlas::in_own_colours(Icon icon) { return is_coloured(icon); }

// The left, lower, right and upper texture coordinates of the icon's cell, from 0 to 1. The column
// and row must be worked out as in paint_icon, or an icon would show another one's picture.
Vec4 IconAtlas::cell(Icon icon) {
    int i = static_cast<int>(icon);
    int col = i % kColumns, row = i / kColumns;
    float w = static_cast<float>(kColumns * kCell), h = static_cast<float>(kRows * kCell);
    return {static_cast<float>(col * kCell) / w, static_cast<float>(row * kCell) / h,
            static_cast<float>((col + 1) * kCell) / w, static_cast<float>((row + 1) * kCell) / h};
}

namespace {

// Fills the one cell of icon i and writes nowhere else, which is what lets several threads run it
// on the same picture at once.
void paint_icon(IconPixels& out, int i) {
    const float texel = 2.0f / IconAtlas::kCell;  // one texel in cell units
    const float rim = 0.07f;                      // the dark rim's width
    const int kCell = IconAtlas::kCell;
    int ox = (i % IconAtlas::kColumns) * kCell, oy = (i / IconAtlas::kColumns) * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Texture rows run from v = 0 up, so row y is the shape's y going up too.
            Vec2 p((static_cast<float>(x) + 0.5f) / kCell * 2.0f - 1.0f,
                   (static_cast<float>(y) + 0.5f) / kCell * 2.0f - 1.0f);
            std::uint8_t* px =
                &out.rgba[(static_cast<std::size_t>(oy + y) * out.width + ox + x) * 4];
            if (is_coloured(static_cast<Icon>(i))) {
                // Clamped before the conversion to bytes, where a value outside 0 to 1 would wrap
                // round.
                Vec4 c = glm::clamp(coloured(static_cast<Icon>(i), p), Vec4(0.0f), Vec4(1.0f));
                for (int k = 0; k < 4; ++k)
                    px[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
                continue;
            }
            // Scaling the point by 1.1 shrinks the shape by as much, which leaves room for the
            // rim: a tip at 0.85 ends up at about 0.77. Dividing by 1.1 returns the distance to
            // cell units.
            float d = shape(static_cast<Icon>(i), p * 1.1f) / 1.1f;
            float inside = std::clamp(0.5f - d / texel, 0.0f, 1.0f);
            // Strongest at the edge and inside, 0.45, and fading to nothing 0.07 outside it. At d
            // 0.035 it is 0.225.
            float shadow = std::clamp(1.0f - d / rim, 0.0f, 1.0f) * 0.45f;
            // White laid over the black rim. On the edge itself, inside is 0.5 and shadow 0.45, so
            // alpha is 0.725 and white 0.5 / 0.725, about 0.69: the texel becomes grey 176 with
            // alpha 185. The test for zero avoids dividing by it.
            float alpha = inside + shadow * (1.0f - inside);
            float white = alpha > 0.0f ? inside / alpha : 0.0f;
            auto g = static_cast<std::uint8_t>(std::lround(white * 255.0f));
            px[0] = px[1] = px[2] = g;
            px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
}

}  // namespace

IconPixels IconAtlas::paint() {
    IconPixels out;
    out.width = kColumns * kCell;
    out.height = kRows * kCell;
    // Given its full size before any thread starts, and not resized after, since the threads write
    // through pointers into it.
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    // Half a million distance-field texels: about a tenth of a second on one core, which the first
    // picture would wait for. Each icon is its own cells, so the cores share them out.
    const int icons = static_cast<int>(Icon::Count);
    // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves one
    // worker, the calling thread.
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    std::atomic<int> next{0};
    auto work = [&] {
        // fetch_add returns the value before the addition, so each index goes to exactly one
        // thread, and a thread that finishes early simply takes the next icon.
        for (int i; (i = next.fetch_add(1)) < icons;) paint_icon(out, i);
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the caller works too: four workers are three helpers and this thread.
    for (int k = 1; k < workers; ++k) helpers.emplace_back(work);
    work();
    // Must come before the return: the helpers still use `out` and `next`, and destroying a thread
    // that was not joined ends the program.
    for (std::thread& t : helpers) t.join();
    return out;
}

namespace {
// Guards painted_ahead, which paint_ahead and painted may reach from different threads.
std::mutex ahead_mutex;
std::future<IconPixels> painted_ahead;
}  // namespace

void IconAtlas::paint_ahead() {
    std::lock_guard<std::mutex> lock(ahead_mutex);
    // A second call while a result is waiting does nothing. The async policy starts the work on
    // its own thread at once, instead of putting it off until someone asks for the result.
    if (!painted_ahead.valid()) painted_ahead = std::async(std::launch::async, &IconAtlas::paint);
}

IconPixels IconAtlas::painted() {
    std::future<IconPixels> ahead;
    {
        std::lock_guard<std::mutex> lock(ahead_mutex);
        // Moving the future out leaves painted_ahead invalid, so the result is handed out once and
        // a later paint_ahead can start again. The lock ends here, before the wait in get, so that
        // no other caller is held up by it.
        ahead = std::move(painted_ahead);
    }
    // Waits if the early painting is still running; with none started, it paints here and now.
    return ahead.valid() ? ahead.get() : paint();
}

// Needs a current GL context, unlike paint and paint_ahead, which only touch memory.
IconAtlas::IconAtlas() {
    IconPixels pixels = painted();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    upload_with_mipmaps(pixels.width, pixels.height, pixels.rgba);
    // Reads between mip levels, so the texture needs its whole chain of them to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

IconAtlas::~IconAtlas() { glDeleteTextures(1, &texture_); }

}  // namespace zv
