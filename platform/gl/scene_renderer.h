#pragma once

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <string>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/projection.h"

namespace gl {

// Draws a scene with OpenGL 3.3 core: lit, opaque boxes with a black background, depth test and
// back faces culled, one point light and a global ambient of 0.2; then the HUD text lines on
// top. Make it and free it with the context current.
class SceneRenderer {
  public:
    void initialize();
    void release();
    void render(scene::SceneObject& root, const scene::Camera& camera, const scene::ViewSize& view,
                float devicePixelRatio);

  private:
    struct CubeUniforms {
        int projection = -1, lightPosition = -1, lightDiffuse = -1, globalAmbient = -1;
    };
    // What one box needs to be drawn: its model-view matrix and its material's colours.
    struct CubeInstance {
        float modelView[16];
        float ambient[3];
        float diffuse[3];
        float emission[3];
    };

    // Gathers the visible boxes; all of them are then drawn in one call.
    void collectCubes(const scene::SceneObject& object, const QMatrix4x4& parentWorld,
                      const QMatrix4x4& view);
    void drawHudTexts(const scene::SceneObject& object, const scene::ViewSize& view,
                      float devicePixelRatio);
    void drawHudText(const scene::HudText& hud, const scene::ViewSize& view,
                     float devicePixelRatio);
    void updateGlyphs(const std::string& text, float pixelScale, int maxWidth);

    QOpenGLExtraFunctions* gl_ = nullptr;
    QOpenGLShaderProgram cubeProgram_;
    QOpenGLShaderProgram hudProgram_;
    QOpenGLVertexArrayObject cubeVao_;
    QOpenGLBuffer cubeVertices_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer cubeInstances_{QOpenGLBuffer::VertexBuffer};
    std::vector<CubeInstance> instances_;
    int instanceCapacity_ = 0;
    QOpenGLVertexArrayObject hudVao_;
    CubeUniforms cube_;
    int hudRect_ = -1, hudColor_ = -1, hudGlyphs_ = -1;
    unsigned glyphTexture_ = 0;
    std::string glyphText_;
    float glyphScale_ = 0.0f;
    int glyphMaxWidth_ = 0;
    QSize glyphSize_;
};

}  // namespace gl
