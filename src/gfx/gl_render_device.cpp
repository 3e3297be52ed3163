/*
 * Implements the RenderDevice interface on OpenGL 3.3 core by emulating a fixed-function device.
 * The state setters only record values in arrays and members; DrawPrimitive has PrepareDraw turn
 * them into a shader program, uniforms, textures, samplers and a vertex layout just before the
 * draw. Pixels reach GL late too: Upload sends a texture when it is drawn or blitted and its
 * version has changed. Destroyed textures put their GL names in a shared queue, which is emptied
 * at scene start, at present and at shutdown. Callers count rows from the top while GL counts from
 * the bottom, so viewports, blits and read-backs are flipped here. CreateGlRenderDevice must make
 * the context current before the device is built, because the constructor already issues GL calls.
 */
#include "gfx/gl_render_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/debug_trace.h"
#include "gfx/gl_shader_source.h"
#include "gfx/image_transform.h"
#include "platform/colour_cursor.h"

namespace {

// GL names of textures whose owners went away; any thread may add, the window thread deletes them.
struct DeletionQueue {
  // Guards textures; hold it for every access, since a texture can be destroyed on one thread
  // while another empties the list.
  std::mutex lock;
  std::vector<GLuint> textures;
};

// The GL side of one DeviceTexture, created by Upload and owned by the texture's backendData. Its
// destructor makes no GL call, because it may run on a thread where no context is current; it only
// queues the name.
struct GlTextureData : DeviceTexture::BackendData {
  GLuint name = 0;
  // The DeviceTexture version last handed to GL; Upload compares it with the texture's current one
  // to decide whether the pixels must be sent again.
  uint32_t version = 0;
  // Shared ownership lets a texture outlive the device: the queue still exists when the destructor
  // locks it. It must be set before the object can be destroyed, as the destructor dereferences it
  // unchecked.
  std::shared_ptr<DeletionQueue> queue;
  ~GlTextureData() override {
    std::lock_guard guard(queue->lock);
    queue->textures.push_back(name);
  }
};

// A vertex buffer with a copy in main memory. Lock hands out a pointer into that copy and Unlock
// sends the locked range to GL, so nothing written through the pointer is drawn before Unlock.
// Only one range is remembered, so locks cannot be nested. Creating, unlocking and destroying it
// need the GL context current.
class GlVertexBuffer : public VertexBuffer {
 public:
  explicit GlVertexBuffer(uint32_t bytes) : shadow_(bytes) {
    glGenBuffers(1, &name_);
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  }
  ~GlVertexBuffer() override { glDeleteBuffers(1, &name_); }
  uint32_t Size() const override { return static_cast<uint32_t>(shadow_.size()); }
  uint8_t* Lock(uint32_t offset, uint32_t size, uint32_t flags) override {
    // The sum is made in 64 bits so that it cannot wrap: offset 0xFFFFFFF0 with size 0x20 would
    // come to 0x10 in 32 bits and pass the test. A range past the end gives null and leaves the
    // previous lock's values alone.
    if (static_cast<uint64_t>(offset) + size > shadow_.size()) return nullptr;
    lockOffset_ = offset;
    lockSize_ = size;
    lockFlags_ = flags;
    return shadow_.data() + offset;
  }
  void Unlock() override {
    glBindBuffer(GL_ARRAY_BUFFER, name_);
    // Discarding orphans the old storage, so the driver never waits for draws that still read it.
    if (lockFlags_ & lock_flags::kDiscard) glBufferData(GL_ARRAY_BUFFER, shadow_.size(), nullptr, GL_STREAM_DRAW);
    // Only the locked range is sent. After a discard the rest of the GL storage is undefined until
    // later locks fill it, even though shadow_ still holds the older bytes.
    glBufferSubData(GL_ARRAY_BUFFER, lockOffset_, lockSize_, shadow_.data() + lockOffset_);
  }
  GLuint Name() const { return name_; }

 private:
  GLuint name_ = 0;
  std::vector<uint8_t> shadow_;
  uint32_t lockOffset_ = 0, lockSize_ = 0, lockFlags_ = 0;
};

// A linked program with its uniform locations, looked up once at creation. A location of -1 means
// the shader has no such uniform, and GL silently ignores a glUniform call on -1, so PrepareDraw
// need not test for it.
struct Program {
  GLuint name = 0;
  GLint targetSize = -1, transform = -1, pixelShift = -1, factor = -1, alphaRef = -1;
};

// Compiles one shader stage. A failure is reported through DebugTrace, and the shader name is
// returned either way.
GLuint Compile(GLenum type, const std::string& text) {
  GLuint shader = glCreateShader(type);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    DebugTrace("shader compile failed: %s\n", log);
  }
  return shader;
}

// Translates a device blend factor to GL's. kOne has no case of its own and comes out of the
// default, along with values not listed.
GLenum BlendFactor(uint32_t value) {
  switch (value) {
    case blend_factor::kZero: return GL_ZERO;
    case blend_factor::kSrcColor: return GL_SRC_COLOR;
    case blend_factor::kInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend_factor::kSrcAlpha: return GL_SRC_ALPHA;
    case blend_factor::kInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend_factor::kDestAlpha: return GL_DST_ALPHA;
    case blend_factor::kInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend_factor::kDestColor: return GL_DST_COLOR;
    case blend_factor::kInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

// GL folds the minify and mip filters into one enum, so the two device values are combined here.
// Linear with mip kPoint gives GL_LINEAR_MIPMAP_NEAREST, for example; mip kNone gives a filter
// that reads the base level only. Anisotropic counts as linear.
GLint MinFilter(uint32_t minFilter, uint32_t mipFilter) {
  const bool linear = minFilter == texture_filter::kLinear || minFilter == texture_filter::kAnisotropic;
  if (mipFilter == texture_filter::kNone) return linear ? GL_LINEAR : GL_NEAREST;
  if (mipFilter == texture_filter::kPoint) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

// Values other than mirror and clamp, kWrap among them, repeat the texture.
GLint Address(uint32_t value) {
  switch (value) {
    case texture_address::kMirror: return GL_MIRRORED_REPEAT;
    case texture_address::kClamp: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

// Meant for formats that passed IsCompressedFormat: whatever is not DXT1 or DXT3 is taken as DXT5.
GLenum CompressedFormat(TextureFormat format) {
  switch (format) {
    case TextureFormat::kDxt1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case TextureFormat::kDxt3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    default: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
  }
}

// Byte size of one compressed level. Blocks cover 4x4 texels and partial blocks count whole: 5x5
// needs 2 * 2 = 4 blocks, so 32 bytes in DXT1 and 64 in the others. A 1x1 mip level still takes
// one block.
uint32_t BlockBytes(TextureFormat format, uint32_t width, uint32_t height) {
  const uint32_t blocks = ((width + 3) / 4) * ((height + 3) / 4);
  return blocks * (format == TextureFormat::kDxt1 ? 8 : 16);
}

class GlRenderDevice : public RenderDevice {
 public:
  // Sizes of the state arrays. The setters drop codes at or beyond these limits, which keeps the
  // array accesses in range.
  static constexpr uint32_t kRenderStates = 256, kStageStates = 33, kSamplerStates = 14, kStages = 3;

  GlRenderDevice(SDL_Window* window, SDL_GLContext context, const PresentParams& params)
      : window_(window), context_(context), queue_(std::make_shared<DeletionQueue>()) {
    SetDefaultStates(params);
    glGenVertexArrays(1, &vertexArray_);
    // A core profile draws nothing without a vertex array object. This one stays bound for the
    // device's whole life, and PrepareDraw rewrites its layout for each draw.
    glBindVertexArray(vertexArray_);
    glGenSamplers(2, samplers_);
    glGenFramebuffers(1, &readFramebuffer_);
    // One opaque black texel. It is bound for stages without a texture and stands in for textures
    // whose pixels cannot be uploaded, so the samplers have something defined to read.
    const uint32_t black = 0xFF000000u;
    glGenTextures(1, &emptyTexture_);
    glBindTexture(GL_TEXTURE_2D, emptyTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &black);
    // With level 0 as the last level the texture is complete under mipmapping filters too;
    // otherwise GL would treat it as incomplete once a sampler asks for mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    ReadCaps();
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    viewport_ = {0, 0, width, height, 0.0f, 1.0f};
    // Rows are passed to and from GL tightly packed, without padding at their ends.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
  }

  ~GlRenderDevice() override {
    // The GL deletions below act on the current context, so this device's own must be current
    // first.
    SDL_GL_MakeCurrent(window_, context_);
    for (auto& [key, program] : programs_) glDeleteProgram(program.name);
    for (GLuint shader : vertexShaders_) if (shader) glDeleteShader(shader);
    // Dropping the bound textures may destroy the last references to them, which queues their
    // names. It therefore has to come before the queue is emptied on the next line.
    bound_ = {};
    DeleteQueuedTextures();
    glDeleteTextures(1, &emptyTexture_);
    ReleasePictureTarget();
    glDeleteFramebuffers(1, &readFramebuffer_);
    glDeleteSamplers(2, samplers_);
    glDeleteVertexArrays(1, &vertexArray_);
    // Goes last, since the deletions above need the context.
    SDL_GL_DeleteContext(context_);
  }

  // Ignores the parameters and sets the viewport to the whole drawable area. Recorded states,
  // bound textures and transforms stay as they were; a kept picture of another size is replaced by
  // the next KeepPicture.
  ResultCode Reset(const PresentParams&) override {
    // An OpenGL context is never lost; the back buffer follows the window.
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    viewport_ = {0, 0, width, height, 0.0f, 1.0f};
    return kResultOk;
  }
  void BeginScene() override { DeleteQueuedTextures(); }
  void EndScene() override { glFlush(); }
  // What comes before the mark is rasterised on its own, whether the picture is kept this frame or
  // not: a renderer that picks its arithmetic by what else a screen tile holds (llvmpipe's linear
  // path, which rounds a blend a step or two apart) then gives the marked picture the same pixels in
  // the frame that draws it, the frame that keeps it and a frame drawn whole.
  void MarkPicture() override { glFlush(); }
  ResultCode Present() override {
    SDL_GL_SwapWindow(window_);
    // Names queued during the frame are released here, after its draws have been issued.
    DeleteQueuedTextures();
    return kResultOk;
  }

  // Clears the buffers named in flags, inside the current viewport. GL's clear obeys the write
  // masks, so each requested buffer has its mask opened first; a previous draw may have left depth
  // writing off. PrepareDraw sets the depth mask again for the next draw.
  void Clear(uint32_t flags, uint32_t colour, float z, uint32_t stencil) override {
    GLbitfield mask = 0;
    if (flags & clear_flags::kTarget) {
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      // The colour is packed as 0xAARRGGBB: 0xFF204080 gives red 0x20 / 255 = 0.125, green 0.251,
      // blue 0.502 and alpha 1.
      glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                   (colour >> 24) / 255.0f);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & clear_flags::kZBuffer) {
      glDepthMask(GL_TRUE);
      glClearDepth(z);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & clear_flags::kStencil) {
      glStencilMask(0xFF);
      glClearStencil(static_cast<GLint>(stencil));
      mask |= GL_STENCIL_BUFFER_BIT;
    }
    ApplyScissor();  // a clear covers the viewport only
    glClear(mask);
  }

  // Only stored; GL sees it at the next clear or draw.
  void SetViewport(const Viewport& viewport) override { viewport_ = viewport; }
  Viewport GetViewport() const override { return viewport_; }
  // Reports the drawable size in pixels, which can differ from the window size on high-density
  // displays. It is asked afresh each time, so a resize takes effect without any notification.
  void BackBufferSize(uint32_t& width, uint32_t& height) const override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    width = static_cast<uint32_t>(w > 0 ? w : 0);
    height = static_cast<uint32_t>(h > 0 ? h : 0);
  }

  // Records the value for the next PrepareDraw. An out-of-range code is ignored, and no GL call is
  // made.
  void SetRenderState(RenderState state, uint32_t value) override {
    const auto code = static_cast<uint32_t>(state);
    if (code < kRenderStates) renderStates_[code] = value;
  }
  void SetSamplerState(uint32_t stage, SamplerState state, uint32_t value) override {
    const auto code = static_cast<uint32_t>(state);
    if (stage < kTextureStages && code < kSamplerStates) samplerStates_[stage][code] = value;
  }
  void SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override {
    const auto code = static_cast<uint32_t>(state);
    if (stage < kStages && code < kStageStates) stageStates_[stage][code] = value;
  }
  void SetTexture(uint32_t stage, DeviceTexture* texture) override {
    // Holding a shared reference keeps the texture alive while it is bound, even if its owner lets
    // go of it. Null unbinds the stage, which then samples emptyTexture_.
    if (stage < kTextureStages) bound_[stage] = texture ? texture->shared_from_this() : nullptr;
  }
  void SetFVF(uint32_t fvf) override { fvf_ = fvf; }
  void SetVertexShader(std::nullptr_t) override {}
  void SetPixelShader(std::nullptr_t) override {}
  void SetTransform(TransformState state, const glm::mat4& matrix) override {
    switch (state) {
      case TransformState::kWorld: world_ = matrix; break;
      case TransformState::kView: view_ = matrix; break;
      case TransformState::kProjection: projection_ = matrix; break;
    }
  }

  std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes) override {
    return std::make_unique<GlVertexBuffer>(bytes);
  }
  void SetStreamSource(VertexBuffer* buffer, uint32_t offset, uint32_t stride) override {
    // Not owned: the buffer must outlive the draws that use it, or be replaced here by another or
    // by null before it is destroyed. The cast requires a buffer made by this device's
    // CreateVertexBuffer.
    stream_ = static_cast<GlVertexBuffer*>(buffer);
    streamOffset_ = offset;
    streamStride_ = stride;
  }

  // Draws a triangle list of three vertices per primitive, so a count of 2 draws 6 vertices from
  // startVertex. Without a stream or with nothing to draw it returns at once.
  void DrawPrimitive(PrimitiveType, uint32_t startVertex, uint32_t primitiveCount) override {
    if (!stream_ || primitiveCount == 0) return;
    // Must come before PrepareDraw, because glVertexAttribPointer ties each attribute to the
    // buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, stream_->Name());
    if (!PrepareDraw(fvf_, streamStride_, streamOffset_)) return;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(startVertex), static_cast<GLsizei>(primitiveCount * 3));
  }

  // With a destination this is a copy between textures, left to CopySurfaceRect. With null it
  // copies level 0 of an uncompressed source straight to the back buffer, unscaled, and refuses
  // rectangles that reach outside either side.
  ResultCode UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect, DeviceTexture* destination,
                           int destX, int destY) override {
    if (destination) return CopySurfaceRect(source, sourceRect, *destination, destX, destY);
    if (IsCompressedFormat(source.Desc().format) || source.LevelCount() == 0) return kResultBadArgument;
    const TextureLevel& level = source.Level(0);
    const platform::Rect whole{0, 0, static_cast<int>(level.width), static_cast<int>(level.height)};
    const platform::Rect rect = sourceRect ? *sourceRect : whole;
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!RectInside(rect, level.width, level.height) || !RectInside({destX, destY, destX + w, destY + h}, width, height))
      return kResultBadArgument;
    // Makes sure GL has the current pixels before they are read. The cast is needed because Upload
    // may attach or update the texture's backendData.
    GLuint name = Upload(const_cast<DeviceTexture&>(source));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Blits obey the scissor, and a draw or clear leaves it set to the viewport, which would cut
    // the copy. ApplyScissor turns it on again when next needed.
    glDisable(GL_SCISSOR_TEST);
    // Texture rows are top first; the window's are bottom first.
    const int top = static_cast<int>(height) - destY;
    // The destination runs from top down to top - h, which makes GL flip the image. In a window
    // 600 high, destY 100 and h 50 give 500 to 450, so the first source row lands 100 pixels below
    // the upper edge.
    glBlitFramebuffer(rect.left, rect.top, rect.right, rect.bottom, destX, top, destX + w, top - h,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return kResultOk;
  }

  // Copies the back buffer's colour, and its depth inside depthArea if one is given, to an
  // offscreen target for PutBackPicture. Returns false when the window has no area, the target
  // cannot be made or the copy raises a GL error.
  bool KeepPicture(const Viewport* depthArea) override {
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    if (width == 0 || height == 0 || !MakePictureTarget(width, height)) return false;
    // Empties the error flags left by earlier calls, so that the check at the end reflects this
    // copy alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFramebuffer_);
    BlitPicture(width, height, depthArea);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A depth buffer of the window in a format the kept one does not match cannot be copied.
    return glGetError() == GL_NO_ERROR;
  }

  // Copies the kept picture back to the window. It does nothing if none is held or if the back
  // buffer has changed size since, because the copy is made pixel for pixel.
  void PutBackPicture(const Viewport* depthArea) override {
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    if (pictureFramebuffer_ == 0 || width != pictureWidth_ || height != pictureHeight_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    BlitPicture(width, height, depthArea);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  }

  // Returns the back buffer as 0xAARRGGBB pixels, top row first. GL delivers the bottom row first,
  // so the rows are copied in reverse: at height 600, output row 0 comes from row 599. Call it
  // before Present, since the back buffer's content is undefined after a swap.
  std::vector<uint32_t> ReadBackBuffer() override {
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    std::vector<uint32_t> rows(static_cast<size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<uint32_t> topFirst(rows.size());
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(&topFirst[static_cast<size_t>(y) * width], &rows[static_cast<size_t>(height - 1 - y) * width],
                  width * 4u);
    return topFirst;
  }

  const DeviceCaps& Caps() const override { return caps_; }

  // True only if waiting was requested and the driver accepted it; switching it off returns false
  // even when that succeeds.
  bool SyncToDisplay(bool on) override { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on; }

  // The window system draws the pointer with this image (a colour cursor), so no cursor thread is needed.
  ResultCode SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) override {
    return cursor_.SetCursorProperties(hotX, hotY, pixels);
  }
  void ShowCursor(bool show) override { cursor_.ShowCursor(show); }
  void SetCursorPosition(int x, int y) override { cursor_.SetCursorPosition(x, y); }

 private:
  // Fills the state arrays with the values a fresh device starts from. Stage 0 multiplies the
  // texture with the current colour and takes the texture's alpha, the later stages are off, and
  // stage n reads coordinate set n. States not named here start at 0.
  void SetDefaultStates(const PresentParams& params) {
    renderStates_.fill(0);
    renderStates_[static_cast<uint32_t>(RenderState::kZEnable)] = params.autoDepthStencil ? 1 : 0;
    renderStates_[static_cast<uint32_t>(RenderState::kZWriteEnable)] = 1;
    renderStates_[static_cast<uint32_t>(RenderState::kZFunc)] = compare_func::kLessEqual;
    renderStates_[static_cast<uint32_t>(RenderState::kSrcBlend)] = blend_factor::kOne;
    renderStates_[static_cast<uint32_t>(RenderState::kDestBlend)] = blend_factor::kZero;
    renderStates_[static_cast<uint32_t>(RenderState::kCullMode)] = cull_mode::kCounterClockwise;
    renderStates_[static_cast<uint32_t>(RenderState::kAlphaFunc)] = compare_func::kAlways;
    renderStates_[static_cast<uint32_t>(RenderState::kTextureFactor)] = 0xFFFFFFFFu;
    for (uint32_t stage = 0; stage < kStages; ++stage) {
      auto& s = stageStates_[stage];
      s.fill(0);
      s[static_cast<uint32_t>(TextureStageState::kColorOp)] = stage == 0 ? stage_op::kModulate : stage_op::kDisable;
      s[static_cast<uint32_t>(TextureStageState::kColorArg1)] = stage_arg::kTexture;
      s[static_cast<uint32_t>(TextureStageState::kColorArg2)] = stage_arg::kCurrent;
      s[static_cast<uint32_t>(TextureStageState::kAlphaOp)] = stage == 0 ? stage_op::kSelectArg1 : stage_op::kDisable;
      s[static_cast<uint32_t>(TextureStageState::kAlphaArg1)] = stage_arg::kTexture;
      s[static_cast<uint32_t>(TextureStageState::kAlphaArg2)] = stage_arg::kCurrent;
      s[static_cast<uint32_t>(TextureStageState::kTexCoordIndex)] = stage;
    }
    for (auto& s : samplerStates_) {
      s.fill(0);
      s[static_cast<uint32_t>(SamplerState::kAddressU)] = texture_address::kWrap;
      s[static_cast<uint32_t>(SamplerState::kAddressV)] = texture_address::kWrap;
      s[static_cast<uint32_t>(SamplerState::kMagFilter)] = texture_filter::kPoint;
      s[static_cast<uint32_t>(SamplerState::kMinFilter)] = texture_filter::kPoint;
    }
  }

  void ReadCaps() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    caps_.maxTextureSide = static_cast<uint32_t>(side);
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // A core profile has no single extension string, so the names are read one at a time by index.
    // The S3TC result decides whether Upload passes compressed blocks on or decodes them.
    for (GLint i = 0; i < extensions; ++i) {
      const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
      if (name && std::strcmp(name, "GL_EXT_texture_compression_s3tc") == 0) caps_.s3tcTextures = true;
    }
    caps_.colourCursor = true;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    // GL may return null here, and a std::string must not be built from null. If no name matches,
    // vendorId keeps its initial value.
    const std::string vendorText = vendor ? vendor : "";
    if (vendorText.find("NVIDIA") != std::string::npos) caps_.vendorId = 0x10DE;
    else if (vendorText.find("AMD") != std::string::npos || vendorText.find("ATI") != std::string::npos) caps_.vendorId = 0x1002;
    else if (vendorText.find("Intel") != std::string::npos) caps_.vendorId = 0x8086;
  }

  // Must run with the context current. The list is swapped out under the lock and deleted after
  // its release, so other threads dropping textures do not wait for the GL call.
  void DeleteQueuedTextures() {
    std::vector<GLuint> names;
    {
      std::lock_guard guard(queue_->lock);
      names.swap(queue_->textures);
    }
    if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  }

  // Uploads a texture the first time it is drawn after a change; returns its GL name (the empty
  // texture when its pixels cannot be shown).
  GLuint Upload(DeviceTexture& texture) {
    // Null both when the texture has no backend data and when the data is of another type; in
    // either case new data replaces it.
    auto* data = dynamic_cast<GlTextureData*>(texture.backendData.get());
    if (!data) {
      auto fresh = std::make_unique<GlTextureData>();
      fresh->queue = queue_;
      glGenTextures(1, &fresh->name);
      data = fresh.get();
      texture.backendData = std::move(fresh);
    }
    const uint32_t version = texture.Version();
    if (data->version == version) return data->name;
    data->version = version;
    const TextureFormat format = texture.Desc().format;
    // Drivers without S3TC get the blocks decoded here, level by level.
    const bool compressed = IsCompressedFormat(format) && caps_.s3tcTextures;
    const bool decode = IsCompressedFormat(format) && !caps_.s3tcTextures;
    // Binds on whichever unit is active. PrepareDraw selects the stage's unit before calling, so
    // the bindings of other stages are not disturbed.
    glBindTexture(GL_TEXTURE_2D, data->name);
    uint32_t uploaded = 0;
    for (uint32_t i = 0; i < texture.LevelCount(); ++i) {
      const TextureLevel decoded = decode ? ToArgbLevel(texture.Level(i), format) : TextureLevel{};
      const TextureLevel& level = decode ? decoded : texture.Level(i);
      const auto width = static_cast<GLsizei>(level.width), height = static_cast<GLsizei>(level.height);
      if (compressed) {
        const uint32_t bytes = BlockBytes(format, level.width, level.height);
        // A level with fewer bytes than its size calls for would make GL read past the vector, so
        // the upload stops there and keeps the levels before it.
        if (level.bytes.size() < bytes) break;
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), CompressedFormat(format), width, height, 0,
                               static_cast<GLsizei>(bytes), level.bytes.data());
      } else {
        if (level.bytes.size() < static_cast<size_t>(level.width) * level.height * 4) break;
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     level.bytes.data());
      }
      ++uploaded;
    }
    // Limits sampling to the levels that were sent: after three levels the maximum is 2. GL would
    // otherwise find a short mip chain incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, uploaded > 0 ? static_cast<GLint>(uploaded - 1) : 0);
    return uploaded > 0 ? data->name : emptyTexture_;
  }

  uint32_t Stage(uint32_t stage, TextureStageState state) const {
    return stageStates_[stage][static_cast<uint32_t>(state)];
  }
  uint32_t Render(RenderState state) const { return renderStates_[static_cast<uint32_t>(state)]; }

  // Finds or builds the program for the current stage states. The ShaderKey gathers all that the
  // generated shader text depends on, so a new state that changes the text must be added to the
  // key as well. The reference stays valid because std::map does not move its elements.
  Program& ProgramFor(bool pretransformed) {
    ShaderKey key;
    const TextureStageState order[6] = {TextureStageState::kColorOp,  TextureStageState::kColorArg1,
                                        TextureStageState::kColorArg2, TextureStageState::kAlphaOp,
                                        TextureStageState::kAlphaArg1, TextureStageState::kAlphaArg2};
    for (int i = 0; i < 6; ++i) {
      key.values[kKeyStage0 + i] = Stage(0, order[i]);
      key.values[kKeyStage1 + i] = Stage(1, order[i]);
    }
    key.values[kKeyStage1Coords] = Stage(1, TextureStageState::kTexCoordIndex) & 0xFFFF;
    // With the test off the function is stored as 0, so states that differ only in an unused alpha
    // function share one program.
    key.values[kKeyAlphaFunc] = Render(RenderState::kAlphaTestEnable) ? Render(RenderState::kAlphaFunc) : 0;
    // The top bit of the first value separates the two vertex shaders within the key. It is
    // removed again before the fragment source is generated, since it is not part of the stage
    // operation.
    key.values[kKeyStage0] |= pretransformed ? 0x80000000u : 0;
    auto found = programs_.find(key);
    if (found != programs_.end()) return found->second;

    // The two vertex shaders, for transformed and pretransformed positions, are compiled on first
    // use and shared by all programs; the destructor deletes them.
    GLuint& vertexShader = vertexShaders_[pretransformed ? 1 : 0];
    if (!vertexShader) vertexShader = Compile(GL_VERTEX_SHADER, VertexShaderSource(pretransformed));
    ShaderKey fragmentKey = key;
    fragmentKey.values[kKeyStage0] &= 0x7FFFFFFFu;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShaderSource(fragmentKey));
    Program program;
    program.name = glCreateProgram();
    glAttachShader(program.name, vertexShader);
    glAttachShader(program.name, fragment);
    glLinkProgram(program.name);
    glDetachShader(program.name, fragment);
    // The linked program keeps its own executable, so the fragment shader object is no longer
    // needed.
    glDeleteShader(fragment);
    // glUniform1i writes to the program in use. The texture units never change, and uniform values
    // persist in the program, so setting them once is enough.
    glUseProgram(program.name);
    glUniform1i(glGetUniformLocation(program.name, "uTexture0"), 0);
    glUniform1i(glGetUniformLocation(program.name, "uTexture1"), 1);
    program.targetSize = glGetUniformLocation(program.name, "uTargetSize");
    program.transform = glGetUniformLocation(program.name, "uTransform");
    program.pixelShift = glGetUniformLocation(program.name, "uPixelShift");
    program.factor = glGetUniformLocation(program.name, "uFactor");
    program.alphaRef = glGetUniformLocation(program.name, "uAlphaRef");
    return programs_.emplace(key, program).first->second;
  }

  // The framebuffer a kept picture goes to: a colour texture and a depth buffer of the window's
  // depth format, of the back buffer's size.
  bool MakePictureTarget(uint32_t width, uint32_t height) {
    // A target of the right size is reused, which avoids new allocations when pictures are kept
    // repeatedly.
    if (pictureFramebuffer_ != 0 && width == pictureWidth_ && height == pictureHeight_) return true;
    ReleasePictureTarget();
    GLint depthBits = 0, stencilBits = 0, depthType = GL_NONE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // The component type may only be queried when a depth buffer exists; asking for a missing
    // attachment raises a GL error.
    if (depthBits > 0)
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                            &depthType);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    const auto w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    glGenFramebuffers(1, &pictureFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
    glGenTextures(1, &pictureTexture_);
    glBindTexture(GL_TEXTURE_2D, pictureTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture_, 0);
    if (depthBits > 0) {
      // A depth copy needs the very format of the window's depth: its bits, its stencil and whether
      // it is stored as floats (the 32 bits of a visual under X are integers).
      const bool floats = depthType == GL_FLOAT;
      // A window with 24 integer depth bits and 8 stencil bits gets GL_DEPTH24_STENCIL8; one with
      // 32 integer bits and no stencil gets GL_DEPTH_COMPONENT32.
      const GLenum format = stencilBits > 0  ? (floats ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8)
                            : floats         ? GL_DEPTH_COMPONENT32F
                            : depthBits > 24 ? GL_DEPTH_COMPONENT32
                            : depthBits > 16 ? GL_DEPTH_COMPONENT24
                                             : GL_DEPTH_COMPONENT16;
      glGenRenderbuffers(1, &pictureDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
      glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencilBits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                GL_RENDERBUFFER, pictureDepth_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      // Drops the half-built objects and zeroes their names, so that the next call starts over and
      // PutBackPicture finds nothing to copy.
      ReleasePictureTarget();
      return false;
    }
    pictureWidth_ = width;
    pictureHeight_ = height;
    hasPictureDepth_ = depthBits > 0;
    return true;
  }

  // Can be called at any stage of construction: names still 0 are skipped, and all are zeroed
  // afterwards so that a second call does nothing.
  void ReleasePictureTarget() {
    if (pictureFramebuffer_ != 0) glDeleteFramebuffers(1, &pictureFramebuffer_);
    if (pictureTexture_ != 0) glDeleteTextures(1, &pictureTexture_);
    if (pictureDepth_ != 0) glDeleteRenderbuffers(1, &pictureDepth_);
    pictureFramebuffer_ = pictureTexture_ = pictureDepth_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
  }

  // Copies the whole colour, and the depth inside depthArea (screen rows top first), from the read
  // framebuffer to the draw framebuffer.
  void BlitPicture(uint32_t width, uint32_t height, const Viewport* depthArea) {
    // An enabled scissor would clip both copies to the last viewport.
    glDisable(GL_SCISSOR_TEST);
    const auto w = static_cast<GLint>(width), h = static_cast<GLint>(height);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (depthArea == nullptr || !hasPictureDepth_) return;
    const auto left = static_cast<GLint>(depthArea->x), right = static_cast<GLint>(depthArea->x + depthArea->width);
    // Turns top-first rows into GL's bottom-first ones. At height 600 an area with y 100 and
    // height 200 becomes bottom 300 and top 500. Source and destination use the same rectangle, so
    // nothing is flipped or scaled.
    const GLint bottom = h - static_cast<GLint>(depthArea->y + depthArea->height);
    const GLint top = h - static_cast<GLint>(depthArea->y);
    glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }

  // Restricts drawing and clearing to the viewport, with y measured from the bottom as GL wants
  // it: at window height 600, a viewport at y 50 with height 400 starts at 150. It also enables
  // the test again after a blit has switched it off.
  void ApplyScissor() {
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(viewport_.x), static_cast<GLint>(height) - static_cast<GLint>(viewport_.y + viewport_.height),
              static_cast<GLsizei>(viewport_.width), static_cast<GLsizei>(viewport_.height));
  }

  // Applies the recorded states to the stage's sampler object. While bound, that object overrides
  // the filter and wrap settings stored in the texture, so one texture can be used with different
  // settings on each stage.
  void BindSampler(uint32_t stage) {
    const auto& s = samplerStates_[stage];
    const GLuint sampler = samplers_[stage];
    const uint32_t mag = s[static_cast<uint32_t>(SamplerState::kMagFilter)];
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        mag == texture_filter::kLinear || mag == texture_filter::kAnisotropic ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinFilter(s[static_cast<uint32_t>(SamplerState::kMinFilter)],
                                                                  s[static_cast<uint32_t>(SamplerState::kMipFilter)]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, Address(s[static_cast<uint32_t>(SamplerState::kAddressU)]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, Address(s[static_cast<uint32_t>(SamplerState::kAddressV)]));
    // The bias is recorded as the bit pattern of a float, not as a number: 0x3F800000 means 1.0. A
    // plain conversion would give a huge bias.
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS,
                        std::bit_cast<float>(s[static_cast<uint32_t>(SamplerState::kMipMapLodBias)]));
    glBindSampler(stage, sampler);
  }

  // Sets program, uniforms, textures, fixed states and vertex layout for one draw from the bound
  // GL_ARRAY_BUFFER; false for a vertex format without positions.
  bool PrepareDraw(uint32_t fvf, uint32_t stride, uint32_t offset) {
    const uint32_t position = fvf & vertex_format::kPositionMask;
    if (position != vertex_format::kXyz && position != vertex_format::kXyzRhw) return false;
    const bool pretransformed = position == vertex_format::kXyzRhw;
    uint32_t width = 0, height = 0;
    BackBufferSize(width, height);

    Program& program = ProgramFor(pretransformed);
    glUseProgram(program.name);
    const uint32_t factor = Render(RenderState::kTextureFactor);
    glUniform4f(program.factor, ((factor >> 16) & 0xFF) / 255.0f, ((factor >> 8) & 0xFF) / 255.0f,
                (factor & 0xFF) / 255.0f, (factor >> 24) / 255.0f);
    // Passed on the 0 to 255 scale, not divided by 255 like the factor colour above.
    glUniform1f(program.alphaRef, static_cast<float>(Render(RenderState::kAlphaRef) & 0xFF));
    if (pretransformed) {
      // Screen pixels are not moved by the viewport: it only clips (the scissor below).
      glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
      glDepthRange(0.0, 1.0);
      glUniform2f(program.targetSize, static_cast<float>(width), static_cast<float>(height));
    } else {
      glViewport(static_cast<GLint>(viewport_.x), static_cast<GLint>(height) - static_cast<GLint>(viewport_.y + viewport_.height),
                 static_cast<GLsizei>(viewport_.width), static_cast<GLsizei>(viewport_.height));
      glDepthRange(viewport_.minZ, viewport_.maxZ);
      // With column vectors the rightmost matrix acts first. glm stores matrices by column, as GL
      // expects, hence no transpose in the upload below.
      const glm::mat4 all = projection_ * view_ * world_;  // world, then view, then projection
      glUniformMatrix4fv(program.transform, 1, GL_FALSE, &all[0][0]);
      // Half a pixel in normalised device units, which span 2 across the viewport: at width 800 a
      // pixel is 2/800, so the shift is 1/800. The sign of y is reversed because it points up. An
      // empty viewport gets 0 instead of a division by zero.
      glUniform2f(program.pixelShift, viewport_.width ? 1.0f / viewport_.width : 0.0f,
                  viewport_.height ? -1.0f / viewport_.height : 0.0f);
    }
    ApplyScissor();

    for (uint32_t stage = 0; stage < kTextureStages; ++stage) {
      glActiveTexture(GL_TEXTURE0 + stage);
      glBindTexture(GL_TEXTURE_2D, bound_[stage] ? Upload(*bound_[stage]) : emptyTexture_);
      BindSampler(stage);
    }
    // Back to unit 0, so that texture binds outside the loop always start from the same unit.
    glActiveTexture(GL_TEXTURE0);

    if (Render(RenderState::kAlphaBlendEnable)) {
      glEnable(GL_BLEND);
      glBlendFunc(BlendFactor(Render(RenderState::kSrcBlend)), BlendFactor(Render(RenderState::kDestBlend)));
    } else {
      glDisable(GL_BLEND);
    }
    if (Render(RenderState::kZEnable)) {
      glEnable(GL_DEPTH_TEST);
      const uint32_t func = Render(RenderState::kZFunc);
      // Relies on compare_func being numbered from 1 in the order of GL's consecutive constants: 1
      // gives GL_NEVER and 4 gives GL_NEVER + 3, which is GL_LEQUAL. Values outside the range fall
      // back to GL_LEQUAL.
      glDepthFunc(func >= compare_func::kNever && func <= compare_func::kAlways ? GL_NEVER + func - 1 : GL_LEQUAL);
    } else {
      // With the test disabled GL writes no depth either, whatever the depth mask below says.
      glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(Render(RenderState::kZWriteEnable) ? GL_TRUE : GL_FALSE);
    // The device's clockwise is on a y-down screen, the window's counter-clockwise on a y-up one.
    const uint32_t cull = Render(RenderState::kCullMode);
    if (cull == cull_mode::kClockwise || cull == cull_mode::kCounterClockwise) {
      glEnable(GL_CULL_FACE);
      glFrontFace(GL_CCW);
      glCullFace(cull == cull_mode::kCounterClockwise ? GL_BACK : GL_FRONT);
    } else {
      glDisable(GL_CULL_FACE);
    }

    // Vertex layout from the format bits.
    auto at = [offset](uint32_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset + bytes)); };
    // Byte position of the next field in the vertex. Pretransformed positions with a diffuse
    // colour and one coordinate set give position at 0, colour at 16 and coordinates at 20.
    uint32_t cursor = 0;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, pretransformed ? 4 : 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), at(cursor));
    cursor += pretransformed ? 16 : 12;
    // Normals are not passed to the shader, but their 12 bytes must be stepped over or every later
    // field would be read from the wrong place.
    if (fvf & vertex_format::kNormal) cursor += 12;
    if (fvf & vertex_format::kDiffuse) {
      glEnableVertexAttribArray(1);
      // GL_BGRA matches a colour stored as 0xAARRGGBB in little-endian memory, and GL only accepts
      // that order for normalised bytes.
      glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride), at(cursor));
      cursor += 4;
    } else {
      glDisableVertexAttribArray(1);
      // While the array is off the shader reads this constant; white leaves a multiplied texture
      // unchanged. The array must be disabled explicitly, because the shared vertex array object
      // remembers the previous draw's layout.
      glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    const uint32_t coordinateSets = (fvf & vertex_format::kTexCountMask) >> vertex_format::kTexCountShift;
    for (uint32_t set = 0; set < 2; ++set) {
      if (set < coordinateSets) {
        glEnableVertexAttribArray(2 + set);
        // Each set is taken as two floats, so the second begins 8 bytes after the first.
        glVertexAttribPointer(2 + set, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), at(cursor + set * 8));
      } else {
        glDisableVertexAttribArray(2 + set);
        glVertexAttrib2f(2 + set, 0.0f, 0.0f);
      }
    }
    return true;
  }

  SDL_Window* window_;
  SDL_GLContext context_;
  std::shared_ptr<DeletionQueue> queue_;
  DeviceCaps caps_;
  Viewport viewport_;
  std::array<uint32_t, kRenderStates> renderStates_{};
  std::array<std::array<uint32_t, kStageStates>, kStages> stageStates_{};
  std::array<std::array<uint32_t, kSamplerStates>, kTextureStages> samplerStates_{};
  std::array<DeviceTexturePtr, kTextureStages> bound_{};
  glm::mat4 world_{1.0f}, view_{1.0f}, projection_{1.0f};
  uint32_t fvf_ = 0;
  GlVertexBuffer* stream_ = nullptr;
  uint32_t streamOffset_ = 0, streamStride_ = 0;
  GLuint vertexArray_ = 0, readFramebuffer_ = 0, emptyTexture_ = 0;
  GLuint pictureFramebuffer_ = 0, pictureTexture_ = 0, pictureDepth_ = 0;  // the picture KeepPicture kept
  uint32_t pictureWidth_ = 0, pictureHeight_ = 0;
  // Whether the kept target has a depth buffer; when it has none, BlitPicture copies colour only.
  bool hasPictureDepth_ = false;
  // One sampler per texture stage; PrepareDraw indexes it up to kTextureStages, so that constant
  // and this size have to agree.
  GLuint samplers_[2] = {};
  GLuint vertexShaders_[2] = {};
  std::map<ShaderKey, Program> programs_;
  platform::ColourCursor cursor_;
};

}  // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice(platform::MainWindow& window, const PresentParams& params) {
  SDL_Window* handle = window.Handle();
  if (!handle || !(SDL_GetWindowFlags(handle) & SDL_WINDOW_OPENGL)) return nullptr;
  // Attributes are read when the context is created, so the version and profile must be set before
  // SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const bool depth24 = params.depthFormat == DepthFormat::kD24S8 || params.depthFormat == DepthFormat::kD24X8 ||
                       params.depthFormat == DepthFormat::kD32 || params.depthFormat == DepthFormat::kD24X4S4;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, params.autoDepthStencil ? (depth24 ? 24 : 16) : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, StencilBitsOf(params.depthFormat));
  SDL_GLContext context = SDL_GL_CreateContext(handle);
  if (!context) {
    DebugTrace("no OpenGL 3.3 context: %s\n", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(handle, context);
  // Presents do not wait for the display until SyncToDisplay(true) is called.
  SDL_GL_SetSwapInterval(0);
  return std::make_unique<GlRenderDevice>(handle, context, params);
}
