#pragma once
// The interface's picture sheets held by the graphics object: 28 sprite sheets of the interface set
// and 10 flag sheets. Sheet k is "GRAPHICS\\" + set name + the k-th character of "0-9A-R" + ".PNG";
// sheets 3 and 5 carry text and come from the language's folder
// ("Localize\\<language>\\GRAPHICS\\..."); flag sheet n is "GRAPHICS\\FLAGBITS<n>.PNG".
#include <array>
#include <string>
#include <string_view>

class Texture;

struct InterfaceSheets {
  static constexpr int kSheetCount = 28;
  static constexpr int kFlagSheetCount = 10;
  static constexpr int kCount = kSheetCount + kFlagSheetCount;

  // The file of entry `index` (0 to 37) for the interface set and the language folder.
  static std::string FileName(int index, std::string_view setName, std::string_view language);

  // Deletes every sheet's texture and empties the table.
  void Release();

  std::array<Texture*, kCount> textures{};
};
