/*
 * Keeps one texture per key, so names that resolve to the same file share it. addImage looks the
 * key up and otherwise creates a texture sized by sizeOf; when the renderer is ready it also
 * decodes and uploads before storing it. addImages does the same for a list, with the decoding
 * spread over threads while GL and the maps stay with the calling thread. The maps have no lock,
 * so calls must not overlap.
 */
#include "engine/runtime/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/runtime/Renderer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// Each step shifts the earlier bytes up by eight bits: 00 00 01 40 gives 1 * 256 + 64 = 320. Four
// bytes are the most that fit the 32-bit result.
unsigned int bigEndian(const unsigned char* bytes, int count) {
    unsigned int value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The picture size from the header of a PNG or JPEG file; false for other files.
bool readImageSize(const std::string& path, Size& pixels) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    bool found = false;
    unsigned char head[24];
    const std::size_t length = std::fread(head, 1, sizeof head, file);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG starts with 8 signature bytes, then the header chunk's length and type at 4 bytes
    // each, so width is at offset 16 and height at 20. All 24 bytes must have been read.
    if (length >= 24 && std::equal(kPng, kPng + 8, head)) {
        pixels =
            Size(static_cast<float>(bigEndian(head + 16, 4)), static_cast<float>(bigEndian(head + 20, 4)));
        found = true;
    } else if (length >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Walk the segments up to the frame header, which holds height and width.
        long at = 2;
        // Nine bytes reach just far enough into a frame header: FF, marker, two of length, one of
        // precision, two of height, two of width.
        unsigned char segment[9];
        while (std::fseek(file, at, SEEK_SET) == 0 &&
               std::fread(segment, 1, sizeof segment, file) == sizeof segment && segment[0] == 0xFF) {
            const unsigned char marker = segment[1];
            // C4, C8 and CC lie within the range of the frame markers but do not start a frame, so
            // their bytes are no picture size.
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                pixels = Size(static_cast<float>(bigEndian(segment + 7, 2)),
                              static_cast<float>(bigEndian(segment + 5, 2)));
                found = true;
                break;
            }
            // The length counts its own two bytes but not the two of the marker. A value below 2
            // is malformed and ends the search with no size found.
            const unsigned int size = bigEndian(segment + 2, 2);
            if (size < 2) {
                break;
            }
            // A first segment at offset 2 with length 16 puts the next one at 2 + 2 + 16 = 20.
            at += 2 + static_cast<long>(size);
        }
    }
    std::fclose(file);
    return found;
}

} // namespace

TextureCache& TextureCache::shared() {
    // Allocated once and never deleted, so the cached textures are not destroyed during static
    // teardown at exit.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    const std::string path = FileUtils::shared().fullPathForFilename(name);
    return path.empty() ? name : path;
}

Size TextureCache::sizeOf(const std::string& name, const std::string& path) const {
    // Registered sizes go by the name exactly as asked for, not by the resolved key, and win over
    // the file's header.
    auto known = m_knownSizes.find(name);
    if (known != m_knownSizes.end()) {
        return known->second;
    }
    Size pixels;
    if (!path.empty() && readImageSize(path, pixels)) {
        return pixels;
    }
    return Size();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const std::string key = keyFor(name);
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        return found->second;
    }
    const std::string path = FileUtils::shared().fullPathForFilename(name);
    Texture2D* texture = Texture2D::create(name, path, sizeOf(name, path));
    if (Renderer::shared().isReady()) {
        // Drawing for real: a picture that is missing or does not decode gives no texture.
        Image* image = path.empty() ? nullptr : Image::createWithFile(path);
        // Returning before the map is written means a failure is not cached: the next request for
        // the name tries again.
        if (!image) {
            if (path.empty()) {
                log("TextureCache: %s not found", name.c_str());
            }
            return nullptr;
        }
        // Passing the decoded image saves upload a second read of the file. It is not kept in the
        // texture, so a later reload goes back to the path.
        texture->upload(image);
    }
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    struct Job {
        std::string name;
        std::string key;
        std::string path;
        Image::Pixels pixels;
        std::string error;
        bool decoded = false;
    };
    std::vector<Job> jobs;
    for (const std::string& name : names) {
        const std::string path = name.empty() ? std::string() : FileUtils::shared().fullPathForFilename(name);
        const std::string key = path.empty() ? name : path;
        // A picture listed twice is not in m_textures yet while its first job waits, so the queue
        // itself is searched for the key.
        const bool queued =
            std::any_of(jobs.begin(), jobs.end(), [&key](const Job& job) { return job.key == key; });
        if (queued) {
            continue;
        }
        if (!Renderer::shared().isReady() || path.empty() || m_textures.count(key)) {
            addImage(name); // nothing to decode, or already there: as one by one
            continue;
        }
        jobs.push_back(Job{name, key, path, {}, {}, false});
    }
    if (jobs.empty()) {
        return;
    }
    // Workers take the next picture in turn; this thread uploads them in order.
    std::atomic<std::size_t> next{0};
    // Guards `done`. A worker fills in its job before it sets the flag under this lock, so once
    // the flag is seen here the job's fields are complete.
    std::mutex lock;
    std::condition_variable ready;
    std::vector<char> done(jobs.size(), 0);
    const auto work = [&] {
        // The atomic increment hands each index to exactly one thread. `jobs` no longer grows once
        // threads run, so the references into it hold.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            job.decoded = Image::decodeFile(job.path, job.pixels, job.error);
            std::lock_guard<std::mutex> held(lock);
            done[i] = 1;
            ready.notify_all();
        }
    };
    // hardware_concurrency may return 0, hence the floor of 2, and one core is left to this
    // thread. With 10 jobs, 8 cores give min(10, 7, 4) = 4 workers and 2 cores give 1.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>({jobs.size(), cores - 1, kMostDecoders});
    std::vector<std::thread> workers;
    for (std::size_t n = 0; n < count; ++n) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no thread to be had: those started (or this one) do the rest
        }
    }
    // With no worker at all the wait below would never end, so this thread decodes every job
    // first.
    if (workers.empty()) {
        work();
    }
    // Goes by list order, not by finishing order: if job 1 is ready before job 0, it waits its
    // turn.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        {
            std::unique_lock<std::mutex> held(lock);
            ready.wait(held, [&] { return done[i] != 0; });
        }
        Job& job = jobs[i];
        Image* image = job.decoded ? Image::createWithPixels(std::move(job.pixels)) : nullptr;
        if (!image) {
            log("Image: %s %s", job.path.c_str(), job.error.c_str());
            continue;
        }
        Texture2D* texture = Texture2D::create(job.name, job.path, sizeOf(job.name, job.path));
        texture->upload(image);
        m_textures[job.key] = texture;
    }
    // The workers refer to locals of this function, and destroying a joinable std::thread ends the
    // program, so they are joined even though every job is done.
    for (std::thread& worker : workers) {
        worker.join();
    }
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) {
        return nullptr;
    }
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        return found->second;
    }
    Texture2D* texture = Texture2D::create(
        key, std::string(),
        Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())));
    texture->m_bPremultiplied = image->hasPremultipliedAlpha();
    // Nothing is uploaded here; getGLName does it on first use from this kept image, as the
    // texture has no path.
    texture->m_pImage = image;
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    auto found = m_textures.find(keyFor(name));
    return found == m_textures.end() ? nullptr : found->second.get();
}

// Searches by pointer, since the caller has no key. Only the cache's reference goes: the texture
// lives on while others retain it.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (!name.empty()) {
        m_textures.erase(keyFor(name));
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the map's own reference. erase returns the following entry, so the walk
        // goes on from a valid iterator.
        it = it->second->retainCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : m_textures) {
        ++entry.second->m_nReloads;
        // The texture objects stay the same, so pointers to them held elsewhere remain good after
        // the reload.
        entry.second->reload();
    }
}

void TextureCache::setImageSize(const std::string& name, const Size& pixels) {
    m_knownSizes[name] = pixels;
}

std::vector<std::string> TextureCache::cachedNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_textures) {
        names.push_back(entry.second->getName());
    }
    // The map is ordered by key, often a full path, so the names need a sort of their own.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
