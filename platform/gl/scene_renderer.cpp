/*
 * Draws a FramePicture with OpenGL 3.3 core shaders: lit boxes as instances of one unit box, then
 * text lines as textured quads over them. initialize needs a current context and must come before
 * render, and release frees what it made. Each box's CubeInstance record streams into an instance
 * buffer read at attribute locations 2 to 8. Each text line is painted by QPainter into a single
 * glyph texture, which is rendered again only when the text, scale or width differs from the last
 * line drawn.
 */
#include "platform/gl/scene_renderer.h"

#include <QOpenGLContext>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/fonts.h"

namespace gl {
namespace {

// The classic lighting sum, per vertex as fixed-function GL does it: emission, global
// ambient and one diffuse light without fall-off. Each box is one instance.
constexpr const char* CubeVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 modelView;
layout(location = 6) in vec3 ambient;
layout(location = 7) in vec3 diffuse;
layout(location = 8) in vec3 emission;
uniform mat4 projection;
uniform vec3 lightPosition;
uniform vec3 lightDiffuse;
uniform vec3 globalAmbient;
out vec3 lit;
void main() {
    vec4 eyePosition = modelView * vec4(position, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(modelView))) * normal);
    vec3 l = normalize(lightPosition - eyePosition.xyz);
    lit = min(emission + globalAmbient * ambient + max(dot(n, l), 0.0) * lightDiffuse * diffuse,
              vec3(1.0));
    gl_Position = projection * eyePosition;
})";

constexpr const char* CubeFragmentShader = R"(#version 330 core
in vec3 lit;
out vec4 color;
void main() {
    color = vec4(lit, 1.0);
})";

// A screen rectangle given in normalised device coordinates (left, top, right, bottom).
constexpr const char* HudVertexShader = R"(#version 330 core
uniform vec4 rect;
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    uv = corner;
    gl_Position = vec4(mix(rect.x, rect.z, corner.x), mix(rect.y, rect.w, corner.y), 0.0, 1.0);
})";

// The texture holds premultiplied alpha, matching the GL_ONE, GL_ONE_MINUS_SRC_ALPHA blend set in
// render, so transparent texels leave the scene as it was.
constexpr const char* HudFragmentShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D glyphs;
uniform vec4 modulate;
out vec4 color;
void main() {
    color = texture(glyphs, uv) * modulate;
})";

// 36 vertices of the unit box, position and outward normal, counter-clockwise from outside.
std::array<float, 216> cubeVertices() {
    std::array<float, 216> data{};
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::size_t i = 0;
    for (const auto& n : faces) {
        const QVector3D normal(n[0], n[1], n[2]);
        // Two axes across the face, ordered so that u × v points along the normal.
        QVector3D u = QVector3D(n[1], n[2], n[0]);
        QVector3D v = QVector3D::crossProduct(normal, u);
        // Each face sits half a unit along its normal, so the box spans -0.5 to 0.5 on every axis.
        const QVector3D centre = normal * 0.5f;
        // With that ordering the corners run counter-clockwise seen from outside; for the +x face,
        // u = (0, 0, 1) and v = (0, -1, 0).
        const QVector3D corners[4] = {centre - u * 0.5f - v * 0.5f, centre + u * 0.5f - v * 0.5f,
                                      centre + u * 0.5f + v * 0.5f, centre - u * 0.5f + v * 0.5f};
        // The two triangles 0-1-2 and 0-2-3 keep the corners' winding, so back-face culling drops
        // the inner sides.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            for (float c : {corners[k].x(), corners[k].y(), corners[k].z(), normal.x(), normal.y(),
                            normal.z()}) {
                data[i++] = c;
            }
        }
    }
    return data;
}

void build(QOpenGLShaderProgram& program, const char* vertex, const char* fragment) {
    if (!program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) ||
        !program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !program.link()) {
        throw std::runtime_error("shader: " + program.log().toStdString());
    }
}

}  // namespace

void SceneRenderer::initialize() {
    gl_ = QOpenGLContext::currentContext()->extraFunctions();
    build(cubeProgram_, CubeVertexShader, CubeFragmentShader);
    build(hudProgram_, HudVertexShader, HudFragmentShader);
    cube_ = {cubeProgram_.uniformLocation("projection"),
             cubeProgram_.uniformLocation("lightPosition"),
             cubeProgram_.uniformLocation("lightDiffuse"),
             cubeProgram_.uniformLocation("globalAmbient")};
    hudRect_ = hudProgram_.uniformLocation("rect");
    hudColor_ = hudProgram_.uniformLocation("modulate");
    hudGlyphs_ = hudProgram_.uniformLocation("glyphs");

    // The VAO is bound before either buffer is set up, so it records the attribute layout of both.
    cubeVao_.create();
    cubeVao_.bind();
    const auto vertices = cubeVertices();
    cubeVertices_.create();
    cubeVertices_.bind();
    cubeVertices_.allocate(vertices.data(), int(vertices.size() * sizeof(float)));
    gl_->glEnableVertexAttribArray(0);
    gl_->glEnableVertexAttribArray(1);
    gl_->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl_->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                               reinterpret_cast<void*>(3 * sizeof(float)));
    cubeInstances_.create();
    cubeInstances_.setUsagePattern(QOpenGLBuffer::StreamDraw);
    cubeInstances_.bind();
    const auto perInstance = [this](GLuint location, int floats, std::size_t offset) {
        gl_->glEnableVertexAttribArray(location);
        gl_->glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(CubeInstance),
                                   reinterpret_cast<void*>(offset));
        // Divisor 1 advances these attributes once per instance instead of once per vertex.
        gl_->glVertexAttribDivisor(location, 1);
    };
    for (GLuint column = 0; column < 4; ++column) {
        // A mat4 attribute takes four consecutive locations, one vec4 column each, so the matrix
        // fills 2 to 5 and ambient starts at 6, as in the shader.
        perInstance(2 + column, 4, offsetof(CubeInstance, modelView) + column * 4 * sizeof(float));
    }
    perInstance(6, 3, offsetof(CubeInstance, ambient));
    perInstance(7, 3, offsetof(CubeInstance, diffuse));
    perInstance(8, 3, offsetof(CubeInstance, emission));
    // There is no instance storage yet: the first render with boxes allocates it.
    instanceCapacity_ = 0;
    cubeVao_.release();
    // The text quad takes its corners from gl_VertexID and reads no attributes, but a core context
    // still needs a VAO bound to draw.
    hudVao_.create();

    gl_->glGenTextures(1, &glyphTexture_);
    gl_->glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    // Nearest filtering suits a texture drawn at exactly its own pixel size.
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphText_.clear();
    glyphScale_ = 0.0f;
}

void SceneRenderer::release() {
    // A null gl_ means the renderer was never initialised or is already released, so a second call
    // does nothing.
    if (!gl_) return;
    gl_->glDeleteTextures(1, &glyphTexture_);
    glyphTexture_ = 0;
    cubeVertices_.destroy();
    cubeInstances_.destroy();
    cubeVao_.destroy();
    hudVao_.destroy();
    cubeProgram_.removeAllShaders();
    hudProgram_.removeAllShaders();
    gl_ = nullptr;
}

void SceneRenderer::render(const scene::FramePicture& picture) {
    const float ratio = picture.devicePixelRatio;
    // The logical size is multiplied by the ratio and rounded: 801 × 600 at ratio 1.25 gives 1001
    // × 750.
    gl_->glViewport(0, 0, int(picture.viewWidth * ratio + 0.5f),
                    int(picture.viewHeight * ratio + 0.5f));
    gl_->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_->glEnable(GL_DEPTH_TEST);
    gl_->glEnable(GL_CULL_FACE);
    gl_->glCullFace(GL_BACK);
    gl_->glDisable(GL_BLEND);

    const int count = int(picture.boxes.size());
    // With no boxes the cube pass is skipped, and the text still goes over the cleared black.
    if (count > 0) {
        cubeProgram_.bind();
        cubeProgram_.setUniformValue(cube_.projection, picture.projection);
        cubeProgram_.setUniformValue(cube_.lightPosition, picture.lightEye);
        cubeProgram_.setUniformValue(cube_.lightDiffuse, picture.lightDiffuse);
        // A fixed global ambient of 0.2 per channel, fixed-function GL's default.
        cubeProgram_.setUniformValue(cube_.globalAmbient, QVector3D(0.2f, 0.2f, 0.2f));
        cubeVao_.bind();
        cubeInstances_.bind();
        const int bytes = count * int(sizeof(CubeInstance));
        // The buffer only grows, to the exact count: after a frame of 10 boxes, a frame of 7
        // overwrites the first 7 records and draws only those.
        if (count > instanceCapacity_) {
            cubeInstances_.allocate(picture.boxes.data(), bytes);
            instanceCapacity_ = count;
        } else {
            cubeInstances_.write(0, picture.boxes.data(), bytes);
        }
        gl_->glDrawArraysInstanced(GL_TRIANGLES, 0, 36, count);
        cubeVao_.release();
    }

    gl_->glDisable(GL_DEPTH_TEST);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glEnable(GL_BLEND);
    gl_->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // All lines share one texture, so lines of different text each render and upload it again
    // every frame.
    for (const scene::FramePicture::HudLine& line : picture.hudLines)
        drawHudLine(line, picture);
}

void SceneRenderer::drawHudLine(const scene::FramePicture::HudLine& hud,
                                const scene::FramePicture& picture) {
    // Glyph sizes and the anchor are given for 96 dpi.
    const float ratio = picture.devicePixelRatio;
    // This is device pixels per 96-dpi pixel: at 144 dpi and ratio 1 it is 1.5, which puts an
    // anchor of (10, 20) at (15, 30).
    const float pixelScale = picture.dpi / 96.0f * ratio;
    const float width = picture.viewWidth * ratio, height = picture.viewHeight * ratio;
    const float left = hud.position.x() * pixelScale, top = hud.position.y() * pixelScale;
    // The room left up to the view's right edge, at least one pixel.
    updateGlyphs(hud.text, pixelScale, std::max(1, int(std::ceil(width - left))));
    // Converts device pixels to normalised coordinates with y turned so the top is +1: left 15 in
    // a width of 800 gives -0.9625.
    const QVector4D rect(2.0f * left / width - 1.0f, 1.0f - 2.0f * top / height,
                         2.0f * (left + glyphSize_.width()) / width - 1.0f,
                         1.0f - 2.0f * (top + glyphSize_.height()) / height);
    hudProgram_.bind();
    hudProgram_.setUniformValue(hudRect_, rect);
    hudProgram_.setUniformValue(hudColor_, hud.color);
    hudProgram_.setUniformValue(hudGlyphs_, 0);
    gl_->glActiveTexture(GL_TEXTURE0);
    gl_->glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    hudVao_.bind();
    gl_->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    hudVao_.release();
}

namespace {

// The part of `line` that can show within `maxWidth` pixels, and a little more, which the
// image's width cuts off. Measured by its laid-out width, since glyphs may have none at all
// (zero-width spaces, combining marks); measured in growing prefixes, so a long name costs
// little more than what shows of it.
QString visiblePart(const QString& line, const QFontMetrics& metrics, int maxWidth) {
    // Starts at maxWidth characters, at least 16, and doubles while the prefix still fits: with
    // maxWidth 300, a 5000-character name whose first 300 characters fit but whose first 600 do
    // not yields 600 characters.
    qsizetype length = std::max(maxWidth, 16);
    while (length < line.size() && metrics.horizontalAdvance(line.left(length)) <= maxWidth)
        length *= 2;
    return line.left(length);
}

}  // namespace

// Renders the line's white glyphs into the texture, only when what shows of it changed: the
// text up to the view's right edge, at most `maxWidth` pixels, whatever the text's length.
void SceneRenderer::updateGlyphs(const std::string& text, float pixelScale, int maxWidth) {
    if (text == glyphText_ && pixelScale == glyphScale_ && maxWidth == glyphMaxWidth_) return;
    glyphText_ = text;
    glyphScale_ = pixelScale;
    glyphMaxWidth_ = maxWidth;
    QFont font = platform::uiFont(19, true);
    // 19 px at 96 dpi, scaled, rounded and never below 1: a scale of 1.5 gives 29.
    font.setPixelSize(std::max(1, int(19 * pixelScale + 0.5f)));
    const QFontMetrics metrics(font);
    const QString line = visiblePart(QString::fromStdString(text), metrics, maxWidth);
    // The advance plus two pixels, clamped to the room left and to at least one: an advance of 500
    // with maxWidth 300 gives 300.
    glyphSize_ =
        QSize(std::clamp(metrics.horizontalAdvance(line) + 2, 1, maxWidth), metrics.height());
    // Premultiplied RGBA8888 keeps its bytes in R, G, B, A order, which is how glTexImage2D reads
    // GL_RGBA with GL_UNSIGNED_BYTE.
    QImage image(glyphSize_, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter ends with its scope, which finishes the image before its bits are uploaded.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // Putting the baseline at the ascent places the top of the line box at row 0.
        painter.drawText(QPoint(0, metrics.ascent()), line);
    }
    // The image's top row becomes v = 0, which the quad puts at the top.
    gl_->glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, image.constBits());
}

}  // namespace gl
