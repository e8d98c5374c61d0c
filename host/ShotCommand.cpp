/*
 * Renders one picture, or a built-in scene of the engine's node kinds, offscreen and saves it as a
 * PNG file. The command reads its arguments, gives the director a view and starts the renderer;
 * then it fills a scene, steps it for a number of frames and saves the last one. The kind of
 * picture is chosen by the ending of the file's name and, for property lists, by the keys inside.
 * A builder that returns false ends the command with status 1.
 */
#include "ShotCommand.h"

#include "HostArguments.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Utf8.h"
#include "engine/runtime/Armature.h"
#include "engine/runtime/ArmatureDataManager.h"
#include "engine/runtime/BitmapFontCache.h"
#include "engine/runtime/ClippingNode.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/DrawNode.h"
#include "engine/runtime/GLContext.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/LabelBMFont.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/LayerGradient.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

const char* const kUsage =
    "usage: brimvale shot [PICTURE] [--out FILE] [--size WxH] [--frames N]\n"
    "Draws one frame offscreen and writes it as PNG (default shot.png, 480x800).\n"
    "PICTURE is a PNG, JPEG or .pvr.ccz file shown whole, a sprite-sheet property list\n"
    "whose frames are laid out in a grid, a particle list, an .ExportJson file whose\n"
    "armatures play their first movement, or a .fnt font showing its characters; without one a built-in "
    "scene of the engine's\n"
    "node kinds is drawn. --frames steps that many frames of 1/60 s before the shot\n"
    "(default 60).\n";

// A picture fitted into the cell (centre, size), never enlarged beyond 4 times.
void fit(Node* node, const Point& centre, const Size& cell) {
    // The smallest ratio wins, so the whole picture stays visible with its proportions: 100x50 in
    // a cell of 300x300 gets min(3, 6, 4) = 3, and 10x10 gets 4. A node without a size keeps its
    // scale, as there is nothing to divide by.
    const Size& size = node->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        node->setScale(std::min({cell.width / size.width, cell.height / size.height, 4.0f}));
    }
    node->setPosition(centre);
}

// Makes a 16x16 texture of four 8x8 squares in two opaque greys, 60 where the square numbers add
// up to an even sum and 90 where it is odd. It is stored in the shared texture cache under a name
// of its own.
Texture2D* checkerTexture() {
    std::vector<unsigned char> bytes;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const unsigned char grey = ((x / 8 + y / 8) % 2) ? 90 : 60;
            bytes.insert(bytes.end(), {grey, grey, grey, 255});
        }
    }
    Texture2D* texture =
        TextureCache::shared().addImage(Image::createWithRgba(16, 16, bytes, false), "shot:checker");
    // Without smoothing, the squares keep hard edges when the sprites enlarge them.
    texture->setSmooth(false);
    return texture;
}

// The engine's node kinds on one screen.
void buildSampleScene(Scene* scene, const Size& size) {
    // Added first, so that it lies behind everything else in the scene.
    scene->addChild(LayerGradient::create(Color4B(24, 32, 96, 255), Color4B(8, 8, 16, 255)));
    Texture2D* checker = checkerTexture();
    // A grid of tinted, turned sprites: one draw call.
    for (int i = 0; i < 24; ++i) {
        Sprite* sprite = Sprite::createWithTexture(checker);
        sprite->setScale(3.0f);
        sprite->setRotation(static_cast<float>(i * 15));
        // The factors keep both channels within a byte up to the last sprite: i = 23 gives 150 +
        // 92 = 242 and 255 - 138 = 117.
        sprite->setColor(Color3B(static_cast<Byte>(150 + i * 4), static_cast<Byte>(255 - i * 6), 200));
        // Six sprites to a row and four rows, downwards from the top: i = 7 is column 1 of row 1,
        // at 0.26 of the width and 0.82 of the height.
        sprite->setPosition(size.width * (0.1f + 0.16f * (i % 6)), size.height * (0.9f - 0.08f * (i / 6)));
        scene->addChild(sprite);
    }
    // A stencil: a turned square cutting a striped layer.
    LayerColor* shape = LayerColor::create(Color4B(255, 255, 255, 255), size.width * 0.4f, size.width * 0.4f);
    // The square has to be centred on the clipping node's origin, so its anchor must count when it
    // is placed and must be its middle.
    shape->ignoreAnchorPointForPosition(false);
    shape->setAnchorPoint(Point(0.5f, 0.5f));
    shape->setRotation(30.0f);
    ClippingNode* clip = ClippingNode::create(shape);
    clip->setPosition(size.width * 0.5f, size.height * 0.45f);
    for (int i = 0; i < 8; ++i) {
        LayerColor* stripe = LayerColor::create(Color4B(static_cast<Byte>(i % 2 ? 230 : 40), 120, 40, 255),
                                                size.width, size.width * 0.05f);
        // Positions are relative to the clipping node's centre. The eight stripes reach from -0.2
        // to 0.2 of the screen's width, which is the side of the square before it is turned, and
        // they are wide enough to run past it on both sides.
        stripe->setPosition(-size.width * 0.5f, -size.width * 0.2f + i * size.width * 0.05f);
        clip->addChild(stripe);
    }
    scene->addChild(clip);
    // A path of segments and a bordered polygon.
    DrawNode* shapes = DrawNode::create();
    const Point path[4] = {
        Point(0.1f * size.width, 0.3f * size.height), Point(0.35f * size.width, 0.25f * size.height),
        Point(0.65f * size.width, 0.32f * size.height), Point(0.9f * size.width, 0.27f * size.height)};
    // Four points make three segments, so the loop stops one short of the last point.
    for (int i = 0; i < 3; ++i) {
        shapes->drawSegment(path[i], path[i + 1], 3.0f, Color4F(0.9f, 0.2f, 0.3f, 1.0f));
    }
    const Point star[5] = {
        Point(0.8f * size.width, 0.55f * size.height), Point(0.9f * size.width, 0.6f * size.height),
        Point(0.88f * size.width, 0.7f * size.height), Point(0.78f * size.width, 0.7f * size.height),
        Point(0.74f * size.width, 0.62f * size.height)};
    shapes->drawPolygon(star, 5, Color4F(0.2f, 0.6f, 0.9f, 0.8f), 2.0f, Color4F(1, 1, 1, 1));
    scene->addChild(shapes);
    // A bar at two thirds.
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(checker));
    bar->setMidpoint(Point(0.0f, 0.5f));
    bar->setBarChangeRate(Point(1.0f, 0.0f));
    // The scale turns the 16-pixel texture into a bar of 0.8 of the screen's width: at 480 it is
    // 24, which makes 384 pixels.
    bar->setScaleX(size.width * 0.8f / 16.0f);
    bar->setScaleY(1.5f);
    bar->setPercentage(66.0f);
    bar->setPosition(size.width * 0.5f, size.height * 0.05f);
    scene->addChild(bar);
    // Sparks rising from the bottom.
    ParticleSystem::setRandomSeed(1);
    // The fixed seed, set before the system is created, lets the same sparks come out in every
    // run, so that two shots can be compared.
    if (ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(300)) {
        sparks->setTexture(checker);
        sparks->setLife(1.5f);
        // 200 sparks a second that live 1.5 s make 300 at a time, the number the system was
        // created for. At the default 60 frames, one second, it is still filling up.
        sparks->setEmissionRate(200.0f);
        sparks->setAngle(90.0f);
        sparks->setAngleVar(25.0f);
        sparks->setSpeed(size.height * 0.25f);
        sparks->setGravity(Point(0.0f, -size.height * 0.1f));
        sparks->setStartSize(12.0f);
        sparks->setEndSize(2.0f);
        sparks->setStartColor(Color4F(1.0f, 0.8f, 0.2f, 1.0f));
        // The alpha falls to 0 over a spark's life, so it fades out and does not vanish suddenly.
        sparks->setEndColor(Color4F(1.0f, 0.2f, 0.0f, 0.0f));
        sparks->setPosition(size.width * 0.2f, size.height * 0.12f);
        scene->addChild(sparks);
    }
    // Half-transparent layers over the rest.
    LayerColor* veil = LayerColor::create(Color4B(255, 200, 0, 96), size.width * 0.8f, size.height * 0.1f);
    veil->setPosition(size.width * 0.1f, size.height * 0.1f);
    scene->addChild(veil);
}

// Every armature of the file, in a column, playing its first movement.
bool buildArmatureScene(Scene* scene, const std::string& file, const std::string& path, const Size& size) {
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    // The file has to be registered with the manager before its armature names can be asked for or
    // an armature created by name.
    if (!manager.addArmatureFileInfo(path)) {
        std::fprintf(stderr, "brimvale shot: %s is no armature file\n", file.c_str());
        return false;
    }
    const std::vector<std::string> names = manager.armatureNames(path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        Armature* armature = Armature::create(names[i]);
        if (!armature) {
            continue;
        }
        const std::vector<MovementData>& movements = armature->getArmatureData()->movements;
        armature->getAnimation()->play(movements.front().name);
        // Each armature is centred in an equal share of the height, counted from the bottom: two
        // on a screen 800 high stand at 200 and 600. One that could not be created leaves its
        // share empty.
        armature->setPosition(size.width / 2, size.height * (static_cast<float>(i) + 0.5f) / names.size());
        scene->addChild(armature);
    }
    return !names.empty();
}

// Tries the kinds in turn: font, armature file, particle list, sprite sheet, and last a plain
// picture for every other ending. The loaders get the full path, while the messages name the file
// as it was typed.
bool buildPictureScene(Scene* scene, const std::string& file, const Size& size) {
    scene->addChild(LayerColor::create(Color4B(40, 40, 40, 255)));
    const std::string path = hostargs::fullPath(file);
    // The comparison is case-sensitive, so a file ending in .FNT is tried as a plain picture.
    const auto endsWith = [&path](const std::string& end) {
        return path.size() > end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith(".fnt")) {
        // Every character of the font, in code order, wrapped to the screen.
        BitmapFontConfiguration* font = BitmapFontCache::shared().fontForFile(path);
        if (!font) {
            std::fprintf(stderr, "brimvale shot: %s is no bitmap font\n", file.c_str());
            return false;
        }
        // Copied into a vector because the codes are to be sorted, which puts the characters on
        // screen in a fixed order.
        std::vector<unsigned int> codes(font->getCharacterSet().begin(), font->getCharacterSet().end());
        std::sort(codes.begin(), codes.end());
        std::string text;
        for (unsigned int code : codes) {
            // Code 32 is the space and those below it are control characters, which would show
            // nothing. The space added after each character gives the label places to break its
            // lines.
            if (code > 32) {
                appendUtf8(text, static_cast<char32_t>(code));
                text += ' ';
            }
        }
        // Wrapping at 95% of the width leaves a margin; fit() then shrinks the label if its lines
        // are too high for the screen, or enlarges a small one.
        LabelBMFont* label = LabelBMFont::create(text, path, size.width * 0.95f, TextHAlignment::Left);
        if (!label) {
            return false;
        }
        fit(label, Point(size.width / 2, size.height / 2), size);
        scene->addChild(label);
        return true;
    }
    if (endsWith(".ExportJson")) {
        return buildArmatureScene(scene, file, path, size);
    }
    Dictionary* list = endsWith(".plist") ? PropertyList::readDictionary(path) : nullptr;
    // Both particle lists and sprite sheets end in .plist, so the keys decide: emitterType without
    // frames is a particle list. A list that could not be read goes on to the sprite-sheet branch,
    // which reports it if no frames come of it.
    if (list && !list->objectForKey("frames") && list->objectForKey("emitterType")) {
        ParticleSystem* particles = ParticleSystem::create(path);
        if (!particles) {
            std::fprintf(stderr, "brimvale shot: %s is no particle list\n", file.c_str());
            return false;
        }
        particles->setPosition(size.width / 2, size.height / 2);
        scene->addChild(particles);
        return true;
    }
    if (endsWith(".plist")) {
        SpriteFrameCache& frames = SpriteFrameCache::shared();
        // The frame cache is shared and gives the names of all its frames, so the sheet's own are
        // found by comparing the names before and after loading.
        const std::vector<std::string> before = frames.frameNames();
        frames.addSpriteFramesWithFile(path);
        std::vector<std::string> names;
        for (const std::string& name : frames.frameNames()) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                names.push_back(name);
            }
        }
        if (names.empty()) {
            std::fprintf(stderr, "brimvale shot: no frames in %s\n", file.c_str());
            return false;
        }
        // The grid is as near to square as whole numbers allow, with the rows rounded up: 10
        // frames give 4 columns and (10 + 3) / 4 = 3 rows. The check above rules out an empty
        // list, which would make columns 0 and the divisions invalid.
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(names.size()))));
        const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
        const Size cell(size.width / columns, size.height / rows);
        for (std::size_t i = 0; i < names.size(); ++i) {
            Sprite* sprite = Sprite::createWithSpriteFrameName(names[i]);
            if (!sprite) {
                continue;
            }
            const int column = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            // y grows upwards, so the row is subtracted from the height to start at the top: with
            // 4 columns, frame 5 goes to column 1 of row 1. Using 0.9 of the cell keeps neighbours
            // apart.
            fit(sprite, Point(cell.width * (column + 0.5f), size.height - cell.height * (row + 0.5f)),
                Size(cell.width * 0.9f, cell.height * 0.9f));
            scene->addChild(sprite);
        }
        return true;
    }
    Sprite* sprite = Sprite::create(path);
    if (!sprite) {
        std::fprintf(stderr, "brimvale shot: %s is no picture\n", file.c_str());
        return false;
    }
    fit(sprite, Point(size.width / 2, size.height / 2), size);
    scene->addChild(sprite);
    return true;
}

} // namespace

// Returns 0 on success or after the help text, 1 when the renderer, the picture or the output file
// fails, and 2 for bad arguments. Arguments are checked in full before the engine is touched.
int runShotCommand(int argc, char** argv, int first) {
    std::string out = "shot.png";
    std::string picture;
    long long width = 480;
    long long height = 800;
    long long frames = 60;
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argument == "--out") {
            if (!hostargs::takeValue(argc, argv, i, out)) {
                return 2;
            }
        } else if (argument == "--size") {
            if (!hostargs::takeValue(argc, argv, i, value)) {
                return 2;
            }
            // Split at the first 'x': 640x480 gives a width of 640 and a height of 480, each
            // checked against its range by itself.
            const std::size_t x = value.find('x');
            if (x == std::string::npos || !hostargs::parseInteger(value.substr(0, x), 16, 4096, width) ||
                !hostargs::parseInteger(value.substr(x + 1), 16, 4096, height)) {
                std::fprintf(stderr, "brimvale shot: --size takes WxH, each 16 to 4096\n");
                return 2;
            }
        } else if (argument == "--frames") {
            if (!hostargs::takeValue(argc, argv, i, value) ||
                !hostargs::parseInteger(value, 1, 100000, frames)) {
                std::fprintf(stderr, "brimvale shot: --frames takes 1 to 100000\n");
                return 2;
            }
        } else if (!argument.empty() && argument[0] != '-' && picture.empty()) {
            // A second picture finds this name filled, falls through to the last branch and gets
            // the usage text.
            picture = argument;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    GLView& view = GLView::shared();
    view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The design size equals the frame size, so one unit of the scene is one pixel of the picture.
    view.setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                 ResolutionPolicy::ShowAll);
    Director& director = Director::shared();
    director.setOpenGLView(&view);
    // Started before any scene is built, because the builders already create textures and sprites.
    if (!Renderer::shared().init(static_cast<int>(width), static_cast<int>(height))) {
        std::fprintf(stderr, "brimvale shot: no GL ES 2.0 context\n");
        return 1;
    }
    Scene* scene = Scene::create();
    const Size size = director.getWinSize();
    if (picture.empty()) {
        buildSampleScene(scene, size);
    } else if (!buildPictureScene(scene, picture, size)) {
        return 1;
    }
    director.runWithScene(scene);
    // Time moves by a fixed step and not by the clock, so the default 60 frames show the scene
    // after one second of play however long the drawing takes. At least one frame is stepped, so
    // there is one to save.
    for (long long i = 0; i < frames; ++i) {
        director.stepFrame(1.0f / 60.0f);
    }
    if (!Renderer::shared().saveFrame(out)) {
        std::fprintf(stderr, "brimvale shot: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %lldx%lld, %u draw calls (%s)\n", out.c_str(), width, height,
                Renderer::shared().getDrawCalls(), GLContext::rendererName().c_str());
    // The pool is drained last, so that it also frees whatever the reset may leave in it.
    director.reset();
    AutoreleasePool::shared().drain();
    return 0;
}
