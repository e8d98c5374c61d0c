#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace resources {

// One picture of the catalogue: a file or a frame of a sheet, with its size in pixels of the
// largest art folder.
struct CatalogueImage {
    std::string name;
    int width = 0;
    int height = 0;
    bool chosen = false;
};

// A sprite sheet: KEY.plist and its texture KEY.pvr.ccz (localised: one pair per language).
struct CatalogueSheet {
    std::string key;
    bool localised = false;
    std::vector<CatalogueImage> frames;
};

// A bitmap font: NAME.fnt and its page NAME.png (localised: one pair per language).
struct CatalogueFont {
    std::string name;
    int size = 0;
    bool localised = false;
    std::u32string extraChars;
};

struct CatalogueParticle {
    std::string name;
    std::string texture;
    std::string style;
};

struct CatalogueBone {
    std::string name;
    int width = 0;
    int height = 0;
    std::string parent;
};

struct CatalogueMovement {
    std::string name;
    int frames = 0;
    bool loop = false;
};

struct CatalogueArmature {
    std::string file;
    std::string name;
    std::vector<CatalogueBone> bones;
    std::vector<CatalogueMovement> movements;

    // The armature's folder with the trailing slash ("Effect/WinEffect/").
    std::string folder() const;
    // Its sheet of bone pictures, beside the file: NAME0.plist and NAME0.png.
    std::string sheetPlist() const { return folder() + name + "0.plist"; }
    std::string sheetTexture() const { return folder() + name + "0.png"; }
    // The frame a bone shows.
    std::string boneFrame(const CatalogueBone& bone) const { return name + "/" + bone.name + ".png"; }
};

struct CatalogueFolder {
    std::string name;
    float scale = 1.0f;
};

// The resource catalogue of data/: every resource the code names, read from its text form
// (the format is written at the top of the catalogue file).
class ResourceCatalogue {
public:
    // The language suffixes of localised sheets, in the order of the game's languages.
    static const std::vector<std::string>& sheetSuffixes();
    // The suffixes of localised fonts. Russian has two names: the font-name helper gives it the
    // bare name, the localised-file helper "-ru".
    static const std::vector<std::string>& fontSuffixes();

    // False with the line's number and what is wrong in `error`.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    const std::vector<CatalogueFolder>& folders() const { return m_folders; }
    const std::vector<CatalogueImage>& images() const { return m_images; }
    const std::vector<CatalogueSheet>& sheets() const { return m_sheets; }
    const std::vector<CatalogueFont>& fonts() const { return m_fonts; }
    const std::vector<CatalogueParticle>& particles() const { return m_particles; }
    const std::vector<CatalogueArmature>& armatures() const { return m_armatures; }
    // The values of each formatted name of the code, by its fixed text.
    const std::map<std::string, std::vector<std::string>>& patterns() const { return m_patterns; }

    // The key of each variant of a sheet, and of each variant of a font.
    static std::vector<std::string> sheetVariants(const CatalogueSheet& sheet);
    static std::vector<std::string> fontVariants(const CatalogueFont& font);

    // Every file the generator writes into one folder (paths relative to it).
    std::set<std::string> fileNames() const;
    // Every name a screen can load: the files and the frames of every sheet.
    std::set<std::string> resourceNames() const;

private:
    std::vector<CatalogueFolder> m_folders;
    std::vector<CatalogueImage> m_images;
    std::vector<CatalogueSheet> m_sheets;
    std::vector<CatalogueFont> m_fonts;
    std::vector<CatalogueParticle> m_particles;
    std::vector<CatalogueArmature> m_armatures;
    std::map<std::string, std::vector<std::string>> m_patterns;
};

} // namespace resources
