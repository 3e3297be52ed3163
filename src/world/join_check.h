#pragma once
// The join check on the receiving machine: a peer's file checksum block compared with this
// machine's files, each mismatch announced in the chat.
#include <cstdint>
#include <span>

class CWorld;

// Stand-in until the file checksums exist: there is nothing to compare with, so nothing is announced.
void CompareFileChecksums(CWorld& world, std::span<const uint8_t, 48> block);
