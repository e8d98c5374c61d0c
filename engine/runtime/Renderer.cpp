/*
 * Collects the triangles that nodes submit and sends them to GL in as few draw calls as their
 * order allows. Both draw methods end in submit, which appends to one shared vertex and index
 * array; flush draws these arrays and empties them. A change of program, texture, blend function
 * or scissor flushes first, since waiting triangles must be drawn under the state they were
 * submitted with. A frame runs from beginFrame through the node visits to endFrame, and without a
 * successful init the submissions are dropped. With recording on, submit also notes each draw for
 * isPointVisible.
 */
#include "engine/runtime/Renderer.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLContext.h"
#include "engine/runtime/GLProgramCache.h"
#include "engine/runtime/GLStateCache.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Image.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Texture2D.h"
#include "engine/runtime/TextureCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

namespace engine {

// The source colour already holds its alpha: half-transparent red (0.5, 0, 0, 0.5) over white
// gives (0.5 + 0.5, 0.5, 0.5) = (1, 0.5, 0.5). Using this with colours that are not multiplied
// makes soft edges too bright.
BlendFunc BlendFunc::premultiplied() {
    return BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

BlendFunc BlendFunc::straight() {
    return BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

// The destination keeps its full weight, so overlapping draws can only brighten it, up to the
// limit of the colour buffer.
BlendFunc BlendFunc::additive() {
    return BlendFunc{GL_SRC_ALPHA, GL_ONE};
}

BlendFunc BlendFunc::opaque() {
    return BlendFunc{GL_ONE, GL_ZERO};
}

namespace {

// Keeps every index of a batch within an unsigned short: the highest is 65531. The number divides
// by 4 and by 3, so a full batch holds 16383 whole quads or 21844 whole triangles.
const std::size_t kMostVertices = 65532;

// The projection times a 2D affine map, as a column-major 4 x 4 matrix.
void multiply(const float* projection, const AffineTransform& t, float* out) {
    const float affine[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Element (row, k) of a column-major matrix sits at k * 4 + row. The projection is
                // read until the last sum, so `out` must be a different array.
                sum += projection[k * 4 + row] * affine[column * 4 + k];
            }
            out[column * 4 + row] = sum;
        }
    }
}

// CPU seconds of the calling thread (time it was scheduled out does not count).
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Walks the outline and checks that the point lies on the same side of each edge. Either winding
// works, so mirrored nodes need no special case, and an edge the point lies on (cross product 0)
// has no vote. For the unit square and the point (2, 0.5) the bottom edge gives +0.5 and the right
// edge -1, so the point is outside.
bool inside(const Point (&corners)[4], const Point& p) {
    // Lower left, lower right, upper right, upper left: a convex outline.
    const Point outline[4] = {corners[0], corners[1], corners[3], corners[2]};
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross != 0.0f) {
            const int side = cross > 0.0f ? 1 : -1;
            if (sign != 0 && side != sign) {
                return false;
            }
            sign = side;
        }
    }
    return true;
}

} // namespace

Renderer& Renderer::shared() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static Renderer* renderer = new Renderer();
    return *renderer;
}

bool Renderer::init(int width, int height) {
    // Read before the flag is set below. loseContext leaves the flag alone, so an init after it
    // takes the reload branch.
    const bool recreated = m_bInitialised;
    // Triangles still waiting name textures of the old context and must not reach the new one.
    m_vertices.clear();
    m_indices.clear();
    m_bReady = false;
    if (width <= 0 || height <= 0 || !GLContext::create(width, height)) {
        log("Renderer: no GL context of %dx%d", width, height);
        return false;
    }
    m_nWidth = width;
    m_nHeight = height;
    m_bReady = true;
    m_bInitialised = true;
    // A new context starts with GL's default state, so whatever the cache remembers of the old one
    // has to go before anything is bound through it.
    GLStateCache::invalidate();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Rows are tightly packed: with GL's default of 4, a row of three RGB pixels (9 bytes) would
    // be read as 12. Set before the reload below, because uploads depend on it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (recreated) {
        GLProgramCache::shared().reloadAllPrograms();
        TextureCache::shared().reloadAllTextures();
    } else {
        GLProgramCache::shared().loadDefaultPrograms();
    }
    return true;
}

void Renderer::loseContext() {
    m_vertices.clear();
    m_indices.clear();
    GLContext::destroy();
    // From here on drawScene, submit and applyScissor return early and flush merely empties the
    // arrays, so no GL call is made without a context.
    m_bReady = false;
}

void Renderer::drawScene(Node* scene) {
    if (!m_bReady) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadSeconds();
    // flush adds to running totals, so this frame's share is the difference to these values. A
    // frame of 6 ms with 2 ms spent in flush counts as 4 ms of engine time.
    const double glBefore = m_dGLSeconds;
    const double glCpuBefore = m_dGLCpuSeconds;
    beginFrame();
    if (scene) {
        scene->visit();
    }
    endFrame();
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m_dLastDrawSeconds = std::max(total - (m_dGLSeconds - glBefore), 0.0);
    m_dLastDrawCpuSeconds = std::max(threadSeconds() - cpuStart - (m_dGLCpuSeconds - glCpuBefore), 0.0);
}

void Renderer::beginFrame() {
    m_records.clear();
    m_uDrawCalls = 0;
    m_stack.clear();
    // Starting from identity keeps a push without its pop in one frame from shifting the next.
    m_current = AffineTransform::identity();
    m_nStencilDepth = 0;
    m_bStencilWrite = false;
    m_pOverride = nullptr;

    GLView* view = Director::shared().getOpenGLView();
    Size design = Director::shared().getWinSize();
    Rect viewport(0.0f, 0.0f, static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
    if (view && view->getViewPortRect().size.width > 0.0f) {
        viewport = view->getViewPortRect();
    }
    // Without a design size, one point is one pixel of the viewport.
    if (design.width <= 0.0f || design.height <= 0.0f) {
        design = viewport.size;
    }
    m_bScissor = false;
    // glClear obeys the scissor, the colour mask and the stencil mask. A setting left over from
    // the last frame would leave parts of the old picture or stencil standing, so these are reset
    // before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, m_nWidth, m_nHeight);
    glClearColor(m_clearColor.r / 255.0f, m_clearColor.g / 255.0f, m_clearColor.b / 255.0f,
                 m_clearColor.a / 255.0f);
    glClearStencil(0);
    // The clear covers the whole surface, so borders outside the viewport set next get the clear
    // colour too.
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(static_cast<GLint>(std::lround(viewport.origin.x)),
               static_cast<GLint>(std::lround(viewport.origin.y)),
               static_cast<GLsizei>(std::lround(viewport.size.width)),
               static_cast<GLsizei>(std::lround(viewport.size.height)));
    // Maps design points to GL's -1..1 range, with (0, 0) at the lower left. For a design width of
    // 960, x = 0 gives -1, x = 480 gives 0 and x = 960 gives 960 * 2 / 960 - 1 = 1. Elements 12
    // and 13 are the translation, as the matrix is column-major.
    std::memset(m_projection, 0, sizeof m_projection);
    m_projection[0] = 2.0f / design.width;
    m_projection[5] = 2.0f / design.height;
    m_projection[10] = -1.0f;
    m_projection[12] = -1.0f;
    m_projection[13] = -1.0f;
    m_projection[15] = 1.0f;
    if (view) {
        view->setScissorEnabled(false);
    }
}

void Renderer::endFrame() {
    // The last batch has no later submission to push it out.
    flush();
    if (GLView* view = Director::shared().getOpenGLView()) {
        view->setScissorEnabled(false);
    }
}

void Renderer::pushMatrix() {
    m_stack.push_back(m_current);
}

void Renderer::popMatrix() {
    // A pop on an empty stack is ignored and keeps the current transform.
    if (!m_stack.empty()) {
        m_current = m_stack.back();
        m_stack.pop_back();
    }
}

void Renderer::drawQuad(const Node* node, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                        const Vertex (&quad)[4], const std::string& picture) {
    // Two triangles that share the diagonal from lower right to upper left, both with the same
    // winding.
    static const unsigned short kQuad[6] = {0, 1, 2, 2, 1, 3};
    submit(node, texture, program, blend, quad, 4, kQuad, 6, picture);
}

void Renderer::drawTriangles(const Node* node, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                             const std::vector<Vertex>& vertices, const std::string& picture) {
    // A list is not split over several draw calls, so one that is too long for a batch is dropped
    // whole.
    if (vertices.size() < 3 || vertices.size() > kMostVertices) {
        return;
    }
    // 0, 1, 2, ... kept from frame to frame.
    const std::size_t indexCount = vertices.size() - vertices.size() % 3;
    // Grows to the longest list seen so far. Vertices beyond a multiple of three get no index:
    // seven vertices give six indices, and the seventh is not drawn.
    while (m_sequence.size() < indexCount) {
        m_sequence.push_back(static_cast<unsigned short>(m_sequence.size()));
    }
    submit(node, texture, program, blend, vertices.data(), vertices.size(), m_sequence.data(), indexCount,
           picture);
}

void Renderer::submit(const Node* node, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                      const Vertex* vertices, std::size_t count, const unsigned short* indices,
                      std::size_t indexCount, const std::string& picture) {
    if (!m_bReady) {
        return;
    }
    // Replaced before the link check and the batch comparison, so both see the program that will
    // really draw.
    if (m_pOverride) {
        program = m_pOverride;
    }
    if (!program || !program->isLinked()) {
        return;
    }
    unsigned int textureName = 0;
    if (texture) {
        textureName = texture->getGLName();
        // A texture without a GL name skips the draw, whereas a null texture draws with name 0.
        if (!textureName) {
            return;
        }
    }
    const bool world = program->takesWorldVertices();
    // Draws of node-space programs flush themselves at the end of this method, so a waiting batch
    // holds world vertices. It can grow only by more of these with the same program, texture and
    // blend function, and only within the limit: 65530 waiting vertices plus 4 would pass 65532,
    // so they go out first.
    if (!m_indices.empty() && (!world || m_pBatchProgram != program || m_uBatchTexture != textureName ||
                               m_batchBlend != blend || m_vertices.size() + count > kMostVertices)) {
        flush();
    }
    m_pBatchProgram = program;
    m_uBatchTexture = textureName;
    m_batchBlend = blend;
    m_batchMatrix = m_current;
    const std::size_t first = m_vertices.size();
    const unsigned short base = static_cast<unsigned short>(first);
    if (world) {
        // Mapped to world space as they are appended.
        const AffineTransform& t = m_current;
        for (const Vertex* vertex = vertices; vertex != vertices + count; ++vertex) {
            // Copies depth, colour and texture coordinates; x and y are then overwritten. Mapping
            // here, not in the shader, is what lets nodes with different transforms share a draw
            // call.
            m_vertices.push_back(*vertex);
            Vertex& out = m_vertices.back();
            out.x = t.a * vertex->x + t.c * vertex->y + t.tx;
            out.y = t.b * vertex->x + t.d * vertex->y + t.ty;
        }
    } else {
        m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    }
    for (const unsigned short* index = indices; index != indices + indexCount; ++index) {
        // Callers count from 0, the batch from its first vertex: a second quad has base 4, and its
        // indices become 4, 5, 6, 6, 5, 7.
        m_indices.push_back(static_cast<unsigned short>(base + *index));
    }
    // Has to come before the flush below, which empties the array that is read here.
    if (m_bRecording) {
        record(node, m_vertices.data() + base, count, world, program, picture);
    }
    if (!world) {
        flush();
    }
}

void Renderer::record(const Node* node, const Vertex* vertices, std::size_t count, bool world,
                      GLProgram* program, const std::string& picture) {
    DrawRecord entry;
    entry.node = node;
    entry.picture = picture;
    entry.program = program;
    entry.color = vertices[0].color;
    entry.scissor = m_bScissor;
    entry.scissorRect = m_scissorPoints;
    entry.stencilDepth = m_nStencilDepth;
    entry.stencilWrite = m_bStencilWrite;
    std::vector<Point> points;
    for (std::size_t i = 0; i < count; ++i) {
        Point p(vertices[i].x, vertices[i].y);
        // Node-space vertices were appended unmapped, so they get the current transform here;
        // records hold world points either way.
        points.push_back(world ? p : m_current.apply(p));
    }
    if (count == 4) {
        std::copy(points.begin(), points.end(), entry.corners);
    } else {
        // Other shapes are recorded as their bounding box, with corners in drawQuad's order. The
        // triangle (0, 0), (4, 0), (0, 3) gives (0, 0), (4, 0), (0, 3), (4, 3).
        float left = points[0].x, right = left, bottom = points[0].y, top = bottom;
        for (const Point& p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        entry.corners[0] = Point(left, bottom);
        entry.corners[1] = Point(right, bottom);
        entry.corners[2] = Point(left, top);
        entry.corners[3] = Point(right, top);
    }
    m_records.push_back(entry);
}

void Renderer::flush() {
    if (m_indices.empty() || !m_bReady) {
        m_vertices.clear();
        m_indices.clear();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadSeconds();
    float matrix[16];
    // World vertices already include their node's transform; multiplying by it again would apply
    // it twice.
    if (m_pBatchProgram->takesWorldVertices()) {
        std::memcpy(matrix, m_projection, sizeof matrix);
    } else {
        multiply(m_projection, m_batchMatrix, matrix);
    }
    m_pBatchProgram->setBuiltinUniforms(matrix, m_fTime);
    GLStateCache::setBlend(m_batchBlend.source, m_batchBlend.destination);
    GLStateCache::bindTexture(m_uBatchTexture);
    GLStateCache::enableAttributes(7);
    // The attribute pointers lead straight into m_vertices, and GL reads it during glDrawElements.
    // The array must not change between these calls, but may be emptied once the draw call
    // returns.
    const Vertex* first = m_vertices.data();
    glVertexAttribPointer(GLProgram::kAttributePosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->x);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLProgram::kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          &first->color);
    glVertexAttribPointer(GLProgram::kAttributeTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first->u);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, m_indices.data());
    m_dGLSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m_dGLCpuSeconds += threadSeconds() - cpuStart;
    ++m_uDrawCalls;
    ++m_uTotalDrawCalls;
    m_vertices.clear();
    m_indices.clear();
}

// Uniforms hold for a whole draw call. Calling this before changing them draws the waiting
// triangles with the old values, while a batch of another program goes on waiting.
void Renderer::flushIfUsing(const GLProgram* program) {
    if (!m_indices.empty() && m_pBatchProgram == program) {
        flush();
    }
}

void Renderer::applyScissor(bool enabled, const Rect& points) {
    if (!m_bReady) {
        return;
    }
    // Waiting triangles belong to the old scissor.
    flush();
    m_bScissor = enabled;
    m_scissorPoints = points;
    if (!enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Point origin;
    if (GLView* view = Director::shared().getOpenGLView()) {
        scaleX = view->getScaleX();
        scaleY = view->getScaleY();
        origin = view->getViewPortRect().origin;
    }
    // Rounds the edges, not the size, so neighbouring areas meet without gap or overlap. At scale
    // 1.5, points 0..1 become pixels 0..2 and points 1..2 become pixels 2..3.
    const long left = std::lround(points.origin.x * scaleX + origin.x);
    const long bottom = std::lround(points.origin.y * scaleY + origin.y);
    const long right = std::lround((points.origin.x + points.size.width) * scaleX + origin.x);
    const long top = std::lround((points.origin.y + points.size.height) * scaleY + origin.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(left), static_cast<GLint>(bottom),
              static_cast<GLsizei>(std::max(right - left, 0L)),
              static_cast<GLsizei>(std::max(top - bottom, 0L)));
}

// One matching record is enough. Draws into the stencil do not count, and whether a later node
// covers the point is not looked at. Without recording the list is empty and the answer is false.
bool Renderer::isPointVisible(const Node* node, const Point& worldPoint) const {
    for (const DrawRecord& entry : m_records) {
        if (entry.node != node || entry.stencilWrite || !inside(entry.corners, worldPoint)) {
            continue;
        }
        if (entry.scissor && !entry.scissorRect.containsPoint(worldPoint)) {
            continue;
        }
        return true;
    }
    return false;
}

// Returns what has been sent to GL so far; triangles still waiting in the batch are not in the
// picture.
Image* Renderer::readPixels() const {
    if (!m_bReady) {
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(m_nWidth) * 4;
    std::vector<unsigned char> bottomUp(row * m_nHeight);
    glReadPixels(0, 0, m_nWidth, m_nHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int y = 0; y < m_nHeight; ++y) {
        // GL delivers the bottom row first. With three rows, row 0 of the result comes from row 2.
        std::memcpy(topDown.data() + row * y, bottomUp.data() + row * (m_nHeight - 1 - y), row);
    }
    return Image::createWithRgba(m_nWidth, m_nHeight, std::move(topDown), false);
}

bool Renderer::saveFrame(const std::string& path) const {
    Image* frame = readPixels();
    return frame && frame->saveToPng(path);
}

} // namespace engine
