// render_check: tells a real rendered picture from a blank or broken one.
//   render_check [--overlay | --text-in X0,Y0,X1,Y1] FILE.png...   each
//       picture has detail (light and colour vary across it); with
//       --overlay, the F3 panel's text is there in the top-left corner; with
//       --text-in, text is drawn in that box (pixels of a 1280-wide picture,
//       y down from the top, scaled to the picture's width).
//   render_check --darker A.png B.png      A is clearly darker than B (night
//       against day).
//   render_check --streaks A.png B.png     A shows more thin falling streaks
//       than B (rain against the same view dry).
//   render_check --colour R,G,B MIN FILE.png   at least MIN pixels near that
//       colour (a hint's outline and its connecting line).
//   render_check --colour-in X0,Y0,X1,Y1 R,G,B MIN FILE.png   the same within
//       a box of a 1280-wide picture (a map's route line, where the bus is).
//   render_check --differ A.png B.png      A and B show clearly different
//       views (two camera modes).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    float Luminance(int x, int y) const {
        const unsigned char* p =
            &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 3];
        return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    }
};

bool Load(const char* path, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path, &out.width, &out.height, &channels, 3);
    if (!data) {
        std::fprintf(stderr, "render_check: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    out.rgb.assign(data, data + static_cast<std::size_t>(out.width) *
                                    static_cast<std::size_t>(out.height) * 3);
    stbi_image_free(data);
    return true;
}

double MeanLuminance(const Picture& p) {
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            sum += p.Luminance(x, y);
    return sum / (static_cast<double>(p.width) * p.height);
}

/// Not blank: brightness varies and many colours appear.
bool HasDetail(const char* path, const Picture& p) {
    const double mean = MeanLuminance(p);
    double variance = 0.0;
    std::set<int> colours;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double d = p.Luminance(x, y) - mean;
            variance += d * d;
            const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    }
    const double deviation = std::sqrt(variance / (static_cast<double>(p.width) * p.height));
    const bool ok = p.width >= 320 && p.height >= 240 && deviation > 12.0 && colours.size() > 400;
    std::printf("%s: %dx%d, mean %.1f, deviation %.1f, %zu colours%s\n", path, p.width, p.height,
                mean, deviation, colours.size(), ok ? "" : "  <- blank or broken");
    return ok;
}

/// A box of a 1280-wide picture and how many glyph edges must be in it.
struct TextBox {
    int x0 = 16, y0 = 16, x1 = 280, y1 = 130;
    int minEdges = 500;
};

bool ParseBox(const char* text, TextBox& box) {
    if (std::sscanf(text, "%d,%d,%d,%d", &box.x0, &box.y0, &box.x1, &box.y1) != 4) return false;
    // Edges in proportion to the box: the F3 panel's 500 in its 264 × 114.
    box.minEdges = (box.x1 - box.x0) * (box.y1 - box.y0) * 500 / (264 * 114) / 2;
    return box.x0 < box.x1 && box.y0 < box.y1;
}

/// A text panel: in its box, light text pixels sit right next to the dark
/// panel behind them.
bool HasOverlayText(const char* path, const Picture& p, const TextBox& box) {
    const float s = static_cast<float>(p.width) / 1280.0f;
    const int x0 = static_cast<int>(box.x0 * s), x1 = static_cast<int>(box.x1 * s);
    const int y0 = static_cast<int>(box.y0 * s), y1 = static_cast<int>(box.y1 * s);
    int edges = 0;
    for (int y = y0; y < y1 && y < p.height; ++y) {
        for (int x = x0; x + 1 < x1 && x + 1 < p.width; ++x) {
            const float a = p.Luminance(x, y), b = p.Luminance(x + 1, y);
            if ((a > 190.0f && b < 110.0f) || (b > 190.0f && a < 110.0f)) ++edges;
        }
    }
    const bool ok = edges > static_cast<int>(static_cast<float>(box.minEdges) * s);
    std::printf("%s: %d glyph edges in the overlay box%s\n", path, edges,
                ok ? "" : "  <- no overlay text");
    return ok;
}

/// Pixels of thin bright vertical strokes: lighter than both side
/// neighbours, with the pixel below lighter than its own neighbours too.
int StreakPixels(const Picture& p) {
    int count = 0;
    for (int y = 1; y + 1 < p.height; ++y) {
        for (int x = 2; x + 2 < p.width; ++x) {
            const auto stroke = [&p](int xx, int yy) {
                const float c = p.Luminance(xx, yy);
                return c > p.Luminance(xx - 2, yy) + 6.0f && c > p.Luminance(xx + 2, yy) + 6.0f;
            };
            if (stroke(x, y) && (stroke(x, y + 1) || stroke(x - 1, y + 1) || stroke(x + 1, y + 1)))
                ++count;
        }
    }
    return count;
}

/// Pixels near a colour within a box (the whole picture by default), the
/// box given on a 1280-wide picture with y down from the top.
int PixelsNear(const Picture& p, int r, int g, int b, TextBox box = {0, 0, 1 << 20, 1 << 20}) {
    const float s = static_cast<float>(p.width) / 1280.0f;
    const int x0 = static_cast<int>(box.x0 * s), x1 = static_cast<int>(box.x1 * s);
    const int y0 = static_cast<int>(box.y0 * s), y1 = static_cast<int>(box.y1 * s);
    int count = 0;
    for (int y = std::max(0, y0); y < y1 && y < p.height; ++y) {
        for (int x = std::max(0, x0); x < x1 && x < p.width; ++x) {
            const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
            const int dr = c[0] - r, dg = c[1] - g, db = c[2] - b;
            if (dr * dr + dg * dg + db * db < 40 * 40) ++count;
        }
    }
    return count;
}

/// Mean difference of the two pictures' luminance, pixel by pixel.
double MeanDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return 255.0;
    double sum = 0.0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            sum += std::fabs(a.Luminance(x, y) - b.Luminance(x, y));
    return sum / (static_cast<double>(a.width) * a.height);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 6 && std::strcmp(argv[1], "--colour-in") == 0) {
        TextBox box;
        int r = 0, g = 0, b = 0;
        Picture p;
        if (!ParseBox(argv[2], box) || std::sscanf(argv[3], "%d,%d,%d", &r, &g, &b) != 3 ||
            !Load(argv[5], p))
            return 1;
        const int found = PixelsNear(p, r, g, b, box), least = std::atoi(argv[4]);
        std::printf("%s: %d pixels near %d,%d,%d in %s%s\n", argv[5], found, r, g, b, argv[2],
                    found >= least ? "" : "  <- too few");
        return found >= least ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--differ") == 0) {
        Picture a, b;
        if (!Load(argv[2], a) || !Load(argv[3], b)) return 1;
        const double d = MeanDifference(a, b);
        std::printf("%s against %s: mean difference %.1f%s\n", argv[2], argv[3], d,
                    d > 12.0 ? "" : "  <- the same view");
        return d > 12.0 ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--streaks") == 0) {
        Picture a, b;
        if (!Load(argv[2], a) || !Load(argv[3], b)) return 1;
        const int sa = StreakPixels(a), sb = StreakPixels(b);
        const bool ok = sa > sb * 13 / 10 + 200;
        std::printf("%s %d streak pixels, %s %d: %s\n", argv[2], sa, argv[3], sb,
                    ok ? "rain" : "NO rain streaks");
        return ok ? 0 : 1;
    }
    if (argc >= 5 && std::strcmp(argv[1], "--colour") == 0) {
        int r = 0, g = 0, b = 0;
        Picture p;
        if (std::sscanf(argv[2], "%d,%d,%d", &r, &g, &b) != 3 || !Load(argv[4], p)) return 1;
        const int found = PixelsNear(p, r, g, b), least = std::atoi(argv[3]);
        std::printf("%s: %d pixels near %d,%d,%d%s\n", argv[4], found, r, g, b,
                    found >= least ? "" : "  <- missing");
        return found >= least ? 0 : 1;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--darker") == 0) {
        Picture a, b;
        if (!Load(argv[2], a) || !Load(argv[3], b)) return 1;
        const double la = MeanLuminance(a), lb = MeanLuminance(b);
        const bool ok = la < lb * 0.7;
        std::printf("%s mean %.1f, %s mean %.1f: %s\n", argv[2], la, argv[3], lb,
                    ok ? "darker" : "NOT darker");
        return ok ? 0 : 1;
    }
    bool overlay = false;
    TextBox box;
    int files = 0, failures = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--overlay") == 0) {
            overlay = true;
            continue;
        }
        if (std::strcmp(argv[i], "--text-in") == 0) {
            if (i + 1 >= argc || !ParseBox(argv[i + 1], box)) {
                std::fprintf(stderr, "render_check: --text-in needs X0,Y0,X1,Y1\n");
                return 2;
            }
            overlay = true;
            ++i;
            continue;
        }
        Picture p;
        ++files;
        if (!Load(argv[i], p) || !HasDetail(argv[i], p) ||
            (overlay && !HasOverlayText(argv[i], p, box)))
            ++failures;
    }
    if (files == 0) {
        std::fprintf(stderr,
                     "usage: render_check [--overlay | --text-in X0,Y0,X1,Y1] FILE.png... | "
                     "--darker A.png B.png\n");
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
