// resgen: writes the game's resources from the catalogue.
//   resgen CATALOGUE TEXT_FOLDER FONT_FILE OUTPUT_FOLDER
#include "tools/resources/ImageCanvas.h"
#include "tools/resources/ResourceCatalogue.h"
#include "tools/resources/ResourceGenerator.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <string>

// Loads the catalogue, opens the font, then hands both to the generator, stopping at the first
// step that fails. Wrong usage exits with 2, a failed step with 1 and its reason on stderr.
int main(int argc, char** argv) {
    // Four arguments plus the program name make 5.
    if (argc != 5) {
        std::fprintf(stderr, "usage: resgen CATALOGUE TEXT_FOLDER FONT_FILE OUTPUT_FOLDER\n");
        return 2;
    }
    resources::ResourceCatalogue catalogue;
    std::string error;
    if (!catalogue.load(argv[1], error)) {
        std::fprintf(stderr, "resgen: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    resources::TextFace face;
    // The output folder is passed only to generate, so a font that fails to open ends the run
    // before that.
    if (!face.open(argv[3], error)) {
        std::fprintf(stderr, "resgen: %s\n", error.c_str());
        return 1;
    }
    // The generator keeps references to both objects, so they must outlive it.
    resources::ResourceGenerator generator(catalogue, face);
    generator.setTextFolder(argv[2]);
    if (!generator.generate(argv[4], error)) {
        std::fprintf(stderr, "resgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
