#include "engine/extensions/GEControlSwitchSprite.h"

#include <cstddef>

#include "engine/core/GEDrawCounter.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GELabelTTF.h"
#include "engine/platform/GELog.h"
#include "engine/render/GERenderTexture.h"
#include "engine/core/GERetained.h"
#include "engine/render/GEShaders.h"
#include "engine/render/GETexture2D.h"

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
    : m_fSliderXPosition(0.0f),
      m_fOnPosition(0.0f),
      m_fOffPosition(0.0f),
      m_pMaskTexture(nullptr),
      m_uTextureLocation(0),
      m_uMaskLocation(0),
      m_pOnSprite(nullptr),
      m_pOffSprite(nullptr),
      m_pThumbSprite(nullptr),
      m_pOnLabel(nullptr),
      m_pOffLabel(nullptr) {}

GEControlSwitchSprite::~GEControlSwitchSprite() {
    releaseRetained(m_pMaskTexture);
    releaseRetained(m_pOnSprite);
    releaseRetained(m_pOffSprite);
    releaseRetained(m_pThumbSprite);
    releaseRetained(m_pOnLabel);
    releaseRetained(m_pOffLabel);
}

bool GEControlSwitchSprite::initWithMaskSprite(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                               GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel) {
    if (maskSprite == nullptr || maskSprite->getTexture() == nullptr || onSprite == nullptr || offSprite == nullptr ||
        thumbSprite == nullptr) {
        GELog("a switch needs a mask, an on, an off and a thumb sprite");
        return false;
    }
    if (!initWithTexture(maskSprite->getTexture())) {
        return false;
    }
    m_fOnPosition = 0.0f;
    m_fOffPosition = thumbSprite->getContentSize().width / 2 - onSprite->getContentSize().width;
    m_fSliderXPosition = m_fOnPosition;

    setOnSprite(onSprite);
    setOffSprite(offSprite);
    setThumbSprite(thumbSprite);
    setOnLabel(onLabel);
    setOffLabel(offLabel);
    addChild(m_pThumbSprite);

    setMaskTexture(maskSprite->getTexture());
    auto* program = new GEGLProgram();
    if (!program->initWithShaderSources(kGEShader_PositionTextureColor_vert, kMaskFragmentShader)) {
        program->release();
        return false;
    }
    setShaderProgram(program);
    program->release();
    program->bindAttributeLocation("a_position", kGEVertexAttrib_Position);
    program->bindAttributeLocation("a_color", kGEVertexAttrib_Color);
    program->bindAttributeLocation("a_texCoord", kGEVertexAttrib_TexCoords);
    if (!program->link()) {
        return false;
    }
    program->locateStandardUniforms();
    m_uTextureLocation = glGetUniformLocation(program->getProgram(), "u_texture");
    m_uMaskLocation = glGetUniformLocation(program->getProgram(), "u_mask");

    setContentSize(m_pMaskTexture->getContentSize());
    needsLayout();
    return true;
}

void GEControlSwitchSprite::needsLayout() {
    const GESize onSize = m_pOnSprite->getContentSize();
    const GESize offSize = m_pOffSprite->getContentSize();
    const GESize thumbSize = m_pThumbSprite->getContentSize();
    const GESize maskSize = m_pMaskTexture->getContentSize();
    const float s = m_fSliderXPosition;

    m_pOnSprite->setPosition(GEPoint(onSize.width / 2 + s, onSize.height / 2));
    m_pOffSprite->setPosition(GEPoint(onSize.width + offSize.width / 2 + s, offSize.height / 2));
    m_pThumbSprite->setPosition(GEPoint(onSize.width + s, maskSize.height / 2));
    if (m_pOnLabel != nullptr) {
        m_pOnLabel->setPosition(
            GEPoint(m_pOnSprite->getPosition().x - thumbSize.width / 6, onSize.height / 2));
    }
    if (m_pOffLabel != nullptr) {
        m_pOffLabel->setPosition(
            GEPoint(m_pOffSprite->getPosition().x + thumbSize.width / 6, offSize.height / 2));
    }

    GERenderTexture* rendered =
        GERenderTexture::create(static_cast<int>(maskSize.width), static_cast<int>(maskSize.height));
    if (rendered == nullptr) {
        GELog("a switch could not render its images; it keeps its last look");
        return;
    }
    rendered->begin();
    m_pOnSprite->visit();
    m_pOffSprite->visit();
    if (m_pOnLabel != nullptr) {
        m_pOnLabel->visit();
    }
    if (m_pOffLabel != nullptr) {
        m_pOffLabel->visit();
    }
    rendered->end();

    setTexture(rendered->getSprite()->getTexture());
    setFlipY(true);
}

void GEControlSwitchSprite::draw() {
    GEGLProgram* program = beginNodeDraw(this);
    if (program == nullptr) {
        return;
    }
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);
    glStateCacheBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glActiveTexture(GL_TEXTURE0);
    glStateCacheBindTexture2D(getTexture() != nullptr ? getTexture()->getName() : 0);
    program->setUniformInt(m_uTextureLocation, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_pMaskTexture != nullptr ? m_pMaskTexture->getName() : 0);
    program->setUniformInt(m_uMaskLocation, 1);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    constexpr GLsizei kStride = sizeof(V3F_C4B_T2F);
    const auto* base = reinterpret_cast<const unsigned char*>(&getQuad());
    glVertexAttribPointer(kGEVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(V3F_C4B_T2F, vertices));
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(V3F_C4B_T2F, colors));
    glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(V3F_C4B_T2F, texCoords));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    incrementNumberOfDraws();
    glActiveTexture(GL_TEXTURE0);
}

void GEControlSwitchSprite::updateTweenAction(float value, const char*) {
    setSliderXPosition(value);
}

void GEControlSwitchSprite::setSliderXPosition(float sliderXPosition) {
    if (sliderXPosition <= m_fOffPosition) {
        sliderXPosition = m_fOffPosition;
    } else if (sliderXPosition >= m_fOnPosition) {
        sliderXPosition = m_fOnPosition;
    }
    m_fSliderXPosition = sliderXPosition;
    needsLayout();
}

float GEControlSwitchSprite::getOnPosition() { return m_fOnPosition; }
void GEControlSwitchSprite::setOnPosition(float position) { m_fOnPosition = position; }
float GEControlSwitchSprite::getOffPosition() { return m_fOffPosition; }
void GEControlSwitchSprite::setOffPosition(float position) { m_fOffPosition = position; }
GETexture2D* GEControlSwitchSprite::getMaskTexture() { return m_pMaskTexture; }
void GEControlSwitchSprite::setMaskTexture(GETexture2D* texture) { assignRetained(m_pMaskTexture, texture); }
GLint GEControlSwitchSprite::getTextureLocation() { return m_uTextureLocation; }
void GEControlSwitchSprite::setTextureLocation(GLint location) { m_uTextureLocation = location; }
GLint GEControlSwitchSprite::getMaskLocation() { return m_uMaskLocation; }
void GEControlSwitchSprite::setMaskLocation(GLint location) { m_uMaskLocation = location; }
GESprite* GEControlSwitchSprite::getOnSprite() { return m_pOnSprite; }
void GEControlSwitchSprite::setOnSprite(GESprite* sprite) { assignRetained(m_pOnSprite, sprite); }
GESprite* GEControlSwitchSprite::getOffSprite() { return m_pOffSprite; }
void GEControlSwitchSprite::setOffSprite(GESprite* sprite) { assignRetained(m_pOffSprite, sprite); }
GESprite* GEControlSwitchSprite::getThumbSprite() { return m_pThumbSprite; }
void GEControlSwitchSprite::setThumbSprite(GESprite* sprite) { assignRetained(m_pThumbSprite, sprite); }
GELabelTTF* GEControlSwitchSprite::getOnLabel() { return m_pOnLabel; }
void GEControlSwitchSprite::setOnLabel(GELabelTTF* label) { assignRetained(m_pOnLabel, label); }
GELabelTTF* GEControlSwitchSprite::getOffLabel() { return m_pOffLabel; }
void GEControlSwitchSprite::setOffLabel(GELabelTTF* label) { assignRetained(m_pOffLabel, label); }

}  // namespace engine::extension
