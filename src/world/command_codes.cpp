/*
 * Sorts command codes into groups with one switch and no state. Number ranges do not decide the
 * group, so each code is listed by itself.
 */
#include "world/command_codes.h"

CommandGroup GroupOfCommand(uint32_t code) {
  switch (code) {
    case 19: case 20: case 21: case 25:
    case 51: case 54: case 55: case 57: case 59: case 61: case 62: case 64: case 65: case 66: case 67: case 68:
    case 69: case 104: case 128: case 132: case 133: case 134: case 135: case 136: case 139: case 142:
    case 144: case 145: case 146: case 147: case 148: case 149: case 150: case 151: case 152: case 153:
    case 154: case 155: case 156: case 157: case 158: case 159: case 160: case 161: case 162: case 164:
    case 165: case 184: case 188: case 190: case 191: case 192: case 193:
    case 256: case 257: case 258: case 259: case 260: case 261:
      return CommandGroup::kRegionState;
    // Some of these sit between codes of other groups: 189 lies among the state setters 188 and
    // 190, and 298 among the hex codes 297 and 299.
    case 30: case 31: case 80: case 176: case 177: case 180: case 181: case 182: case 183: case 185:
    case 186: case 187: case 189: case 272: case 273: case 274: case 275: case 276: case 277: case 298:
    case 384: case 385: case 386: case 0x404:
      return CommandGroup::kRegionApplier;
    // The codes from 0x401 to 0x404 are split by what they act on: 0x402 here, 0x401 and 0x403
    // with the units, 0x404 with the region appliers.
    case 288: case 289: case 291: case 292: case 293: case 294: case 295: case 296: case 297: case 299:
    case 300: case 302: case 304: case 0x402:
      return CommandGroup::kHex;
    case 336: case 337: case 338: case 339: case 341: case 342: case 343: case 344: case 345: case 346:
    case 347: case 348: case 349: case 350: case 351: case 352: case 353: case 354: case 356: case 357:
    case 358: case 0x401: case 0x403:
      return CommandGroup::kUnit;
    case 0x8001: case 0x8002: case 0x8003: case 0x8004:
      return CommandGroup::kSystem;
    // 143 has a name in the header but ends here, as would a new code not added above.
    default:
      return CommandGroup::kNone;
  }
}
