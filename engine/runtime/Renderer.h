#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/AffineTransform.h"
#include "engine/runtime/DrawTypes.h"
#include "engine/runtime/GLProgram.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Image;
class Node;
class Texture2D;

// Draws the scene graph through GL ES 2.0. The host initialises it once its surface exists
// (`init` with the surface size in pixels); until then, and in every headless test, nothing
// is drawn and the director only steps. A second `init` means the context was lost and
// re-created: the programs are rebuilt under their keys and every texture is reloaded.
//
// Drawing: the director calls `drawScene` after each frame's updates. Nodes `visit` their
// subtree with the transform stack below and submit triangles; consecutive submissions of one
// texture, program and blend function go out as one draw call. Quads of the engine's
// programs are sent in design points; programs that take node-space vertices draw alone.
class Renderer {
public:
    static Renderer& shared();

    // Creates (or re-creates) the GL context; false (logged) when there is none.
    bool init(int width, int height);
    // For hosts and tests: destroys the context as a phone does when the app is paused.
    void loseContext();
    bool isReady() const { return m_bReady; }
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }

    // One frame of the node's subtree (null: the clear colour only).
    void drawScene(Node* scene);
    void beginFrame();
    void endFrame();
    void setClearColor(const Color4B& color) { m_clearColor = color; }
    // Seconds the director has run ("u_time").
    void advanceTime(float dt) { m_fTime += dt; }
    float getTime() const { return m_fTime; }

    // Transform stack: the current node-to-world transform.
    void pushMatrix();
    void popMatrix();
    void multiplyMatrix(const AffineTransform& transform) { m_current = m_current.concat(transform); }
    const AffineTransform& currentMatrix() const { return m_current; }
    // Puts back a transform saved from `currentMatrix` (a push and pop without the stack).
    void setMatrix(const AffineTransform& transform) { m_current = transform; }

    // A quad in the current node's space, corners lower left, lower right, upper left,
    // upper right. A null texture draws untextured.
    void drawQuad(const Node* node, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                  const Vertex (&quad)[4], const std::string& picture);
    // Triangles in the current node's space (three vertices each).
    void drawTriangles(const Node* node, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                       const std::vector<Vertex>& vertices, const std::string& picture);
    // Sends the waiting triangles.
    void flush();
    void flushIfUsing(const GLProgram* program);

    // While set, every draw uses this program (stencils drawn through the alpha test).
    void setProgramOverride(GLProgram* program) { m_pOverride = program; }
    GLProgram* getProgramOverride() const { return m_pOverride; }

    // The GL scissor, in design points (converted to pixels through the director's view).
    void applyScissor(bool enabled, const Rect& points);
    // Stencil nesting, kept by the clipping nodes.
    int getStencilDepth() const { return m_nStencilDepth; }
    void setStencilDepth(int depth, bool writing) {
        m_nStencilDepth = depth;
        m_bStencilWrite = writing;
    }

    // Draw calls of the frame being drawn (or the last one), and since `init`.
    unsigned int getDrawCalls() const { return m_uDrawCalls; }
    unsigned long long getTotalDrawCalls() const { return m_uTotalDrawCalls; }

    // Seconds spent inside the GL draw calls since `init` (the driver's side of a frame, apart
    // from the engine's; the rasteriser may still work after it).
    double getGLSeconds() const { return m_dGLSeconds; }
    // The same in CPU seconds of the drawing thread.
    double getGLCpuSeconds() const { return m_dGLCpuSeconds; }
    // Seconds the engine spent drawing the last frame (visit, transforms, batching, state
    // cache, clear included), less the time inside the GL draw calls.
    double getLastDrawSeconds() const { return m_dLastDrawSeconds; }
    // The same in CPU seconds of the drawing thread: what the engine's work costs, apart from
    // the time the thread waited for a core.
    double getLastDrawCpuSeconds() const { return m_dLastDrawCpuSeconds; }

    // The draw list of the last frame; kept only while recording is on (off by default).
    void setRecording(bool recording) { m_bRecording = recording; }
    const std::vector<DrawRecord>& getDrawList() const { return m_records; }
    // Did the node draw over this world point, inside the scissor it had?
    bool isPointVisible(const Node* node, const Point& worldPoint) const;

    // The frame as a picture (rows from the top); null without a context.
    Image* readPixels() const;
    bool saveFrame(const std::string& path) const;

private:
    Renderer() = default;
    void submit(const Node* node, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                const Vertex* vertices, std::size_t count, const unsigned short* indices,
                std::size_t indexCount, const std::string& picture);
    void record(const Node* node, const Vertex* vertices, std::size_t count, bool world, GLProgram* program,
                const std::string& picture);

    bool m_bReady = false;
    bool m_bInitialised = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    Color4B m_clearColor = Color4B(0, 0, 0, 255);
    float m_fTime = 0.0f;
    float m_projection[16] = {};

    AffineTransform m_current;
    std::vector<AffineTransform> m_stack;

    std::vector<Vertex> m_vertices;
    std::vector<unsigned short> m_indices;
    // The indices of triangle lists.
    std::vector<unsigned short> m_sequence;
    unsigned int m_uBatchTexture = 0;
    GLProgram* m_pBatchProgram = nullptr;
    BlendFunc m_batchBlend = BlendFunc::premultiplied();
    AffineTransform m_batchMatrix;
    Ref<GLProgram> m_pOverride;

    bool m_bScissor = false;
    Rect m_scissorPoints;
    int m_nStencilDepth = 0;
    bool m_bStencilWrite = false;

    unsigned int m_uDrawCalls = 0;
    unsigned long long m_uTotalDrawCalls = 0;
    double m_dGLSeconds = 0.0;
    double m_dLastDrawSeconds = 0.0;
    double m_dGLCpuSeconds = 0.0;
    double m_dLastDrawCpuSeconds = 0.0;
    bool m_bRecording = false;
    std::vector<DrawRecord> m_records;
};

} // namespace engine
