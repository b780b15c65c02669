/*
 * Draws an on/off switch: the on and off images and their optional labels, shifted by a slider
 * offset, are rendered into a texture the size of the mask, and that texture is drawn through a
 * shader that multiplies its alpha by the mask's alpha. initWithMaskSprite must run first. It
 * keeps the parts, works out the on and off positions, builds the mask shader, finds its sampler
 * uniforms and does the first layout. Each slider change, whether direct or from a tween, is
 * clamped and then rendered again by needsLayout. draw binds the rendered texture to unit 0 and
 * the mask to unit 1.
 */
#include "engine/extensions/GEControlSwitchSprite.h"

#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GERetained.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GERenderTexture.h"
#include "engine/render/GEShaders.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBuffers.h"

namespace engine::extension {

namespace {

// The texture's colour with the mask's alpha folded into its own.
constexpr const char* kMaskFragmentShader = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;

void main()
{
    vec4 textureColor = texture2D(u_texture, v_texCoord);
    vec4 maskColor = texture2D(u_mask, v_texCoord);
    gl_FragColor = v_fragmentColor * vec4(textureColor.rgb, maskColor.a * textureColor.a);
}
)";

}  // namespace

GEControlSwitchSprite::GEControlSwitchSprite()
    : m_sliderXPosition(0.0f),
      m_onPosition(0.0f),
      m_offPosition(0.0f),
      m_maskTexture(nullptr),
      m_textureLocation(0),
      m_maskLocation(0),
      m_onSprite(nullptr),
      m_offSprite(nullptr),
      m_thumbSprite(nullptr),
      m_onLabel(nullptr),
      m_offLabel(nullptr) {}

// Releases each of the six parts kept through assignRetained by the setters.
GEControlSwitchSprite::~GEControlSwitchSprite() {
    releaseRetained(m_maskTexture);
    releaseRetained(m_onSprite);
    releaseRetained(m_offSprite);
    releaseRetained(m_thumbSprite);
    releaseRetained(m_onLabel);
    releaseRetained(m_offLabel);
}

bool GEControlSwitchSprite::initWithMaskSprite(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                               GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel) {
    // The labels are not checked here because they are optional; needsLayout skips them when they
    // are null. The mask must carry a texture, because both the base sprite and the mask shader
    // read it.
    if (maskSprite == nullptr || maskSprite->getTexture() == nullptr || onSprite == nullptr || offSprite == nullptr ||
        thumbSprite == nullptr) {
        GELog("a switch needs a mask, an on, an off and a thumb sprite");
        return false;
    }
    // The sprite starts out with the mask's texture; needsLayout replaces it with the rendered
    // one.
    if (!initWithTexture(maskSprite->getTexture())) {
        return false;
    }
    // Example: a thumb 40 wide and an on image 60 wide give off = 20 - 60 = -40, so the slider
    // runs over [-40, 0]. The thumb's centre then sits at 60 when on and at 20 when off.
    m_onPosition = 0.0f;
    m_offPosition = thumbSprite->getContentSize().width / 2 - onSprite->getContentSize().width;
    // The field is set directly instead of through setSliderXPosition, because that calls
    // needsLayout and the parts are not set yet.
    m_sliderXPosition = m_onPosition;

    // These must come before needsLayout, which reads the on, off and thumb sprites without null
    // checks.
    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);
    // Only the thumb is a child. The on and off images and the labels are only visited into the
    // render texture, so the scene never draws them on their own.
    addChild(m_thumbSprite);

    // This is set before needsLayout reads the mask's size and before draw binds it to unit 1.
    setMaskTexture(maskSprite->getTexture());
    auto* program = new GEGLProgram();
    if (!program->initWithShaderSources(kGEShader_PositionTextureColor_vert, kMaskFragmentShader)) {
        program->release();
        return false;
    }
    setShaderProgram(program);
    program->release();
    // glBindAttribLocation only takes effect at the next link, so these calls must sit between
    // compiling and link().
    program->bindAttributeLocation("a_position", kGEVertexAttrib_Position);
    program->bindAttributeLocation("a_color", kGEVertexAttrib_Color);
    program->bindAttributeLocation("a_texCoord", kGEVertexAttrib_TexCoords);
    if (!program->link()) {
        return false;
    }
    program->locateStandardUniforms();
    // The two sampler uniforms are looked up once; draw points them at texture units 0 and 1.
    m_textureLocation = glGetUniformLocation(program->getProgram(), "u_texture");
    m_maskLocation = glGetUniformLocation(program->getProgram(), "u_mask");

    // The content size follows the mask, which matches the render texture that needsLayout makes.
    setContentSize(m_maskTexture->getContentSize());
    needsLayout();
    return true;
}

// Every part is positioned for the current offset s before anything is rendered. Example: with on
// and off images both 60 wide and s = 0, the centres are at 30 and 90; with s = -40 they are at
// -10 and 50, so the mask shows more of the off image.
void GEControlSwitchSprite::needsLayout() {
    const GESize onSize = m_onSprite->getContentSize();
    const GESize offSize = m_offSprite->getContentSize();
    const GESize thumbSize = m_thumbSprite->getContentSize();
    const GESize maskSize = m_maskTexture->getContentSize();
    const float s = m_sliderXPosition;

    m_onSprite->setPosition(GEPoint(onSize.width / 2 + s, onSize.height / 2));
    m_offSprite->setPosition(GEPoint(onSize.width + offSize.width / 2 + s, offSize.height / 2));
    // The thumb's x is the seam between the two images, and its y centres it on the mask's height.
    m_thumbSprite->setPosition(GEPoint(onSize.width + s, maskSize.height / 2));
    if (m_onLabel != nullptr) {
        // Each label is moved a sixth of the thumb's width outward from its image's centre, away
        // from the seam the thumb covers.
        m_onLabel->setPosition(
            GEPoint(m_onSprite->getPosition().x - thumbSize.width / 6, onSize.height / 2));
    }
    if (m_offLabel != nullptr) {
        m_offLabel->setPosition(
            GEPoint(m_offSprite->getPosition().x + thumbSize.width / 6, offSize.height / 2));
    }

    // A new texture is made on every layout, and the casts drop any fraction of the mask's size.
    GERenderTexture* rendered =
        GERenderTexture::create(static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
    // When this fails, the old texture stays, but the positions above are already updated,
    // including the thumb's.
    if (rendered == nullptr) {
        GELog("a switch could not render its images; it keeps its last look");
        return;
    }
    // Only the images and labels are visited between begin and end; the thumb stays outside the
    // mask.
    rendered->begin();
    m_onSprite->visit();
    m_offSprite->visit();
    if (m_onLabel != nullptr) {
        m_onLabel->visit();
    }
    if (m_offLabel != nullptr) {
        m_offLabel->visit();
    }
    rendered->end();

    setTexture(rendered->getSprite()->getTexture());
    setFlipY(true);
}

// The mask is added to the signature next to the sprite's own state, because draw binds it as a
// second texture.
void GEControlSwitchSprite::addDrawState(GEFrameSketch& sketch) {
    GEFrameSignature signature = drawSignature();
    GETexture2D::addToSignature(m_maskTexture, signature);
    sketchQuad(sketch, signature);
}

// Nothing is drawn when beginNodeDraw gives no program.
void GEControlSwitchSprite::draw() {
    GEGLProgram* program = beginNodeDraw(this);
    if (program == nullptr) {
        return;
    }
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);
    glStateCacheBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glActiveTexture(GL_TEXTURE0);
    // Unit 0 is bound through the state cache and unit 1 with a plain glBindTexture. A missing
    // texture binds name 0.
    glStateCacheBindTexture2D(getTexture() != nullptr ? getTexture()->getName() : 0);
    program->setUniformInt(m_textureLocation, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_maskTexture != nullptr ? m_maskTexture->getName() : 0);
    program->setUniformInt(m_maskLocation, 1);

    QuadBuffers::setClientAttributePointers(&getQuad().tl);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    incrementNumberOfDraws();
    // Unit 0 is left active again for the drawing that follows.
    glActiveTexture(GL_TEXTURE0);
}

// The key is ignored, so every tweened value becomes the slider offset.
void GEControlSwitchSprite::updateTweenAction(float value, const char*) {
    setSliderXPosition(value);
}

// Example with the range [-40, 0]: -50 becomes -40, 10 becomes 0, and -15 stays. The off bound is
// tested first, so if off were above on, every value would end up at one of the two bounds.
void GEControlSwitchSprite::setSliderXPosition(float sliderXPosition) {
    if (sliderXPosition <= m_offPosition) {
        sliderXPosition = m_offPosition;
    } else if (sliderXPosition >= m_onPosition) {
        sliderXPosition = m_onPosition;
    }
    m_sliderXPosition = sliderXPosition;
    needsLayout();
}

float GEControlSwitchSprite::getOnPosition() { return m_onPosition; }
// Changing either bound neither clamps the current offset again nor lays the switch out again.
void GEControlSwitchSprite::setOnPosition(float position) { m_onPosition = position; }
float GEControlSwitchSprite::getOffPosition() { return m_offPosition; }
void GEControlSwitchSprite::setOffPosition(float position) { m_offPosition = position; }
GETexture2D* GEControlSwitchSprite::getMaskTexture() { return m_maskTexture; }
void GEControlSwitchSprite::setMaskTexture(GETexture2D* texture) { assignRetained(m_maskTexture, texture); }
GLint GEControlSwitchSprite::getTextureLocation() { return m_textureLocation; }
void GEControlSwitchSprite::setTextureLocation(GLint location) { m_textureLocation = location; }
GLint GEControlSwitchSprite::getMaskLocation() { return m_maskLocation; }
void GEControlSwitchSprite::setMaskLocation(GLint location) { m_maskLocation = location; }
GESprite* GEControlSwitchSprite::getOnSprite() { return m_onSprite; }
// Swapping a part does not lay the switch out again; call needsLayout after it.
void GEControlSwitchSprite::setOnSprite(GESprite* sprite) { assignRetained(m_onSprite, sprite); }
GESprite* GEControlSwitchSprite::getOffSprite() { return m_offSprite; }
void GEControlSwitchSprite::setOffSprite(GESprite* sprite) { assignRetained(m_offSprite, sprite); }
GESprite* GEControlSwitchSprite::getThumbSprite() { return m_thumbSprite; }
void GEControlSwitchSprite::setThumbSprite(GESprite* sprite) { assignRetained(m_thumbSprite, sprite); }
GELabelTTF* GEControlSwitchSprite::getOnLabel() { return m_onLabel; }
void GEControlSwitchSprite::setOnLabel(GELabelTTF* label) { assignRetained(m_onLabel, label); }
GELabelTTF* GEControlSwitchSprite::getOffLabel() { return m_offLabel; }
void GEControlSwitchSprite::setOffLabel(GELabelTTF* label) { assignRetained(m_offLabel, label); }

}  // namespace engine::extension
