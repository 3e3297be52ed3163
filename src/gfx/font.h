#pragma once
// A bitmap font as the platform's font table holds it: its glyph batch and its vertex buffer.
class CFont {
 public:
  virtual ~CFont() = default;
  virtual void FlushText() {}
  virtual void ReleaseBuffer() {}
  virtual void CreateBuffer() {}
  virtual void Release() {}
};
