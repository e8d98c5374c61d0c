#pragma once

#include "tools/resources/ImageCanvas.h"
#include "tools/resources/ResourceCatalogue.h"

#include <string>
#include <vector>

namespace resources {

// Where one picture lies on a packed page.
struct PackedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Turns the catalogue into real files: one tree per resource folder under the output folder.
// The same catalogue, string tables and font give the same bytes.
class ResourceGenerator {
public:
    ResourceGenerator(const ResourceCatalogue& catalogue, TextFace& face)
        : m_catalogue(catalogue), m_face(face) {}

    // The folder of string tables whose characters the localised fonts hold ("data/Text").
    void setTextFolder(const std::string& folder) { m_textFolder = folder; }

    // Writes every folder; false with what failed in `error`.
    bool generate(const std::string& outputFolder, std::string& error);

    // Shelf packing of pictures of these sizes with a gap between them, into the smallest page
    // (a width in steps of 16, a height in steps of 4) at most `maxSide` wide and high. The
    // page size is returned; false when they do not fit.
    static bool pack(const std::vector<std::pair<int, int>>& sizes, int gap, int maxSide,
                     std::vector<PackedRect>& rects, int& pageWidth, int& pageHeight);

private:
    bool generateFolder(const CatalogueFolder& folder, const std::string& root, std::string& error);
    // A picture of that size showing its name (and a note such as the language).
    ImageCanvas drawPicture(const std::string& name, int width, int height, const std::string& note);
    bool writeSheet(const std::string& root, const std::string& key, const std::string& textureFile,
                    const std::vector<CatalogueImage>& frames, float scale, const std::string& note,
                    std::string& error);
    bool writeFont(const std::string& root, const CatalogueFont& font, const std::string& name,
                   const std::string& suffix, float scale, std::string& error);
    bool writeParticle(const std::string& root, const CatalogueParticle& particle, std::string& error);
    bool writeArmature(const std::string& root, const CatalogueArmature& armature, float scale,
                       std::string& error);
    // The characters of the string tables of one language suffix ("" for every table).
    std::u32string tableCharacters(const std::string& suffix) const;

    const ResourceCatalogue& m_catalogue;
    TextFace& m_face;
    std::string m_textFolder;
};

} // namespace resources
