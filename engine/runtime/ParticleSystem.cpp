/*
 * Simulates and draws particle effects, set up either from a property list or from a bare particle
 * count. Set-up fills in base values and variances; addParticle turns them into one particle's
 * start values and per-second changes, update ages and moves the living particles, and draw makes
 * one textured quad of each. Random numbers come from a state held per system, seeded from a
 * file-wide seed and counter, so runs can be repeated. The batch node at the end accepts only
 * particle systems as children and gives them its own texture.
 */
#include "engine/runtime/ParticleSystem.h"

#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Float.h"
#include "engine/base/Integer.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/String.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const float kRadiansPerDegree = 3.14159265358979f / 180.0f;
std::uint32_t g_uSeed = 1;
std::uint32_t g_uSystems = 0;

// A number of the list; NaN, infinities and non-numbers give the default, the rest is kept
// within +-1e9.
float number(Dictionary* dictionary, const char* key, float fallback = 0.0f) {
    Object* value = dictionary->objectForKey(key);
    double read = fallback;
    if (const Float* f = cast<Float>(value)) {
        read = f->getValue();
    } else if (const Double* d = cast<Double>(value)) {
        read = d->getValue();
    } else if (const Integer* i = cast<Integer>(value)) {
        read = i->getValue();
    } else if (const String* s = cast<String>(value)) {
        read = s->doubleValue();
    } else if (const Bool* b = cast<Bool>(value)) {
        read = b->getValue() ? 1.0 : 0.0;
    }
    if (!std::isfinite(read)) {
        return fallback;
    }
    // The clamp is done in double, before the narrowing, so a huge finite double cannot become an
    // infinite float.
    return static_cast<float>(std::min(std::max(read, -1e9), 1e9));
}

std::string text(Dictionary* dictionary, const char* key) {
    const String* value = cast<String>(dictionary->objectForKey(key));
    return value ? value->getString() : std::string();
}

Color4F color(Dictionary* dictionary, const std::string& prefix, const Color4F& fallback) {
    // The key is the prefix plus the channel name, such as "startColorRed". Each channel has its
    // own default, so a list may give only some of the four.
    auto channel = [&](const char* name, float base) {
        return std::min(std::max(number(dictionary, (prefix + name).c_str(), base), 0.0f), 1.0f);
    };
    return Color4F(channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
                   channel("Alpha", fallback.a));
}

float nonNegative(float value) {
    // NaN also ends up as 0, because the comparison is false for it.
    return value > 0.0f ? value : 0.0f;
}

// Each character adds 6 bits, and a byte is written as soon as 8 are waiting. For "TW" the values
// 19 and 22 make 12 bits: the upper 8 give 77 ('M') and 4 stay for the next character. On false,
// `out` may already hold the bytes decoded so far.
bool decodeBase64(const std::string& in, std::string& out) {
    unsigned int buffer = 0;
    int bits = 0;
    for (char c : in) {
        int value;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t') {
            // Padding and white space carry no bits and are skipped wherever they stand; bits left
            // over at the end are dropped.
            continue;
        } else {
            return false;
        }
        // Fewer than 8 bits wait between bytes: 14 bits of buffer are enough.
        buffer = ((buffer << 6) | static_cast<unsigned int>(value)) & 0x3FFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return true;
}

// Inflates gzip or zlib data, at most `most` bytes; false for damaged data.
bool inflateAll(const std::string& in, std::string& out, std::size_t most) {
    z_stream stream{};
    // 15 is the largest window zlib supports; adding 32 makes it detect a gzip or zlib header by
    // itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (out.size() > most || (status == Z_BUF_ERROR && stream.avail_in == 0)) {
            break;
        }
    }
    inflateEnd(&stream);
    // Only a stream that reached its end marker counts as success. Truncated input runs dry with
    // Z_BUF_ERROR and so gives false.
    return status == Z_STREAM_END;
}

} // namespace

void ParticleSystem::setRandomSeed(std::uint32_t seed) {
    // Affects only systems initialised afterwards; those already made keep their own state.
    // Resetting the counter lets the next systems repeat the sequences of an earlier run with this
    // seed.
    g_uSeed = seed;
    g_uSystems = 0;
}

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    Dictionary* dictionary = PropertyList::readDictionary(plist);
    if (!dictionary) {
        log("ParticleSystem: cannot read %s", plist.c_str());
        return nullptr;
    }
    // The slash stays in the folder, so a file name can be appended directly: "fx/fire.plist"
    // gives "fx/", and a name without a slash gives an empty folder.
    const std::size_t slash = plist.rfind('/');
    return createWithDictionary(dictionary,
                                slash == std::string::npos ? std::string() : plist.substr(0, slash + 1));
}

ParticleSystem* ParticleSystem::createWithDictionary(Dictionary* dictionary, const std::string& folder) {
    ParticleSystem* system = new ParticleSystem();
    return autoreleasedIf(system, system->initWithDictionary(dictionary, folder));
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    ParticleSystem* system = new ParticleSystem();
    return autoreleasedIf(system, system->initWithTotalParticles(count));
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) {
        return false;
    }
    if (count <= 0) {
        log("ParticleSystem: %d particles refused", count);
        return false;
    }
    setTotalParticles(count);
    // Each system its own sequence, the same for the same seed and order of making.
    m_uRandom = g_uSeed * 2654435761u + (++g_uSystems) * 40503u;
    // Zero must not be the state: xorshift turns zero into zero, and each later random number
    // would be the same.
    if (m_uRandom == 0) {
        m_uRandom = 1;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithDictionary(Dictionary* dictionary, const std::string& folder) {
    if (!dictionary) {
        return false;
    }
    const float most = number(dictionary, "maxParticles", 0.0f);
    // Written as a negated test so that NaN would be refused as well as values below 1.
    if (!(most >= 1.0f)) {
        log("ParticleSystem: maxParticles %g refused", static_cast<double>(most));
        return false;
    }
    // Limiting the value before the cast keeps it within int, while one above the maximum still
    // gets through, so setTotalParticles logs the clamp. A fraction is cut off: 12.7 gives 12.
    if (!initWithTotalParticles(static_cast<int>(std::min(most, static_cast<float>(kMostParticles + 1))))) {
        return false;
    }
    m_fAngle = number(dictionary, "angle");
    m_fAngleVar = number(dictionary, "angleVariance");
    m_fDuration = number(dictionary, "duration", kDurationInfinity);
    // Negative durations all become the one value that update compares against to run without end.
    if (m_fDuration < 0.0f) {
        m_fDuration = kDurationInfinity;
    }
    m_blendFunc = BlendFunc{static_cast<unsigned int>(number(dictionary, "blendFuncSource", 770)),
                            static_cast<unsigned int>(number(dictionary, "blendFuncDestination", 1))};
    m_startColor = color(dictionary, "startColor", Color4F(1, 1, 1, 1));
    m_startColorVar = color(dictionary, "startColorVariance", Color4F(0, 0, 0, 0));
    m_endColor = color(dictionary, "finishColor", Color4F(1, 1, 1, 0));
    m_endColorVar = color(dictionary, "finishColorVariance", Color4F(0, 0, 0, 0));
    m_fStartSize = nonNegative(number(dictionary, "startParticleSize"));
    m_fStartSizeVar = nonNegative(number(dictionary, "startParticleSizeVariance"));
    m_fEndSize = number(dictionary, "finishParticleSize", -1.0f);
    // Negative sizes are folded into -1, which tells addParticle to work out no size change. Zero
    // is a real end size: the particle shrinks to nothing.
    if (m_fEndSize < 0.0f) {
        m_fEndSize = -1.0f;
    }
    m_fEndSizeVar = nonNegative(number(dictionary, "finishParticleSizeVariance"));
    m_sourcePosition = Point(number(dictionary, "sourcePositionx"), number(dictionary, "sourcePositiony"));
    m_posVar =
        Point(number(dictionary, "sourcePositionVariancex"), number(dictionary, "sourcePositionVariancey"));
    m_fStartSpin = number(dictionary, "rotationStart");
    m_fStartSpinVar = number(dictionary, "rotationStartVariance");
    m_fEndSpin = number(dictionary, "rotationEnd");
    m_fEndSpinVar = number(dictionary, "rotationEndVariance");
    // Only the exact value 1 selects the radius mode; any other number, or a missing entry, means
    // gravity. The values of both modes are read either way, but addParticle uses only those of
    // the chosen one.
    m_emitterMode = number(dictionary, "emitterType") == 1.0f ? EmitterMode::Radius : EmitterMode::Gravity;
    m_gravity = Point(number(dictionary, "gravityx"), number(dictionary, "gravityy"));
    m_fSpeed = number(dictionary, "speed");
    m_fSpeedVar = number(dictionary, "speedVariance");
    m_fRadialAccel = number(dictionary, "radialAcceleration");
    m_fRadialAccelVar = number(dictionary, "radialAccelVariance");
    m_fTangentialAccel = number(dictionary, "tangentialAcceleration");
    m_fTangentialAccelVar = number(dictionary, "tangentialAccelVariance");
    // The list's maximum radius is where a particle starts and its minimum is where it ends, so
    // with the usual values particles spiral inwards.
    m_fStartRadius = nonNegative(number(dictionary, "maxRadius"));
    m_fStartRadiusVar = nonNegative(number(dictionary, "maxRadiusVariance"));
    m_fEndRadius = nonNegative(number(dictionary, "minRadius"));
    m_fEndRadiusVar = nonNegative(number(dictionary, "minRadiusVariance"));
    m_fRotatePerSecond = number(dictionary, "rotatePerSecond");
    m_fRotatePerSecondVar = number(dictionary, "rotatePerSecondVariance");
    setLife(number(dictionary, "particleLifespan"));
    m_fLifeVar = nonNegative(number(dictionary, "particleLifespanVariance"));
    // At this rate the count settles near the total: 100 particles living 2 seconds need 50 a
    // second. With no lifetime the total itself is the rate, which avoids a division by zero. It
    // must follow setLife and the clamped total, as it uses both.
    m_fEmissionRate = m_fLife > 0.0f ? m_nTotalParticles / m_fLife : static_cast<float>(m_nTotalParticles);

    // The texture: the file beside the list, else the embedded picture.
    const std::string file = text(dictionary, "textureFileName");
    Texture2D* texture = nullptr;
    if (!file.empty()) {
        // A file in the list's own folder wins; otherwise the name is passed on as it stands in
        // the list.
        const std::string beside = folder + file;
        if (FileUtils::shared().isFileExist(beside)) {
            texture = TextureCache::shared().addImage(beside);
        } else {
            texture = TextureCache::shared().addImage(file);
        }
    }
    const std::string data = text(dictionary, "textureImageData");
    // The embedded picture is used only when the file named in the list gave no texture.
    if (!texture && !data.empty()) {
        std::string packed;
        std::string bytes;
        if (decodeBase64(data, packed)) {
            // Data that does not inflate is taken to be the picture itself, stored without
            // compression. The assignment also discards anything inflated before the failure.
            if (!inflateAll(packed, bytes, Image::kMaxFileBytes)) {
                bytes = packed;
            }
            Image* image = Image::createWithBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  bytes.size(), "particle texture " + file);
            // Without a file name the key is made from the data, so equal embedded pictures get
            // equal keys within one run.
            const std::string key =
                file.empty() ? "particle:" + std::to_string(std::hash<std::string>()(data)) : file;
            texture = TextureCache::shared().addImage(image, key);
        }
    }
    // The texture may be null here. The system is still created and simulated, but draw shows
    // nothing until a texture is set.
    setTexture(texture);
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    if (count > kMostParticles) {
        log("ParticleSystem: %d particles clamped to %d", count, kMostParticles);
        count = kMostParticles;
    }
    // The count ends up between 1 and the maximum. Lowering it drops living particles from the end
    // of the list at once. The emission rate is left as it was.
    m_nTotalParticles = std::max(count, 1);
    if (m_particles.size() > static_cast<std::size_t>(m_nTotalParticles)) {
        m_particles.resize(static_cast<std::size_t>(m_nTotalParticles));
    }
    // Reserving the full count now means push_back in addParticle does not reallocate during the
    // effect.
    m_particles.reserve(static_cast<std::size_t>(m_nTotalParticles));
}

void ParticleSystem::setLife(float life) {
    m_fLife = nonNegative(life);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // A null texture leaves the content size alone. Otherwise the size follows the texture, which
    // also shifts where particles appear, since draw offsets them by the anchor in points.
    m_pTexture = texture;
    if (texture) {
        const Size size = texture->getContentSize();
        setContentSize(size);
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Needed although set-up has scheduled the update already: a removal with cleanup stops the
    // timers, and a system added again would otherwise stand still.
    scheduleUpdate();
}

float ParticleSystem::random11() {
    // xorshift32: small, fast and the same on every machine.
    std::uint32_t x = m_uRandom;
    // Every call advances the state, so adding or dropping a draw anywhere changes all later
    // values of this system.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_uRandom = x;
    // Maps the 32-bit state to the range from -1 to 1: a state of 2147483648 gives 0. Callers
    // multiply by a variance, so a base of 10 with variance 3 spans 7 to 13.
    return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

Point ParticleSystem::emitterOrigin() const {
    // The space depends on the position type: world space for free particles, the parent's space
    // for relative ones. Grouped particles move with the system, so their origin is a plain
    // default point.
    switch (m_positionType) {
    case PositionType::Free:
        return convertToWorldSpace(Point());
    case PositionType::Relative:
        return getPosition();
    case PositionType::Grouped:
        break;
    }
    return Point();
}

void ParticleSystem::addParticle() {
    Particle p;
    p.life = nonNegative(m_fLife + m_fLifeVar * random11());
    p.position =
        Point(m_sourcePosition.x + m_posVar.x * random11(), m_sourcePosition.y + m_posVar.y * random11());
    // Remembers where the system was at emission; draw and particlePosition subtract its present
    // origin from this to undo later movement.
    p.start = emitterOrigin();
    auto channel = [this](float base, float variance) {
        return std::min(std::max(base + variance * random11(), 0.0f), 1.0f);
    };
    p.color = Color4F(channel(m_startColor.r, m_startColorVar.r), channel(m_startColor.g, m_startColorVar.g),
                      channel(m_startColor.b, m_startColorVar.b), channel(m_startColor.a, m_startColorVar.a));
    const Color4F end(channel(m_endColor.r, m_endColorVar.r), channel(m_endColor.g, m_endColorVar.g),
                      channel(m_endColor.b, m_endColorVar.b), channel(m_endColor.a, m_endColorVar.a));
    // Stands in for a zero lifetime so that the divisions below stay finite. The particle keeps
    // its real life of 0 and update removes it.
    const float life = p.life > 0.0f ? p.life : 1.0f;
    // Changes are per second: alpha going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);
    p.size = nonNegative(m_fStartSize + m_fStartSizeVar * random11());
    if (m_fEndSize >= 0.0f) {
        p.deltaSize = (nonNegative(m_fEndSize + m_fEndSizeVar * random11()) - p.size) / life;
    }
    p.rotation = m_fStartSpin + m_fStartSpinVar * random11();
    p.deltaRotation = (m_fEndSpin + m_fEndSpinVar * random11() - p.rotation) / life;
    const float angle = (m_fAngle + m_fAngleVar * random11()) * kRadiansPerDegree;
    if (m_emitterMode == EmitterMode::Gravity) {
        const float speed = m_fSpeed + m_fSpeedVar * random11();
        // An angle of 90 degrees with speed 100 gives a velocity of about (0, 100). A negative
        // speed sends the particle the opposite way.
        p.direction = Point(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = m_fRadialAccel + m_fRadialAccelVar * random11();
        p.tangentialAccel = m_fTangentialAccel + m_fTangentialAccelVar * random11();
    } else {
        p.radius = nonNegative(m_fStartRadius + m_fStartRadiusVar * random11());
        p.deltaRadius = (nonNegative(m_fEndRadius + m_fEndRadiusVar * random11()) - p.radius) / life;
        p.angle = angle;
        // Despite its name the field holds radians per second, since update adds it to an angle in
        // radians.
        p.degreesPerSecond = (m_fRotatePerSecond + m_fRotatePerSecondVar * random11()) * kRadiansPerDegree;
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (m_bActive && m_fEmissionRate > 0.0f) {
        const float every = 1.0f / m_fEmissionRate;
        // No time is saved up while the system is full; otherwise a burst would follow as soon as
        // places came free.
        if (!isFull()) {
            m_fEmitCounter += dt;
        }
        // At 50 particles a second `every` is 0.02, so a frame of 0.05 emits two and carries about
        // 0.01 over to the next frame.
        while (!isFull() && m_fEmitCounter > every) {
            addParticle();
            m_fEmitCounter -= every;
        }
        m_fElapsed += dt;
        // Ends emission only; the loop below still runs for the living particles. Elapsed time
        // counts only while the system is active with a positive rate.
        if (m_fDuration != kDurationInfinity && m_fDuration < m_fElapsed) {
            stopSystem();
        }
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0.0f) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because the particle moved in has not been aged yet
            // this frame.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_emitterMode == EmitterMode::Gravity) {
            Point radial;
            const float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
            // Exactly at the origin there is no outward direction, so the radial and tangential
            // pulls are left out there instead of dividing by zero.
            if (length > 0.0f) {
                radial = Point(p.position.x / length, p.position.y / length);
            }
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1),
            // times the acceleration.
            const Point tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
            // The velocity changes first and the position then uses the new velocity; swapping the
            // two steps would alter the paths.
            p.direction.x += (radial.x * p.radialAccel + tangential.x + m_gravity.x) * dt;
            p.direction.y += (radial.y * p.radialAccel + tangential.y + m_gravity.y) * dt;
            p.position.x += p.direction.x * dt;
            p.position.y += p.direction.y * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius = nonNegative(p.radius + p.deltaRadius * dt);
            // The position is rebuilt from angle and radius, replacing the one addParticle set.
            // Both parts are negated, so angle 0 with radius 10 lies at (-10, 0).
            p.position = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        // Colours may drift slightly past 0 or 1 in the last step; draw clamps them.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = nonNegative(p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (m_bAutoRemoveOnFinish && !m_bActive && m_particles.empty() && getParent()) {
        // Leaving the parent can drop the last reference, so this one keeps the object alive until
        // the function is done.
        Ref<ParticleSystem> keep(this);
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::stopSystem() {
    // Living particles are kept and fade out through update; only then can the automatic removal
    // take place.
    m_bActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    m_bActive = true;
    m_fElapsed = 0.0f;
    m_fEmitCounter = 0.0f;
    // Living particles vanish at once. The random state is kept, so the restarted effect does not
    // repeat the earlier one.
    m_particles.clear();
}

Point ParticleSystem::particlePosition(std::size_t index) const {
    if (index >= m_particles.size()) {
        return Point();
    }
    const Particle& p = m_particles[index];
    Point at = p.position;
    if (m_positionType != PositionType::Grouped) {
        // Emitted at `start`; the system has moved since.
        const Point now = emitterOrigin();
        // A particle at x 5, emitted with the origin at 100 and seen with it at 130, is placed at
        // 5 + 100 - 130 = -25. The system's movement is thus cancelled and the particle stays
        // behind.
        at.x += p.start.x - now.x;
        at.y += p.start.y - now.y;
    }
    return at;
}

void ParticleSystem::draw() {
    if (!m_pTexture || m_particles.empty()) {
        return;
    }
    GLProgram* program = getShaderProgram();
    if (!program) {
        program = GLProgramCache::shared().positionTextureColor();
    }
    // The colour must be multiplied by alpha here when the texture's own colours already are, or
    // when the source factor is 1.
    const bool premultiply = m_pTexture->hasPremultipliedAlpha() || m_blendFunc.source == 1;
    Renderer& renderer = Renderer::shared();
    const Point anchor = getAnchorPointInPoints();
    const Point now = emitterOrigin();
    for (const Particle& p : m_particles) {
        Point at = p.position;
        if (m_positionType != PositionType::Grouped) {
            at.x += p.start.x - now.x;
            at.y += p.start.y - now.y;
        }
        // Particles are placed about the anchor point.
        at = at + anchor;
        const float half = p.size / 2.0f;
        // Rotation is clockwise in degrees, while the sine and cosine turn counterclockwise, hence
        // the minus sign.
        const float radians = -p.rotation * kRadiansPerDegree;
        // Half the size is already multiplied in, so corner factors of 1 and -1 are enough: size
        // 10 unrotated gives corners 5 points from the centre on each axis.
        const float c = std::cos(radians) * half;
        const float s = std::sin(radians) * half;
        const float a = std::min(std::max(p.color.a, 0.0f), 1.0f);
        auto byte = [](float value) {
            // Clamps first, then cuts off the fraction: 0.5 gives 127.
            return static_cast<Byte>(std::min(std::max(value, 0.0f), 1.0f) * 255.0f);
        };
        // Red 1 with alpha 0.5 becomes 127 and 127 when premultiplied, and 255 and 127 otherwise.
        const Color4B tint =
            premultiply ? Color4B(byte(p.color.r * a), byte(p.color.g * a), byte(p.color.b * a), byte(a))
                        : Color4B(byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(a));
        // The corners run lower left, lower right, upper left, upper right.
        const float cornerX[4] = {-1, 1, -1, 1};
        const float cornerY[4] = {-1, -1, 1, 1};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            quad[i].x = at.x + cornerX[i] * c - cornerY[i] * s;
            quad[i].y = at.y + cornerX[i] * s + cornerY[i] * c;
            quad[i].color = tint;
            quad[i].u = cornerX[i] > 0 ? 1.0f : 0.0f;
            // The vertical texture coordinate is flipped: the upper corners take 0 and the lower
            // ones 1.
            quad[i].v = cornerY[i] > 0 ? 0.0f : 1.0f;
        }
        renderer.drawQuad(this, m_pTexture, program, m_blendFunc, quad, m_pTexture->getName());
    }
}

std::string ParticleSystem::describe() const {
    // Goes at the end of the node's dump line, for example "particles=12 active".
    return "particles=" + std::to_string(m_particles.size()) + (m_bActive ? " active" : " stopped");
}

// Batch ------------------------------------------------------------------------------------

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, int capacity) {
    Texture2D* texture = TextureCache::shared().addImage(textureFile);
    // Gives null when the texture cannot be had, so callers must check the result.
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    ParticleBatchNode* node = new ParticleBatchNode();
    return autoreleasedIf(node, node->initWithTexture(texture, capacity));
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init()) {
        return false;
    }
    m_pTexture = texture;
    // Zero and negative capacities are raised to 1.
    m_nCapacity = std::max(capacity, 1);
    return true;
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag) {
    // The short forms of addChild forward here, so this one check covers them too. Other kinds of
    // node are logged and refused; null is ignored silently.
    ParticleSystem* system = cast<ParticleSystem>(child);
    if (!system) {
        if (child) {
            log("ParticleBatchNode: %s is no particle system; not added", child->kindName().c_str());
        }
        return;
    }
    // Replaces the texture the system came with, and its content size along with it.
    system->setTexture(m_pTexture);
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
