#pragma once

#include "engine/runtime/ArmatureData.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

// The armatures the game has loaded, by name, read from ".ExportJson" files (JSON):
//   "armature_data": [{"name", "bone_data": [{"name", "parent", "x", "y", "cX", "cY", "z",
//                     "display_data": [{"name": sprite frame}]}]}]
//   "animation_data": [{"name" (the armature's), "mov_data": [{"name", "dr" (frames),
//                     "lp" (loop), "sc" (speed), "mov_bone_data": [{"name" (a bone),
//                     "frame_data": [{"fi" (frame), "dI" (display, -1 none), "x", "y", "cX", "cY",
//                     "kX" (turn, radians), "z", "tweenFrame", "color": {"a"}}]}]}]}]
//   "config_file_path", "config_png_path": the sheets of the bones' frames, beside the file.
// A file is refused, with one log line and nothing kept, when it cannot be read or parsed, has
// no armature, an armature without movements, a movement without a name or with a length below
// 1 or above kMaxFrames, keys outside the movement or out of order, a bone whose parent is not
// listed before it, more than kMaxCount bones, movements, displays or keys in one list, or JSON
// nested deeper than the reader allows.
class ArmatureDataManager {
public:
    static constexpr int kMaxFrames = 60 * 60 * 10;
    static constexpr std::size_t kMaxCount = 1024;

    static ArmatureDataManager& shared();

    // Reads the file (through the search paths) with its sheets; a file loaded already is not
    // read again. False when it is refused.
    bool addArmatureFileInfo(const std::string& file);
    // The same with the file's text already read; its sheets are still looked for beside `file`.
    bool addArmatureFileText(const std::string& text, const std::string& file);
    // Forgets the armatures of the file and removes the frames of its sheets.
    void removeArmatureFileInfo(const std::string& file);
    bool isFileLoaded(const std::string& file) const { return m_files.count(file) != 0; }
    // The names of the armatures a loaded file holds, in the file's order.
    std::vector<std::string> armatureNames(const std::string& file) const {
        const auto found = m_files.find(file);
        return found == m_files.end() ? std::vector<std::string>() : found->second.armatures;
    }

    // Null when no loaded file has the armature. Armatures made from it keep it, so removing
    // its file never pulls the data from under them.
    std::shared_ptr<const ArmatureData> armatureData(const std::string& name) const;
    std::size_t count() const { return m_armatures.size(); }
    // Forgets everything (tests).
    void removeAll();

private:
    ArmatureDataManager() = default;
    // The armatures of a file's JSON text; false with the reason in `error`.
    static bool read(const std::string& text, const std::string& file, std::vector<ArmatureData>& out,
                     std::vector<std::string>& sheets, std::vector<std::string>& textures,
                     std::string& error);

    std::map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
    // The armature names and the sheets each file added.
    struct FileInfo {
        std::vector<std::string> armatures;
        std::vector<std::string> sheets;
    };
    std::map<std::string, FileInfo> m_files;
};

} // namespace engine
