/*
 * Brings up the window and drawing device, runs the frame calls and tears everything down again.
 * Init goes from window to presentation parameters, device, window placement and device resources,
 * in that order; ResetDevice and AttachDevice reuse the release and resource steps. Drawing waits
 * in quad, sprite and font batches, so the frame calls flush these before they hand the device a
 * clear, a mark or the scene's end.
 */
#include "gfx/graphics.h"

#include "gfx/frame_recorder.h"
#include "gfx/gl_render_device.h"
#include "gfx/null_render_device.h"
#include "gfx/texture_list.h"
#include "gui/platform_object.h"
#include "platform/app_settings.h"
#include "platform/debug_trace.h"
#include "platform/measurement_switches.h"
#include "platform/tick_count.h"

namespace {

constexpr uint32_t kNvidiaVendorId = 0x10DE;
constexpr uint64_t kLowTextureMemory = 40'000'000;

}  // namespace

CGraphics& Graphics() {
  static CGraphics graphics;
  return graphics;
}

CGraphics::CGraphics() : checks_(&SystemDisplayChecks()) {
  factory_ = [this](const PresentParams& params, uint32_t, bool) -> std::unique_ptr<RenderDevice> {
    // Init clears wantOpenGl_ when only a plain window could be made, which leads straight to the
    // null device. That device also stands in when OpenGL creation fails, so this factory does not
    // return null.
    if (wantOpenGl_) {
      if (auto device = CreateGlRenderDevice(Platform().window, params)) return device;
      DebugTrace("no OpenGL device: drawing nothing\n");
    }
    return std::make_unique<NullRenderDevice>(params.width, params.height);
  };
}

CGraphics::~CGraphics() = default;

bool CGraphics::FirstRun() const { return !App().Flag(settings_bits::kUserKeyFound); }

ResultCode CGraphics::Init(bool fullscreenMode) {
  CPlatform& platformObject = Platform();
  wantOpenGl_ = true;
  if (!platformObject.CreateMainWindow()) {
    // No OpenGL in this video driver: a plain window, drawn by the null device.
    wantOpenGl_ = false;
    if (!platformObject.CreateMainWindow()) return kResultFail;
  }
  fullscreen = fullscreenMode ? 1 : 0;
  fileTextureMipLevels = 0;
  mipFilterOn = true;
  if (SetupPresentParams() != kResultOk) return kResultFail;
  if (CreateDevice() != kResultOk) return kResultFail;
  PlaceWindow();
  if (InitDeviceResources() != kResultOk) return kResultFail;
  // Needs the device's caps, so it comes after creation. The flag makes the batches draw each quad
  // on its own (EveryQuadAlone).
  if (FirstRun() && device_->Caps().vendorId == kNvidiaVendorId) App().SetFlag(settings_bits::kUseVideofix, true);
  frameTick = platform::GetTickCount();
  StartCursor(true);
  return kResultOk;
}

// A failure changes one setting for the next attempt: adapter 1 becomes 0; adapter 0 at 1600 wide
// becomes 1024 by 768; adapter 0 at 1024 or less drops hardware vertex processing. A changed size
// stays in present, where later resets read it.
ResultCode CGraphics::CreateDevice() {
  hardwareVertex_ = App().Flag(settings_bits::kUseHWVertex);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto device = factory_(present, adapter, hardwareVertex_)) {
      // The type is checked before wrapping, since the recorder would hide a NullRenderDevice from
      // the cast.
      backend_ = dynamic_cast<NullRenderDevice*>(device.get()) ? Backend::kNull : Backend::kOpenGl;
      // A real device draws a frame only when it differs from the one on the screen.
      if (backend_ == Backend::kOpenGl) {
        auto recorder = std::make_unique<FrameRecorder>(std::move(device));
        recorder->ShowEveryFrame(platform::DrawEveryFrame());
        device = std::move(recorder);
      }
      device_ = std::move(device);
      return kResultOk;
    }
    if (adapter != 0) {
      adapter = 0;
    } else if (present.width > kWidestRetriedWidth) {
      present.width = 1024;
      present.height = 768;
    } else {
      hardwareVertex_ = false;
    }
  }
  return kResultFail;
}

ResultCode CGraphics::AttachDevice(std::unique_ptr<RenderDevice> device) {
  // The cursor and the old device's buffers go while that device still exists; assigning device_
  // destroys it.
  StopCursor();
  if (device_) ReleaseResources();
  backend_ = dynamic_cast<NullRenderDevice*>(device.get()) ? Backend::kNull : Backend::kOpenGl;
  device_ = std::move(device);
  const ResultCode result = InitDeviceResources();
  StartCursor(false);
  return result;
}

void CGraphics::PlaceWindow() {
  platform::MainWindow& window = Platform().window;
  if (!window.IsOpen()) return;
  if (fullscreen) {
    window.SetFullscreen(true);
  } else {
    SetWindowMode(false);
  }
}

ResultCode CGraphics::InitDeviceResources() {
  if (!device_) return kResultFail;
  device_->BackBufferSize(backBufferWidth, backBufferHeight);
  if (backBufferWidth == 0 || backBufferHeight == 0) return kResultFail;
  fullViewport = device_->GetViewport();
  viewport = fullViewport;
  if (CreateBatchBuffers() != kResultOk) return kResultFail;
  Textures().SetDeviceSettings(TextureDeviceSettings::FromApp(present.backBufferFormat));

  CPlatform& platformObject = Platform();
  if (platformObject.window.IsOpen()) {
    platformObject.clientRect = platformObject.window.ClientRect();
    platformObject.windowRect = platformObject.window.WindowRect();
    platformObject.ClipCursorToWindow(nullptr, true, false);
  } else {
    platformObject.clientRect = {0, 0, static_cast<int>(backBufferWidth), static_cast<int>(backBufferHeight)};
    platformObject.windowRect = platformObject.clientRect;
  }
  platformObject.clientOrigin = {platformObject.windowRect.left, platformObject.windowRect.top};
  // With no window open and a 1024 by 768 back buffer, the origin is (0, 0) and the far corner
  // (1024, 768).
  platformObject.clientFarCorner = {platformObject.clientOrigin.x + platformObject.clientRect.right,
                                    platformObject.clientOrigin.y + platformObject.clientRect.bottom};

  CApp& app = App();
  // Runs on resets too, but only while FirstRun holds, so the detail settings of later runs are
  // left alone.
  if (FirstRun() && device_->Caps().availableTextureMemory < kLowTextureMemory) {
    for (uint32_t bit : {settings_bits::kVTBitshires, settings_bits::kTbitshires, settings_bits::kUbitshires,
                         settings_bits::kUnitbitshires, settings_bits::kMaptilehires, settings_bits::kMapbasehires})
      app.SetFlag(bit, false);
    app.mapDetailLevel = 10;
  }
  // The cached flag and format must match what the device is told here: FlushBatch skips the
  // shader reset while the flag is clear.
  vertexShaderDirty = false;
  currentFvf = vertex_format::kQuad;
  device_->SetVertexShader(nullptr);
  device_->SetFVF(vertex_format::kQuad);
  return kResultOk;
}

// Also works with no device. The cached textures and filter are forgotten together with the
// device's bindings, so nothing later is skipped as already set.
ResultCode CGraphics::ReleaseResources() {
  for (VertexBatch* batch : {&quadBatch_, &spriteBatch_}) {
    batch->buffer.reset();
    batch->vertices = {};
    batch->count = batch->start = 0;
    batch->dirty = false;
  }
  filterMode_ = -1;
  if (device_) {
    device_->SetTexture(0, nullptr);
    device_->SetTexture(1, nullptr);
    device_->SetPixelShader(nullptr);
  }
  boundTexture0_ = boundTexture1_ = nullptr;
  states_ = {};
  Platform().ReleaseFontBuffers();
  Platform().ClipCursorToWindow(nullptr, false, false);
  return kResultOk;
}

// Without a device this succeeds and does nothing. A failed reset gets a second try at once; if
// that fails too, the resources stay released. Font buffers are rebuilt last because
// ReleaseResources dropped them. Passed params serve this reset and are not stored in present.
ResultCode CGraphics::ResetDevice(const PresentParams* params) {
  if (!device_) return kResultOk;
  ReleaseResources();
  const PresentParams& use = params ? *params : present;
  ResultCode result = device_->Reset(use);
  if (result != kResultOk) result = device_->Reset(use);
  if (result != kResultOk) return result;
  result = InitDeviceResources();
  if (result != kResultOk) return result;
  Platform().CreateFontBuffers();
  return kResultOk;
}

ResultCode CGraphics::FollowWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return kResultFail;
  // Stored before the reset, because ResetDevice reads present when it gets no params.
  present.width = static_cast<uint32_t>(width);
  present.height = static_cast<uint32_t>(height);
  return ResetDevice();
}

// Order matters: resources are released through the device, the cursor lives no longer than the
// device, and the device goes before the window it draws to.
void CGraphics::Shutdown() {
  ReleaseResources();
  Platform().FreeFonts();
  StopCursor();
  device_.reset();
  backend_ = Backend::kNone;
  Platform().DestroyMainWindow();
}

// Every scene's batches start at the front of their buffers: a frame that draws the same as the
// last one then writes the same bytes to the same places, and the device can tell it is the same.
void CGraphics::BeginScene() {
  // Must precede the rewind: vertices between start and count would be lost once both are zero.
  FlushThreeBatches();
  for (VertexBatch* batch : {&quadBatch_, &spriteBatch_}) batch->count = batch->start = 0;
  ++sceneSerial_;
  Platform().RestartFontText();
  if (device_) device_->BeginScene();
}

void CGraphics::FlushThreeBatches() {
  FlushQuadBatch();
  FlushSpriteBatch();
  Platform().FlushFontText();
}

void CGraphics::Clear() {
  // Left waiting, earlier drawing would land on top of the cleared target. Only the colour is
  // cleared, to opaque black; depth is untouched.
  FlushThreeBatches();
  if (device_) device_->Clear(clear_flags::kTarget, 0xFF000000u, 1.0f, 0);
}

void CGraphics::EndScene() {
  FlushThreeBatches();
  if (device_) device_->EndScene();
}

ResultCode CGraphics::Present() {
  if (!device_) return kResultFail;
  const auto* recorder = dynamic_cast<const FrameRecorder*>(device_.get());
  // The counters are compared across the call: 41 frames shown before and 41 after means the
  // picture was held back. Without a recorder the frame counts as shown.
  const uint64_t shownBefore = recorder != nullptr ? recorder->FramesShown() : 0;
  const uint64_t putBackBefore = recorder != nullptr ? recorder->PicturesPutBack() : 0;
  const ResultCode result = device_->Present();
  lastFrameShown_ = recorder == nullptr || recorder->FramesShown() != shownBefore;
  lastFramePictureKept_ = recorder != nullptr && recorder->PicturesPutBack() != putBackBefore;
  return result;
}

void CGraphics::MarkPicture() {
  FlushThreeBatches();
  if (device_) device_->MarkPicture();
}

void CGraphics::DrawBlankFrame() {
  BeginScene();
  Clear();
  EndScene();
  Present();
}

ResultCode CGraphics::UpdateSurface(const DeviceTexture& source, const platform::Rect* sourceRect,
                                    DeviceTexture* destination, int destX, int destY) {
  if (!device_) return kResultFail;
  return device_->UpdateSurface(source, sourceRect, destination, destX, destY);
}
