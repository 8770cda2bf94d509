// citybus sprite-sheet OUT.png: paints the game's UI pictures and writes
// their packed atlas as a PNG, for the artist to look them over.
#include <chrono>
#include <cstdio>
#include <string>

#include <stb_image_write.h>
#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "menus/art/GameSprites.h"

namespace {

int RunSpriteSheet(const std::string& out) {
    const auto start = std::chrono::steady_clock::now();
    // Painting and packing are timed together; an empty result means that the pictures did not
    // fit.
    std::optional<SpriteSheet> sheet = SpriteSheet::Pack(GameSprites::Paint());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!sheet) {
        std::fprintf(stderr, "citybus sprite-sheet: the pictures do not fit one atlas\n");
        return 1;
    }
    // Four bytes per pixel, so a row is size * 4 bytes: a sheet 1024 wide has a stride of 4096.
    // stbi_write_png returns 0 on failure.
    if (stbi_write_png(out.c_str(), sheet->size(), sheet->size(), 4, sheet->pixels().data(),
                       sheet->size() * 4) == 0) {
        std::fprintf(stderr, "citybus sprite-sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("citybus sprite-sheet: %zu pictures on %d x %d pixels, painted in %.0f ms: %s\n",
                sheet->regions().size(), sheet->size(), sheet->size(), seconds * 1000.0,
                out.c_str());
    return 0;
}

CommandRegistration spriteSheetCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "sprite-sheet", "Paint the game's UI pictures and write their atlas as a PNG");
    // Static because the parser writes the path here after this lambda has returned; the callback
    // can then read it without capturing it.
    static std::string out;
    command->add_option("out", out, "The PNG to write")->required();
    command->callback([&exitCode] { exitCode = RunSpriteSheet(out); });
}};

}  // namespace
