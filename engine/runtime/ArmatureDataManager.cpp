/*
 * Reads armature files in JSON, checks them and keeps the resulting armatures by name, together
 * with the sprite sheets each file brought in. Reading goes into local lists first: armatures with
 * their bones, then the movements that refer to them, then the sheet paths. The first bad entry
 * refuses the whole file, and only a complete result is stored. The checks establish what Armature
 * and ArmatureAnimation rely on, such as parents listed before children, keys in rising order and
 * movements at least one frame long. Each file's record of names and sheets is what removal works
 * from.
 */
#include "engine/runtime/ArmatureDataManager.h"

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/FileUtils.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <cmath>
#include <set>

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

const Array* listOf(const Dictionary* dictionary, const char* key) {
    return dictionary ? cast<Array>(dictionary->objectForKey(key)) : nullptr;
}

// Gives an empty text for a member that is not a string, so callers need only one test for a
// missing or unusable name.
std::string textOf(const Dictionary* dictionary, const char* key) {
    const String* text = dictionary ? cast<String>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// A finite number of the member, or the fallback when it is missing; false when it is not a
// finite number.
bool numberOf(const Dictionary* dictionary, const char* key, double fallback, double& out) {
    const Object* value = dictionary->objectForKey(key);
    if (!value) {
        out = fallback;
        return true;
    }
    const Double* number = cast<Double>(value);
    // Refusing NaN and infinity here lets the callers' range checks and casts work on ordinary
    // numbers.
    if (!number || !std::isfinite(number->getValue())) {
        return false;
    }
    out = number->getValue();
    return true;
}

bool flagOf(const Dictionary* dictionary, const char* key, bool fallback) {
    const Object* value = dictionary->objectForKey(key);
    // Accepts a boolean or a number, where 0 is false and anything else true; other types give the
    // fallback.
    if (const Bool* flag = cast<Bool>(value)) {
        return flag->getValue();
    }
    if (const Double* number = cast<Double>(value)) {
        return number->getValue() != 0.0;
    }
    return fallback;
}

std::string folderOf(const std::string& file) {
    // The slash is kept, so "ui/hero.json" gives "ui/" and a file name can be appended directly.
    // Without a slash the result is empty.
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Reads one list of dictionaries, each through `read`; false on the first refusal.
template <class Read> bool eachEntry(const Array* list, const char* what, std::string& error, Read read) {
    if (list->count() > ArmatureDataManager::kMaxCount) {
        error = std::string("too many ") + what;
        return false;
    }
    for (const Object* item : *list) {
        const Dictionary* entry = cast<Dictionary>(item);
        if (!entry) {
            error = std::string("a ") + what + " entry is not an object";
            return false;
        }
        // `read` sets the error text itself before it refuses, so nothing is added here.
        if (!read(entry)) {
            return false;
        }
    }
    return true;
}

bool readKey(const Dictionary* entry, int duration, BoneKeyframe& key, std::string& error) {
    // Missing members fall back to a pose that changes nothing: no offset or turn, and a scale of
    // 1.
    double frame = 0, display = 0, x = 0, y = 0, scaleX = 1, scaleY = 1, turn = 0, z = 0;
    if (!numberOf(entry, "fi", 0, frame) || !numberOf(entry, "dI", 0, display) ||
        !numberOf(entry, "x", 0, x) || !numberOf(entry, "y", 0, y) || !numberOf(entry, "cX", 1, scaleX) ||
        !numberOf(entry, "cY", 1, scaleY) || !numberOf(entry, "kX", 0, turn) || !numberOf(entry, "z", 0, z)) {
        error = "a key has a value that is not a number";
        return false;
    }
    // Checked before the casts below, since converting a double outside the range of int is
    // undefined. A frame equal to the duration is allowed, because a movement played once ends on
    // it. A display index past the bone's own list also gets through, and Armature::showDisplay
    // hides the sprite for it.
    if (frame < 0 || frame > duration || display < -1 || display > ArmatureDataManager::kMaxCount) {
        error = "a key lies outside its movement";
        return false;
    }
    key.frame = static_cast<int>(frame);
    key.displayIndex = static_cast<int>(display);
    key.x = static_cast<float>(x);
    key.y = static_cast<float>(y);
    key.scaleX = static_cast<float>(scaleX);
    key.scaleY = static_cast<float>(scaleY);
    // The file gives the angle in radians and the sprites take degrees: 1.5708 becomes about 90.
    key.rotation = static_cast<float>(turn) * kDegreesPerRadian;
    // The clamp keeps the cast within int and leaves room for adding the bone's own z order later.
    key.zOrder = static_cast<int>(std::fmax(-1e6, std::fmin(1e6, z)));
    key.tween = flagOf(entry, "tweenFrame", true);
    if (const Dictionary* colour = cast<Dictionary>(entry->objectForKey("color"))) {
        double alpha = 255;
        if (!numberOf(colour, "a", 255, alpha)) {
            error = "a key's colour is not a number";
            return false;
        }
        // Clamped so that it fits the byte the sprite takes: 300 becomes 255 and -5 becomes 0.
        // Without a colour entry the key stays at 255.
        key.opacity = static_cast<int>(std::fmax(0, std::fmin(255, alpha)));
    }
    return true;
}

bool readMovement(const Dictionary* entry, const ArmatureData& armature, MovementData& movement,
                  std::string& error) {
    movement.name = textOf(entry, "name");
    double duration = 0, speed = 1;
    if (movement.name.empty()) {
        error = "a movement has no name";
        return false;
    }
    // A length of at least 1 makes sure the loop in ArmatureAnimation::update takes off a positive
    // amount on each pass. The speed test is written as a negated range, and it also refuses zero.
    if (!entry->objectForKey("dr") || !numberOf(entry, "dr", 0, duration) ||
        !numberOf(entry, "sc", 1, speed) || duration < 1 || duration > ArmatureDataManager::kMaxFrames ||
        !(speed > 0 && speed <= 100)) {
        error = "movement " + movement.name + " has a bad length or speed";
        return false;
    }
    // A fraction is cut off, so 30.7 gives 30 frames, and the keys are checked against this whole
    // number.
    movement.duration = static_cast<int>(duration);
    movement.loop = flagOf(entry, "lp", false);
    movement.speed = static_cast<float>(speed);
    const Array* bones = listOf(entry, "mov_bone_data");
    // A movement without bone tracks is valid: it holds the rest pose for its duration.
    if (!bones) {
        return true;
    }
    return eachEntry(bones, "movement bones", error, [&](const Dictionary* boneEntry) {
        MovementBoneData bone;
        bone.bone = textOf(boneEntry, "name");
        bool known = false;
        // A track is matched to its bone by name when posing, so a name the armature lacks would
        // have no effect; it is refused here instead.
        for (const BoneData& data : armature.bones) {
            known = known || data.name == bone.bone;
        }
        if (!known) {
            error = "movement " + movement.name + " moves the unknown bone " + bone.bone;
            return false;
        }
        const Array* keys = listOf(boneEntry, "frame_data");
        if (keys && !eachEntry(keys, "keys", error, [&](const Dictionary* keyEntry) {
                BoneKeyframe key;
                if (!readKey(keyEntry, movement.duration, key, error)) {
                    return false;
                }
                // Frames must strictly rise, because poseAt divides by the distance between
                // neighbouring keys. Keys at 0, 5 and 5 are refused, and so are 5.2 and 5.8, which
                // both became 5.
                if (!bone.keys.empty() && key.frame <= bone.keys.back().frame) {
                    error = "the keys of bone " + bone.bone + " are out of order";
                    return false;
                }
                bone.keys.push_back(key);
                return true;
            })) {
            return false;
        }
        movement.bones.push_back(bone);
        return true;
    });
}

bool readBone(const Dictionary* entry, ArmatureData& armature, std::string& error) {
    BoneData bone;
    bone.name = textOf(entry, "name");
    bone.parent = textOf(entry, "parent");
    double x = 0, y = 0, scaleX = 1, scaleY = 1, z = 0;
    if (bone.name.empty() || !numberOf(entry, "x", 0, x) || !numberOf(entry, "y", 0, y) ||
        !numberOf(entry, "cX", 1, scaleX) || !numberOf(entry, "cY", 1, scaleY) ||
        !numberOf(entry, "z", 0, z)) {
        error = "a bone of " + armature.name + " has no name or a bad value";
        return false;
    }
    // An empty parent marks a root bone. Any other parent must be among the bones already read, so
    // "arm" under "body" is accepted only after "body", and a bone naming itself as parent is
    // refused. This also rules out cycles and lets Armature resolve parents in one pass.
    bool parentListed = bone.parent.empty();
    for (const BoneData& other : armature.bones) {
        if (other.name == bone.name) {
            error = "bone " + bone.name + " is listed twice";
            return false;
        }
        parentListed = parentListed || other.name == bone.parent;
    }
    if (!parentListed) {
        error = "the parent of bone " + bone.name + " is not listed before it";
        return false;
    }
    bone.x = static_cast<float>(x);
    bone.y = static_cast<float>(y);
    bone.scaleX = static_cast<float>(scaleX);
    bone.scaleY = static_cast<float>(scaleY);
    bone.zOrder = static_cast<int>(std::fmax(-1e6, std::fmin(1e6, z)));
    if (const Array* displays = listOf(entry, "display_data")) {
        if (!eachEntry(displays, "displays", error, [&](const Dictionary* display) {
                // An entry without a name is still added, as an empty text, so the displays after
                // it keep the index that the keys use.
                bone.displays.push_back(textOf(display, "name"));
                return true;
            })) {
            return false;
        }
    }
    armature.bones.push_back(bone);
    return true;
}

} // namespace

ArmatureDataManager& ArmatureDataManager::shared() {
    // Created on first use and never destroyed, so it remains usable while other static objects
    // are torn down.
    static ArmatureDataManager* manager = new ArmatureDataManager();
    return *manager;
}

bool ArmatureDataManager::read(const std::string& text, const std::string& file,
                               std::vector<ArmatureData>& out, std::vector<std::string>& sheets,
                               std::vector<std::string>& textures, std::string& error) {
    const Dictionary* root = cast<Dictionary>(JsonReader::parse(text, &error));
    if (!root) {
        // The parser's message is kept when it gave one; this text is for a parsed root of another
        // type, such as a list.
        if (error.empty()) {
            error = "the root is not an object";
        }
        return false;
    }
    const Array* armatures = listOf(root, "armature_data");
    if (!armatures || armatures->empty()) {
        error = "no armature";
        return false;
    }
    // All armatures are read before any animation, so the order of the two sections in the file
    // does not matter.
    if (!eachEntry(armatures, "armatures", error, [&](const Dictionary* entry) {
            ArmatureData armature;
            armature.name = textOf(entry, "name");
            armature.file = file;
            if (armature.name.empty()) {
                error = "an armature has no name";
                return false;
            }
            const Array* bones = listOf(entry, "bone_data");
            if (bones && !eachEntry(bones, "bones", error, [&](const Dictionary* bone) {
                    return readBone(bone, armature, error);
                })) {
                return false;
            }
            out.push_back(armature);
            return true;
        })) {
        return false;
    }
    const Array* animations = listOf(root, "animation_data");
    if (animations && !eachEntry(animations, "animations", error, [&](const Dictionary* entry) {
            const std::string name = textOf(entry, "name");
            ArmatureData* armature = nullptr;
            for (ArmatureData& candidate : out) {
                // The last armature of that name is taken. If a file lists a name twice, the
                // earlier one therefore gets no movements and the check further down refuses the
                // file. The pointer stays valid because `out` no longer grows in this stage.
                armature = candidate.name == name ? &candidate : armature;
            }
            if (!armature) {
                error = "animation " + name + " has no armature";
                return false;
            }
            const Array* movements = listOf(entry, "mov_data");
            return !movements ||
                   eachEntry(movements, "movements", error, [&](const Dictionary* movementEntry) {
                       MovementData movement;
                       if (!readMovement(movementEntry, *armature, movement, error)) {
                           return false;
                       }
                       // ArmatureData::movement returns the first match, so a second movement of
                       // the same name could never be played. Two animation entries for one
                       // armature add to the same list and are covered too.
                       if (armature->movement(movement.name)) {
                           error = "movement " + movement.name + " is listed twice";
                           return false;
                       }
                       armature->movements.push_back(movement);
                       return true;
                   });
        })) {
        return false;
    }
    // Done after all animations are read, so it catches both an armature no animation names and
    // one whose animation lists no movements.
    for (const ArmatureData& armature : out) {
        if (armature.movements.empty()) {
            error = "armature " + armature.name + " has no movements";
            return false;
        }
    }
    const Array* plists = listOf(root, "config_file_path");
    const Array* pngs = listOf(root, "config_png_path");
    if (plists) {
        if (plists->count() > kMaxCount) {
            error = "too many sheets";
            return false;
        }
        for (std::size_t i = 0; i < plists->count(); ++i) {
            const String* plist = cast<String>(plists->objectAtIndex(i));
            const String* png = pngs ? cast<String>(pngs->objectAtIndex(i)) : nullptr;
            // Sheet and texture are added as a pair, even when the texture is empty, so the two
            // lists keep matching indexes. Both paths are relative to the folder of the armature
            // file.
            if (plist && !plist->empty()) {
                sheets.push_back(folderOf(file) + plist->getString());
                textures.push_back(png && !png->empty() ? folderOf(file) + png->getString() : std::string());
            }
        }
    }
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    // A file already loaded answers true without being read again.
    if (isFileLoaded(file)) {
        return true;
    }
    std::string text;
    if (file.empty() || !FileUtils::shared().readFile(file, text)) {
        log("ArmatureDataManager: cannot read %s", file.c_str());
        return false;
    }
    return addArmatureFileText(text, file);
}

bool ArmatureDataManager::addArmatureFileText(const std::string& text, const std::string& file) {
    if (isFileLoaded(file)) {
        return true;
    }
    // Local lists take the result, so a refused file leaves the manager as it was.
    std::vector<ArmatureData> armatures;
    std::vector<std::string> sheets, textures;
    std::string error;
    if (!read(text, file, armatures, sheets, textures, error)) {
        log("ArmatureDataManager: %s refused: %s", file.c_str(), error.c_str());
        return false;
    }
    FileInfo& info = m_files[file];
    for (ArmatureData& armature : armatures) {
        info.armatures.push_back(armature.name);
        // The name is copied because the armature is moved from in the next statement. An armature
        // of the same name from an earlier file is replaced here, while nodes already made from it
        // keep the old data through their shared pointer.
        const std::string name = armature.name;
        m_armatures[name] = std::make_shared<const ArmatureData>(std::move(armature));
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // An empty texture means the file named none, and the sheet is then loaded by its own path
        // alone.
        if (textures[i].empty()) {
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheets[i]);
        } else {
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheets[i], textures[i]);
        }
        info.sheets.push_back(sheets[i]);
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const auto found = m_files.find(file);
    if (found == m_files.end()) {
        return;
    }
    for (const std::string& name : found->second.armatures) {
        const auto armature = m_armatures.find(name);
        // The name may by now belong to a later file. If a.json and b.json both define "hero" and
        // b.json was loaded last, removing a.json leaves "hero" in place.
        if (armature != m_armatures.end() && armature->second->file == file) {
            m_armatures.erase(armature);
        }
    }
    for (const std::string& sheet : found->second.sheets) {
        SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet);
    }
    // Comes last because both loops read from this entry. `file` may also refer to the entry's own
    // key, as when removeAll calls this, so it must not be used after the erase.
    m_files.erase(found);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::armatureData(const std::string& name) const {
    const auto found = m_armatures.find(name);
    // Sharing ownership lets an armature go on using its data after the file is removed.
    return found == m_armatures.end() ? nullptr : found->second;
}

void ArmatureDataManager::removeAll() {
    // Each call erases the first entry, so the loop takes the new first one every time instead of
    // stepping an iterator that has become invalid.
    while (!m_files.empty()) {
        removeArmatureFileInfo(m_files.begin()->first);
    }
    m_armatures.clear();
}

} // namespace engine
