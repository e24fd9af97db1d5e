/*
 * Turns a shape name and a box into an SVG path string, and answers how other drawing should treat
 * that shape. ShapePath sends round shapes to their own builders and the rest to RoundedPolygon
 * with a corner list from Corners. BodyOf and ShapePath both use Narrowed for the capsules, so the
 * two agree on where a capsule lies. Shapes are matched by exact name: an unknown one yields a
 * path with no outline, and its content box is the whole box.
 */
#include "engine/render/PlateShapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

struct Point {
    float X, Y;
};

/// Corners of the polygonal shapes, in the unit square.
std::vector<Point> Corners(std::string_view shape) {
    // Corners run clockwise from the top or top left with y pointing down, and are joined in that
    // order, so reordering them changes the outline.
    if (shape == "hexagon") return {{0.5f, 0}, {0.97f, 0.25f}, {0.97f, 0.75f}, {0.5f, 1}, {0.03f, 0.75f}, {0.03f, 0.25f}};
    if (shape == "diamond") return {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    if (shape == "octagon")
        return {{0.3f, 0}, {0.7f, 0}, {1, 0.3f}, {1, 0.7f}, {0.7f, 1}, {0.3f, 1}, {0, 0.7f}, {0, 0.3f}};
    if (shape == "shield") return {{0, 0.02f}, {0.5f, 0}, {1, 0.02f}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
    // The base bows down to a blunt point: a flat one would stand on its lip like on a slab.
    if (shape == "triangle") return {{0.5f, 0}, {1, 0.88f}, {0.5f, 1}, {0, 0.88f}};
    if (shape == "pentagon") return {{0.5f, 0}, {1, 0.38f}, {0.81f, 1}, {0.19f, 1}, {0, 0.38f}};
    if (shape == "tag") return {{0, 0}, {0.78f, 0}, {1, 0.5f}, {0.78f, 1}, {0, 1}};
    if (shape == "cross")
        return {{0.3f, 0}, {0.7f, 0}, {0.7f, 0.3f}, {1, 0.3f}, {1, 0.7f}, {0.7f, 0.7f},
                {0.7f, 1}, {0.3f, 1}, {0.3f, 0.7f}, {0, 0.7f}, {0, 0.3f}, {0.3f, 0.3f}};
    if (shape == "star") {
        std::vector<Point> points;
        constexpr int Tips = 8;
        constexpr float Inner = 0.72f;
        // Even points are tips at distance 0.5 from the centre and odd ones are notches at 0.36.
        // Subtracting a quarter turn puts the first tip at the top, (0.5, 0), and the points are
        // 22.5 degrees apart.
        for (int i = 0; i < Tips * 2; ++i) {
            const float angle = float(M_PI) * float(i) / Tips - float(M_PI) / 2;
            const float reach = (i % 2 == 0 ? 1.0f : Inner) * 0.5f;
            points.push_back({0.5f + reach * std::cos(angle), 0.5f + reach * std::sin(angle)});
        }
        return points;
    }
    // An unknown name has no corners, which RoundedPolygon turns into a bare "Z".
    return {};
}

// Each corner becomes a quadratic curve that leaves one edge and joins the next, with the corner
// itself as the control point; straight lines connect the curves.
std::string RoundedPolygon(const std::vector<Point>& unit, const Box& box, float radius) {
    std::vector<Point> points;
    for (const auto& p : unit) points.push_back({box.X + p.X * box.W, box.Y + p.Y * box.H});
    std::string path;
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const Point& corner = points[i];
        // The index is unsigned, so count is added before subtracting one to keep corner 0 from
        // wrapping below zero.
        const Point& before = points[(i + count - 1) % count];
        const Point& after = points[(i + 1) % count];
        auto toward = [&](const Point& other) {
            const float length = std::hypot(other.X - corner.X, other.Y - corner.Y);
            // A curve may use at most half an edge, so the curves at its two ends cannot overlap.
            // With radius 20, an edge of 100 is cut 20 from the corner and an edge of 30 only 15.
            // Coinciding corners have length 0 and skip the division.
            const float t = length > 0 ? std::min(radius / length, 0.5f) : 0.0f;
            return Point{corner.X + (other.X - corner.X) * t, corner.Y + (other.Y - corner.Y) * t};
        };
        const Point in = toward(before);
        const Point out = toward(after);
        path += fmt::format("{}{:.2f} {:.2f}Q{:.2f} {:.2f} {:.2f} {:.2f}", i == 0 ? "M" : "L", in.X, in.Y, corner.X,
                            corner.Y, out.X, out.Y);
    }
    return path + "Z";
}

std::string RoundRect(const Box& box, float radius) {
    // The radius is cut to half the shorter side, so callers may pass a larger one to get fully
    // round ends: radius 60 in a 100 x 40 box becomes 20. A negative radius gives square corners.
    const float r = std::max(0.0f, std::min({radius, box.W / 2, box.H / 2}));
    const float right = box.X + box.W, bottom = box.Y + box.H;
    return fmt::format(
        "M{0:.2f} {1:.2f}H{2:.2f}A{4:.2f} {4:.2f} 0 0 1 {3:.2f} {5:.2f}V{6:.2f}A{4:.2f} {4:.2f} 0 0 1 {2:.2f} {7:.2f}"
        "H{0:.2f}A{4:.2f} {4:.2f} 0 0 1 {8:.2f} {6:.2f}V{5:.2f}A{4:.2f} {4:.2f} 0 0 1 {0:.2f} {1:.2f}Z",
        box.X + r, box.Y, right - r, right, r, box.Y + r, bottom - r, bottom, box.X);
}

std::string Ellipse(const Box& box) {
    const float rx = box.W / 2, ry = box.H / 2, cy = box.Y + ry;
    // Two half arcs are needed, from the left end to the right and back, because an SVG arc whose
    // start and end coincide is not drawn.
    return fmt::format("M{0:.2f} {1:.2f}A{2:.2f} {3:.2f} 0 1 1 {4:.2f} {1:.2f}A{2:.2f} {3:.2f} 0 1 1 {0:.2f} {1:.2f}Z",
                       box.X, cy, rx, ry, box.X + box.W);
}

/// A drop standing on its round end, point up.
std::string Drop(const Box& box) {
    // In a 100 x 100 box the radius is 36 and the centre (50, 64), so the round end touches the
    // bottom at 100. The two curves run between the tip at (50, 0) and the sides at x = 86 and x =
    // 14, and the large arc joins those sides around the bottom.
    const float r = std::min(box.W, box.H) * 0.36f;
    const float cx = box.X + box.W / 2, cy = box.Y + box.H - r;
    const float tipY = box.Y;
    return fmt::format("M{0:.2f} {1:.2f}C{2:.2f} {3:.2f} {4:.2f} {5:.2f} {4:.2f} {6:.2f}A{7:.2f} {7:.2f} 0 1 1 {8:.2f} "
                       "{6:.2f}C{8:.2f} {5:.2f} {9:.2f} {3:.2f} {0:.2f} {1:.2f}Z",
                       cx, tipY, cx + r * 0.35f, tipY + r * 0.6f, cx + r, cy - r * 0.9f, cy, r, cx - r,
                       cx - r * 0.35f);
}

/// Polygon corners are short, so the same radius would round them into circles.
constexpr float PolygonRounding = 0.45f;

/// The capsules stand (or lie) in the middle of their box, narrower across.
constexpr float CapsuleBreadth = 0.64f;

Box Narrowed(std::string_view shape, const Box& box) {
    // The trimmed breadth is split evenly: a box 100 wide loses 18 on each side and keeps 64.
    // Anything but "pillTall" is trimmed in height instead, so callers check for the two capsule
    // names first.
    if (shape == "pillTall") return box.Inset(box.W * (1 - CapsuleBreadth) / 2, 0, box.W * (1 - CapsuleBreadth) / 2, 0);
    return box.Inset(0, box.H * (1 - CapsuleBreadth) / 2, 0, box.H * (1 - CapsuleBreadth) / 2);
}

}  // namespace

std::string ShapePath(std::string_view shape, const Box& box, float radius) {
    if (shape == "roundRect") return RoundRect(box, radius);
    if (shape == "pill") return RoundRect(box, std::min(box.W, box.H) / 2);
    if (shape == "circle") return Ellipse(box);
    // The radius comes from the full box and is more than the narrowed one can use; RoundRect cuts
    // it down to round ends. The `radius` argument has no effect on capsules, pills, circles or
    // drops.
    if (shape == "pillTall" || shape == "pillWide") return RoundRect(Narrowed(shape, box), std::min(box.W, box.H));
    if (shape == "drop") return Drop(box);
    return RoundedPolygon(Corners(shape), box, radius * PolygonRounding);
}

ShapeBody BodyOf(std::string_view shape, const Box& box) {
    // A capsule is reported as a plain "pill" in its narrowed box, and passing that pair to
    // ShapePath gives the same outline as the capsule's own name.
    if (shape == "pillTall" || shape == "pillWide") return {"pill", Narrowed(shape, box)};
    return {shape, box};
}

bool GlossFollowsShape(std::string_view shape) {
    // These are the shapes whose path comes from RoundRect or Ellipse; the drop and the polygons
    // answer false.
    return shape == "roundRect" || shape == "pill" || shape == "circle" || shape == "pillTall" || shape == "pillWide";
}

Box ShapeContent(std::string_view shape, const Box& box) {
    struct Insets {
        std::string_view Shape;
        float Left, Top, Right, Bottom;
    };
    // Insets are fractions of the full box, also for capsules: in a box 100 wide the "pillTall"
    // body starts at 18 and its content at 20.
    static const Insets insets[] = {
        {"circle", 0.13f, 0.13f, 0.13f, 0.13f},  {"pill", 0.05f, 0.05f, 0.05f, 0.05f},
        {"hexagon", 0.12f, 0.16f, 0.12f, 0.16f}, {"diamond", 0.19f, 0.19f, 0.19f, 0.19f},
        {"octagon", 0.07f, 0.07f, 0.07f, 0.07f}, {"shield", 0.14f, 0.06f, 0.14f, 0.24f},
        {"triangle", 0.25f, 0.32f, 0.25f, 0.07f}, {"pentagon", 0.14f, 0.18f, 0.14f, 0.06f},
        {"tag", 0.04f, 0.06f, 0.2f, 0.06f},      {"cross", 0.2f, 0.2f, 0.2f, 0.2f},
        {"star", 0.18f, 0.18f, 0.18f, 0.18f},    {"drop", 0.18f, 0.36f, 0.18f, 0.06f},
        {"pillTall", 0.2f, 0.1f, 0.2f, 0.1f},    {"pillWide", 0.06f, 0.2f, 0.06f, 0.2f},
    };
    for (const auto& inset : insets)
        if (inset.Shape == shape)
            return box.Inset(inset.Left * box.W, inset.Top * box.H, inset.Right * box.W, inset.Bottom * box.H);
    // "roundRect" has no entry, so its content may use the whole box.
    return box;
}

}  // namespace eng
