// The armature file reader on arbitrary text: never a crash, and what it keeps plays. Every
// armature of an accepted file is built and each of its movements stepped past its end.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (manager.addArmatureFileText(text, "fuzz.ExportJson")) {
        for (const std::string& name : manager.armatureNames("fuzz.ExportJson")) {
            Armature* armature = Armature::create(name);
            if (!armature) {
                __builtin_trap(); // a kept armature must build
            }
            for (const MovementData& movement : armature->getArmatureData()->movements) {
                armature->getAnimation()->play(movement.name);
                for (int i = 0; i < 3; ++i) {
                    armature->update(static_cast<float>(movement.duration) / 60.0f);
                }
            }
        }
    }
    manager.removeAll();
    AutoreleasePool::shared().drain();
    return 0;
}
