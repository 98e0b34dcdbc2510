#pragma once

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <string>
#include <vector>

#include "platform/scene/frame_picture.h"

namespace gl {

// Draws a frame's picture with OpenGL 3.3 core: lit, opaque boxes with a black background,
// depth test and back faces culled, one point light and a global ambient of 0.2, all boxes in
// one instanced call; then the HUD text lines on top. Make it and free it with the context
// current.
class SceneRenderer {
  public:
    void initialize();
    void release();
    void render(const scene::FramePicture& picture);

  private:
    struct CubeUniforms {
        int projection = -1, lightPosition = -1, lightDiffuse = -1, globalAmbient = -1;
    };
    using CubeInstance = scene::FramePicture::Box;

    void drawHudLine(const scene::FramePicture::HudLine& hud, const scene::FramePicture& picture);
    void updateGlyphs(const std::string& text, float pixelScale, int maxWidth);

    QOpenGLExtraFunctions* gl_ = nullptr;
    QOpenGLShaderProgram cubeProgram_;
    QOpenGLShaderProgram hudProgram_;
    QOpenGLVertexArrayObject cubeVao_;
    QOpenGLBuffer cubeVertices_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer cubeInstances_{QOpenGLBuffer::VertexBuffer};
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
