#pragma once
// The graphics device owner: it creates the drawing device for the main window (OpenGL, or the null
// device where there is none), holds the presentation parameters and viewports, offers the frame
// calls, the clip rectangles, a timed fade, the lost-device reset and the shutdown, and owns the quad
// and sprite batches through which all flat drawing goes. One global object, used on the window
// thread.
#include <cstdint>
#include <functional>
#include <memory>

#include "gfx/batch_states.h"
#include "gfx/batch_texture.h"
#include "gfx/hardware_cursor.h"
#include "gfx/interface_sheets.h"
#include "gfx/matrix_stack.h"
#include "gfx/present_params.h"
#include "gfx/render_device.h"
#include "gfx/vertex_batch.h"
#include "platform/main_window.h"
#include "platform/result_codes.h"

class KeptVertices;
class RetainedSprites;
class Texture;
struct MeshTransform;
class CMesh;

// Where and how the main window sits in windowed play.
struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool popup = false;  // borderless at the screen's size
};
// Windowed placement: the screen size borderless at (0, 0) when asked or when the configured size is
// the screen's; otherwise the configured size with a frame.
WindowPlacement ChooseWindowPlacement(bool useScreenSize, int width, int height, int screenWidth, int screenHeight);

class CGraphics {
 public:
  enum class Backend { kNone, kOpenGl, kNull };
  // Makes a device for the main window; null when creation fails.
  using DeviceFactory =
      std::function<std::unique_ptr<RenderDevice>(const PresentParams& params, uint32_t adapter, bool hardwareVertex)>;

  static constexpr uint32_t kQuadStride = 36;
  static constexpr uint32_t kSpriteStride = 32;
  static constexpr uint32_t kWidestRetriedWidth = 1024;

  CGraphics();
  ~CGraphics();

  // Creation and teardown.
  ResultCode Init(bool fullscreenMode);
  ResultCode SetupPresentParams();
  void SetWindowMode(bool useScreenSize);
  ResultCode InitDeviceResources();
  ResultCode ReleaseResources();
  ResultCode ResetDevice(const PresentParams* params = nullptr);
  // The window's client area took the size width x height: the presentation takes it and the device
  // is renewed for it (the back buffer, the viewports, the platform's client rectangle).
  ResultCode FollowWindowSize(int width, int height);
  void Shutdown();
  // Creates the device through the factory, retrying once with adapter 0, then 1024 by 768, then
  // software vertex processing; kResultFail after two failures.
  ResultCode CreateDevice();
  // Takes a device made elsewhere (tests, benchmarks, tools) and sets up its resources.
  ResultCode AttachDevice(std::unique_ptr<RenderDevice> device);

  void SetDeviceFactory(DeviceFactory factory) { factory_ = std::move(factory); }
  void SetDisplayChecks(DisplayChecks* checks) { checks_ = checks ? checks : &SystemDisplayChecks(); }
  RenderDevice* Device() const { return device_.get(); }

  // Frames.
  void BeginScene();
  void Clear();
  void EndScene();
  ResultCode Present();
  // Whether the last Present showed a new picture: a device that keeps frames (frame_recorder.h)
  // does not present one that draws what the screen already shows.
  bool LastFrameShown() const { return lastFrameShown_; }
  // Whether the last Present put a kept picture back in place of its commands (MarkPicture).
  bool LastFramePictureKept() const { return lastFramePictureKept_; }
  // Marks the frame's picture so far as one the next frames are likely to draw again (the map's
  // terrain, grid and borders): what is queued is drawn first, and a device that keeps frames may
  // keep the picture and put it back instead of drawing it again (RenderDevice::MarkPicture).
  void MarkPicture();
  void DrawBlankFrame();
  ResultCode UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect, DeviceTexture* destination,
                           int destX, int destY);

  // Clip rectangles and viewports; a null save place is savedViewport.
  ResultCode SetClipRect(const platform::Rect& rect);
  ResultCode PushClipRect(const platform::Rect& rect, Viewport* save = nullptr);
  ResultCode IntersectClipRect(int left, int top, int right, int bottom, Viewport* save = nullptr);
  void RestoreViewport(const Viewport* save = nullptr);
  void FlushAll();

  // Mode 1 fades picture A in from black, 0 darkens it to black, 2 cross-fades B into A.
  ResultCode FadeTransition(int mode, Texture* a, Texture* b, const platform::Rect* sourceRect, int durationMs,
                            bool pump);
  ResultCode FadeTransition(int mode, const BatchTexture& a, const BatchTexture& b, const platform::Rect* sourceRect,
                            int durationMs, bool pump);

  // Batches.
  ResultCode CreateBatchBuffers();
  int AddQuad(Texture* texture0, const QuadCorners& corners, float z, bool flipU, bool flipV, uint32_t colour,
              const platform::Rect* source0, int filterMode, const platform::Rect* source1, Texture* texture1);
  int AddQuad(const BatchTexture& texture0, const QuadCorners& corners, float z, bool flipU, bool flipV,
              uint32_t colour, const platform::Rect* source0, int filterMode, const platform::Rect* source1,
              const BatchTexture& texture1);
  int AddSprite(Texture* texture0, const QuadCorners& corners, float z, bool flipU, bool flipV, uint32_t colour,
                const platform::Rect* source0, int filterMode, const platform::Rect* source1, Texture* texture1);
  int AddSprite(const BatchTexture& texture0, const QuadCorners& corners, float z, bool flipU, bool flipV,
                uint32_t colour, const platform::Rect* source0, int filterMode, const platform::Rect* source1,
                const BatchTexture& texture1);
  // Draws a run of sprites kept on the device (retained_sprites.h) after what is queued, in one call.
  void DrawRetainedSprites(RetainedSprites& sprites, int filterMode);
  // Brings kept vertices (kept_vertices.h) to the device; false when they cannot be sent.
  bool SendKeptVertices(KeptVertices& kept);
  // Draws `vertices` of kept sprite vertices from `firstVertex` as triangles, after what is queued,
  // with the texture (null: their colour alone) and the mask's alpha, under the states set (End2D
  // for the map's meshes).
  void DrawKeptTriangles(const KeptVertices& kept, size_t firstVertex, size_t vertices, DeviceTexture* texture,
                         DeviceTexture* mask);
  // Counts the scenes begun: what is drawn several times a scene tells its draws apart by it.
  uint32_t SceneSerial() const { return sceneSerial_; }
  void FlushQuadBatch() { FlushBatch(quadBatch_); }
  void FlushSpriteBatch() { FlushBatch(spriteBatch_); }
  void SetBatchTexture(DeviceTexture* texture0, DeviceTexture* texture1, bool applyStageBlock);
  void DrawRectQuad(const platform::Rect& rect, uint32_t colour);
  // flip: 0x2 mirrors horizontally, 0x4 vertically (only with a source rectangle).
  void DrawTexture(const platform::Rect* destination, Texture* texture, const platform::Rect* source, uint32_t flip,
                   uint32_t colour);
  void DrawTexture(const platform::Rect* destination, const BatchTexture& texture, const platform::Rect* source,
                   uint32_t flip, uint32_t colour);
  // style 0x1: lighter top and left, darker bottom and right; 0x2 (without 0x1) the other way round.
  ResultCode DrawFrameRect(const platform::Rect& rect, bool noFill, uint32_t fillColour, int frameWidth,
                           uint32_t frameColour, uint32_t style);
  // The map's camera: clears the depth buffer (and the target with the colour unless keepTarget),
  // then makes MatrixMapCamera(x, y, z, pitch) (device_matrix.h) the world transform and the matrix stack's top; the
  // view transform stays the identity (docs/mapview.md).
  ResultCode ClearAndSetCamera(float x, float y, float z, float pitch, bool keepTarget, uint32_t colour);
  void Begin2D();
  void End2D();
  const BatchStates& States() const { return states_; }
  MatrixStack& Matrices() { return matrixStack_; }

  // Textures: the program's texture list (a leading "-" registers without loading).
  Texture* FindTexture(const char* name);

  // Scratch surfaces in memory: the cursor sheet, copy sources. A size or format of 0 is the back
  // buffer's; null when a size is 0 or the surface cannot be made.
  DeviceTexturePtr CreateScratchSurface(uint32_t width, uint32_t height, TextureFormat format);
  // With an empty surface: one of the given size, or of the PNG file's size (read from its header);
  // then the file's image is loaded into the whole surface.
  ResultCode LoadImageSurface(DeviceTexturePtr& surface, const char* fileName, uint32_t width, uint32_t height,
                              uint32_t colourKey, TextureFormat format, uint32_t filter);
  // Copies a rectangle of a surface into level 0 of a texture's device texture.
  ResultCode CopySurfaceToTexture(Texture* texture, const platform::Rect* destinationRect, const DeviceTexture& source,
                                  const platform::Rect* sourceRect, uint32_t colourKey, uint32_t filter);

  // The device cursor: cells of the cursor sheet shown by the device, moved by the cursor thread where
  // the device needs it. Without a device these record the cell only.
  ResultCode LoadCursorImage();
  ResultCode SetCursorImage(uint32_t index);
  void ShowHardwareCursor(uint32_t index);
  void HideHardwareCursor();
  HardwareCursor* Cursor() const { return cursor_.get(); }

  // The next quad or sprite sets its filter again (the fonts draw with whatever filter is set).
  void ForgetBatchFilterMode() { filterMode_ = -1; }
  bool WantsOpenGlWindow() const { return wantOpenGl_; }
  Backend backend() const { return backend_; }
  bool IsReady() const { return device_ != nullptr; }

  int fullscreen = 1;
  uint32_t fileTextureMipLevels = 0;
  bool mipFilterOn = true;
  uint32_t adapter = 0;
  int stencilBits = 0;
  uint32_t frameTick = 0;
  bool vertexShaderDirty = false;
  uint32_t currentFvf = 0;
  PresentParams present;
  TextureFormat displayFormat = TextureFormat::kUnknown;
  uint32_t backBufferWidth = 0;
  uint32_t backBufferHeight = 0;
  Viewport fullViewport;
  Viewport savedViewport;
  Viewport viewport;
  glm::mat4 cameraMatrix{1.0f};
  uint32_t cursorIndex = 0;         // the cell last selected, kept while no device exists
  InterfaceSheets interfaceSheets;  // filled by the interface graphics loader

 private:
  bool FirstRun() const;
  void FlushBatch(VertexBatch& batch);
  void FlushThreeBatches();
  // The changed-filter step of both add operations: flushes the batches and sets the sampler filters.
  void ApplyFilterMode(int filterMode);
  void SetSpriteTextures(DeviceTexture* texture0, DeviceTexture* texture1);
  // Makes room for six vertices: flushes and starts over when full or when every quad draws alone.
  void MakeRoom(VertexBatch& batch);
  void ApplyViewport(const Viewport& vp);
  void DrawFadeFrame(int mode, const BatchTexture& a, const BatchTexture& b, const platform::Rect* sourceRect,
                     float alpha);
  void PlaceWindow();
  // Makes the device cursor; with startThread, also its thread where the device needs one.
  void StartCursor(bool startThread);
  void StopCursor();

  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<HardwareCursor> cursor_;  // lives while device_ does
  DeviceFactory factory_;
  DisplayChecks* checks_;
  Backend backend_ = Backend::kNone;
  bool wantOpenGl_ = true;
  bool hardwareVertex_ = false;
  VertexBatch quadBatch_{kQuadStride, vertex_format::kQuad};
  VertexBatch spriteBatch_{kSpriteStride, vertex_format::kSprite};
  uint32_t sceneSerial_ = 0;
  int filterMode_ = -1;
  bool lastFrameShown_ = true;
  bool lastFramePictureKept_ = false;
  DeviceTexture* boundTexture0_ = nullptr;
  DeviceTexture* boundTexture1_ = nullptr;
  BatchStates states_;
  MatrixStack matrixStack_;
};

// The one graphics device of the program.
CGraphics& Graphics();
