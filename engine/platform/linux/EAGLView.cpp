#include "EAGLView.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AtomicFileWriter.h"
#include "EAGLViewBackend.h"
#include "GELog.h"
#include "HeadlessEGLBackend.h"
#include "PngCodec.h"
#include "SDLWindowBackend.h"

namespace engine {

namespace {
// Views made and still alive, oldest first; the last one is the shared view.
std::vector<EAGLView*>& liveViews() {
    static std::vector<EAGLView*> views;
    return views;
}
}  // namespace

std::unique_ptr<EAGLView> EAGLView::viewWithFrame(const GERect& frame, const char* pixelFormat,
                                                  unsigned int depthFormat, Backend backend) {
    if (pixelFormat == nullptr) {
        pixelFormat = kEAGLColorFormatRGB565;
    }
    std::unique_ptr<EAGLViewBackend> surface;
    switch (backend) {
        case Backend::Headless:
            surface = HeadlessEGLBackend::create(convertPixelFormat(pixelFormat), depthFormat);
            break;
        case Backend::Window:
            surface = SDLWindowBackend::create(convertPixelFormat(pixelFormat), depthFormat,
                                               static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
            break;
    }
    if (surface == nullptr) {
        return nullptr;
    }
    std::unique_ptr<EAGLView> view(new EAGLView(std::move(surface), frame, pixelFormat, depthFormat));
    if (!view->layoutSubviews()) {
        return nullptr;
    }
    liveViews().push_back(view.get());
    return view;
}

EAGLView* EAGLView::sharedEGLView() {
    return liveViews().empty() ? nullptr : liveViews().back();
}

EAGLView::EAGLView(std::unique_ptr<EAGLViewBackend> backend, const GERect& frame, const char* pixelFormat,
                   unsigned int depthFormat)
    : m_backend(std::move(backend)),
      m_frame(frame),
      m_pixelFormat(pixelFormat != nullptr ? pixelFormat : kEAGLColorFormatRGB565),
      m_depthFormat(depthFormat),
      m_contentScaleFactor(1.0f),
      m_screenScale(1.0f),
      m_needsLayout(true),
      m_isUseUITextField(true),
      m_isFirstResponder(false) {}

EAGLView::~EAGLView() {
    std::vector<EAGLView*>& views = liveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

int EAGLView::getWidth() const {
    return static_cast<int>(m_frame.size.width);
}

int EAGLView::getHeight() const {
    return static_cast<int>(m_frame.size.height);
}

unsigned int EAGLView::convertPixelFormat(const char* pixelFormat) {
    if (pixelFormat != nullptr && std::strcmp(pixelFormat, kEAGLColorFormatRGB565) == 0) {
        return GL_RGB565;
    }
    return GL_RGBA8_OES;
}

void EAGLView::swapBuffers() {
    m_backend->present();
}

bool EAGLView::makeCurrent() {
    return m_backend->makeCurrent();
}

bool EAGLView::respondsToSetContentScaleFactor() const {
    return m_backend->supportsContentScale();
}

void EAGLView::setContentScaleFactor(float factor) {
    m_contentScaleFactor = factor;
}

void EAGLView::setFrame(const GERect& frame) {
    m_frame = frame;
    m_needsLayout = true;
}

bool EAGLView::layoutSubviews() {
    m_needsLayout = false;
    const int width = static_cast<int>(std::lround(m_frame.size.width * m_contentScaleFactor));
    const int height = static_cast<int>(std::lround(m_frame.size.height * m_contentScaleFactor));
    if (!m_backend->makeCurrent() || !m_backend->resizeSurface(width, height)) {
        return false;
    }
    m_size.setSize(static_cast<float>(m_backend->getBackingWidth()), static_cast<float>(m_backend->getBackingHeight()));
    GELog("surface size: %dx%d", m_backend->getBackingWidth(), m_backend->getBackingHeight());
    return true;
}

bool EAGLView::becomeFirstResponder() {
    m_isUseUITextField = false;
    m_isFirstResponder = true;
    return true;
}

bool EAGLView::resignFirstResponder() {
    m_isUseUITextField = true;
    m_isFirstResponder = false;
    return true;
}

GEPoint EAGLView::convertPointFromViewToSurface(const GEPoint& point) const {
    // The bounds start at the origin; the frame only gives their size.
    return GEPoint(point.x / m_frame.size.width * m_size.width, point.y / m_frame.size.height * m_size.height);
}

GERect EAGLView::convertRectFromViewToSurface(const GERect& rect) const {
    const float scaleX = m_size.width / m_frame.size.width;
    const float scaleY = m_size.height / m_frame.size.height;
    return GERect(rect.origin.x * scaleX, rect.origin.y * scaleY, rect.size.width * scaleX, rect.size.height * scaleY);
}

bool EAGLView::readPixels(std::vector<unsigned char>* rgba, int* width, int* height) {
    return m_backend->readPixels(rgba, width, height);
}

bool EAGLView::saveFrameToPNG(const std::string& path) {
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    if (!readPixels(&rgba, &width, &height)) {
        return false;
    }
    std::vector<unsigned char> encoded;
    if (!PngCodec::encode(rgba.data(), static_cast<unsigned int>(width), static_cast<unsigned int>(height), 4,
                          encoded)) {
        return false;
    }
    return AtomicFileWriter::write(path.c_str(), encoded.data(), encoded.size());
}

}  // namespace engine
