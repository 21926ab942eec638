/*
 * Creates a GLES 3.0 context through EGL and gives it a framebuffer made of renderbuffers, so that
 * drawing needs no window. The constructor stops at the first step that fails and leaves what it
 * has obtained so far in the members, from which the destructor releases it. ok_ is set as the
 * last step and gates makeCurrent and rendererName. In the browser build the constructor just
 * logs, and ok_ stays false.
 */
#include "platform/gl/OffscreenContext.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

#include <cstring>

#include "platform/Log.h"
#include "platform/gl/GlHeaders.h"

namespace platform {

#ifdef __EMSCRIPTEN__
// A browser draws only into its page's canvas: there is no context without one.
OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
    display_ = context_ = surface_ = nullptr;
    fbo_ = color_ = depth_ = 0;
    LOG_WARN("offscreen: no context without a canvas in the browser");
}
OffscreenContext::~OffscreenContext() = default;
void OffscreenContext::makeCurrent() {}
#else
OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
    EGLDisplay dpy = EGL_NO_DISPLAY;
    bool surfaceless = false;
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // eglQueryString returns null where EGL has no client extensions, so clientExt has to be
    // tested before strstr reads it.
    if (getPlatformDisplay && clientExt && std::strstr(clientExt, "EGL_MESA_platform_surfaceless")) {
        dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        surfaceless = dpy != EGL_NO_DISPLAY;
    }
    if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
        LOG_ERROR("offscreen: no EGL display");
        return;
    }
    // Stored only once eglInitialize has succeeded: the destructor takes a null display_ to mean
    // that there is nothing to release.
    display_ = dpy;
    // eglCreateContext makes a context for the API bound to the calling thread, so this has to
    // come before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    // A surface type of 0 accepts any config. Leaving the attribute out would ask for window
    // support, its default, which a surfaceless display need not offer.
    const EGLint attrs[] = {EGL_SURFACE_TYPE,
                            surfaceless ? 0 : EGL_PBUFFER_BIT,
                            EGL_RENDERABLE_TYPE,
                            EGL_OPENGL_ES3_BIT,
                            EGL_RED_SIZE,
                            8,
                            EGL_GREEN_SIZE,
                            8,
                            EGL_BLUE_SIZE,
                            8,
                            EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches, hence the separate test of count.
    if (!eglChooseConfig(dpy, attrs, &config, 1, &count) || count == 0) {
        LOG_ERROR("offscreen: no GLES 3 config");
        return;
    }
    const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttrs);
    if (ctx == EGL_NO_CONTEXT) {
        LOG_ERROR("offscreen: cannot create a GLES 3.0 context (0x%x)", eglGetError());
        return;
    }
    context_ = ctx;
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        // The pbuffer merely gives the context a surface to be current on. Its 16 x 16 size does
        // not limit the image, which goes to fbo_ at width x height.
        const EGLint pb[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(dpy, config, pb);
        surface_ = surface;
    }
    if (!eglMakeCurrent(dpy, surface, surface, ctx)) {
        LOG_ERROR("offscreen: cannot make the context current (0x%x)", eglGetError());
        return;
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // Depth and stencil share one packed renderbuffer, so a single attachment serves both.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LOG_ERROR("offscreen: framebuffer incomplete");
        return;
    }
    ok_ = true;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    if (context_) {
        // The GL objects belong to this context and can be deleted only while it is current. It is
        // then released, because EGL puts off destroying a context that is still current.
        eglMakeCurrent(display_, static_cast<EGLSurface>(surface_), static_cast<EGLSurface>(surface_),
                       static_cast<EGLContext>(context_));
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, static_cast<EGLContext>(context_));
    }
    if (surface_) eglDestroySurface(display_, static_cast<EGLSurface>(surface_));
    // The display is left initialised: other contexts of the process may share it.
}

void OffscreenContext::makeCurrent() {
    if (!ok_) return;
    eglMakeCurrent(display_, static_cast<EGLSurface>(surface_), static_cast<EGLSurface>(surface_),
                   static_cast<EGLContext>(context_));
    // The framebuffer binding is part of the context's state, so this undoes any other binding
    // made in it since.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}
#endif

const char* OffscreenContext::rendererName() const {
    // glGetString answers for whichever context is current on the calling thread; call makeCurrent
    // first if another one has been used.
    return ok_ ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "";
}

}  // namespace platform
