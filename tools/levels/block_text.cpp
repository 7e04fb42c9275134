/*
 * Draws words into a mesh as flat block capitals, one coloured square for each lit cell of a 5 x 7
 * letter pattern. The text is decoded from UTF-8 to code points, each of which is looked up in a
 * fixed table and laid out in a cell of constant width. The width function and the drawing share
 * that decoding and spacing, which is what keeps the text centred on the given point.
 */
#include "block_text.h"

#include <map>

namespace zvl {

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 7;

// 5 x 7 capitals, top row first. Only the letters the level boards use; any other letter is left
// blank (a space's width).
const std::map<char32_t, const char*>& glyphs() {
    // Patterns are read as r * kColumns + c with no length check, so an entry must have exactly 35
    // characters. Latin and Cyrillic letters that look alike are different code points and need an
    // entry each.
    static const std::map<char32_t, const char*> table = {
        {U'A', ".###.#...##...#######...##...##...#"},
        {U'C', ".#####....#....#....#....#.....####"},
        {U'D', "####.#...##...##...##...##...#####."},
        {U'E', "######....#....####.#....#....#####"},
        {U'F', "######....#....####.#....#....#...."},
        {U'G', ".#####....#....#..####...##...#.###."},
        {U'H', "#...##...##...#######...##...##...#"},
        {U'I', ".###...#....#....#....#....#...###."},
        {U'K', "#...##..#.#.#..##...#.#..#..#.#...#"},
        {U'L', "#....#....#....#....#....#....#####"},
        {U'N', "#...###..##.#.##..###...##...##...#"},
        {U'O', ".###.#...##...##...##...##...#.###."},
        {U'R', "####.#...##...#####.#.#..#..#.#...#"},
        {U'S', ".#####....#.....###.....#....#####."},
        {U'T', "#####..#....#....#....#....#....#.."},
        {U'U', "#...##...##...##...##...##...#.###."},
        // Cyrillic
        {U'А', ".###.#...##...#######...##...##...#"},
        {U'Д', "..##..#.#..#.#..#.#..#.#.#####...#"},
        {U'Е', "######....#....####.#....#....#####"},
        {U'И', "#...##...##..###.#.###..##...##...#"},
        {U'К', "#...##..#.#.#..##...#.#..#..#.#...#"},
        {U'Н', "#...##...##...#######...##...##...#"},
        {U'О', ".###.#...##...##...##...##...#.###."},
        {U'Р', "####.#...##...#####.#....#....#...."},
        {U'С', ".#####....#....#....#....#.....####"},
        {U'Т', "#####..#....#....#....#....#....#.."},
        {U'У', "#...##...##...#.####....#....#.###."},
        {U'Ф', "..#...#####.#.##.#.##.#.#####..#..."},
        {U'Ц', "#..#.#..#.#..#.#..#.#..#.#..#.#####"},
        {U'Ч', "#...##...##...#.####....#....#....#"},
        {U'Ш', "#.#.##.#.##.#.##.#.##.#.##.#.######"},
    };
    return table;
}

// UTF-8 to code points (the words are the tool's own, always well formed).
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow, and the mask drops its length bits. Cyrillic
        // А is D0 90: D0 leaves 0x10, shifted by 6 that is 0x400, and the 0x10 of the second byte
        // makes 0x410.
        int extra = c < 0x80 ? 0 : (c < 0xE0 ? 1 : (c < 0xF0 ? 2 : 3));
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        // The size test keeps a sequence cut short at the end from reading past the string.
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

double block_text_width(const std::string& text, double pixel) {
    const std::size_t n = decode(text).size();
    // The gap after the last letter is not counted: three letters are 17 pixels wide. Empty text
    // is handled apart because n is unsigned and 0 - 1 would wrap to a huge number.
    return n == 0 ? 0.0 : static_cast<double>(n * (kColumns + 1) - 1) * pixel;
}

void add_block_text(MeshBuilder& mesh, const std::string& text, const V3& centre, double pixel,
                    const V3& colour) {
    const std::u32string letters = decode(text);
    const double width = block_text_width(text, pixel), height = kRows * pixel;
    // x0 is the high-x edge of the current letter, and letters advance towards -x. Two letters at
    // pixel 0.1 are 1.1 wide, so they start at +0.55 from the centre and the second starts at
    // -0.05 and ends at -0.55.
    double x0 =
        centre.x + 0.5 * width;  // the text reads left to right for a viewer looking along -z
    for (char32_t letter : letters) {
        auto it = glyphs().find(letter);
        if (it != glyphs().end()) {
            const char* rows = it->second;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    if (rows[r * kColumns + c] != '#') continue;
                    double right = x0 - c * pixel, left = right - pixel;
                    // Row 0 starts 3.5 pixels above the centre and row 6 ends 3.5 below it.
                    double top = centre.y + 0.5 * height - r * pixel, bottom = top - pixel;
                    // Squares share no vertices, so a lit cell adds four. The order of the corners
                    // in the quad sets which way it faces.
                    int a = mesh.vertex(V3(right, bottom, centre.z), colour),
                        b = mesh.vertex(V3(left, bottom, centre.z), colour);
                    int d = mesh.vertex(V3(left, top, centre.z), colour),
                        e = mesh.vertex(V3(right, top, centre.z), colour);
                    // Facing +z, towards the viewer.
                    mesh.quad(a, e, d, b);
                }
        }
        // Also done for a letter without a pattern, which leaves the blank that block_text_width
        // has counted.
        x0 -= (kColumns + 1) * pixel;
    }
}

}  // namespace zvl
