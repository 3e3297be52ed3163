#pragma once
// The loaders of the interface's pictures. Both return the texture list's last error (0 when every
// picture loaded); a missing picture leaves its texture without a device texture, flagged failed,
// and is never tried again by the background loader. When the GUI manager's reload hook is set and
// answers non-zero, neither loads anything and both return 0.
#include "platform/result_codes.h"

class CGraphics;
class CGuiManager;
class TextureList;

// The sheets of the game screens, at the start of a game session: hex mask, line, a blank 128 by 128
// scratch texture in the back buffer's format, the terrain sheet (registered only: it loads when
// first renewed), the unit-group sheets 0 to 4, the unit and extra sheets, then the cabinet and the
// registered avatar when their slots are empty. A slot filled by an earlier call gets a new texture
// and its old one is deleted. Sets the bitmaps-loaded flag.
ResultCode LoadUiBitmaps(CGuiManager& gui, TextureList& textures);

// The whole interface's pictures, when the interface graphics are (re)loaded: first the cursor sheet
// (loaded when absent) with the current cursor cell applied, then the 28 interface sheets and the
// 10 flag sheets of the graphics object, the cabinet, avatar, background and menu background. An
// empty slot gets a texture loaded at once; a filled one is renewed (`Texture::Invalidate`), so a
// second call creates no texture.
ResultCode LoadUiGraphics(CGuiManager& gui, CGraphics& graphics, TextureList& textures);
