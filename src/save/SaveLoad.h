#pragma once
#include "core/GameSave.h"
#include "core/SaverBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes and reads savefile.gd in the data directory. One shared instance, SaveLoad::sl().
//
// File: 4-byte magic "PLSV", u32 format version, u32 payload length, u32 CRC-32 of the
// payload (all little endian), then the payload: cereal portable binary of GameSave.
class SaveLoad : public ComponentOf<SaveLoad, SaverBase> {
public:
    static SaveLoad* sl();

    // Writes the career of Game::game() through a temporary file; a failed write keeps the
    // previous save and is logged. Never throws.
    void SaveGame() override;
    // Reads the save and hands it to Game::loadGame. False when there is none or it is
    // damaged (a damaged file is moved aside to savefile.gd.damaged). Never throws.
    bool LoadGame() override;

    // --- the file format, usable without a file
    static constexpr uint32_t kFormatVersion = 1;
    // Larger payloads are refused before anything is decoded.
    static constexpr uint32_t kMaxPayload = 4u << 20;
    static std::string encode(const GameSave& save);
    // A fresh, checked graph, or nothing (with the reason in `why`). Never throws.
    static std::optional<GameSave> decode(std::string_view bytes, std::string* why = nullptr);
    // Puts the header in front of a payload (tests and the fuzzer build files with it).
    static std::string wrapPayload(std::string_view payload);
    static uint32_t crc32(std::string_view data);
    // Consistency of a loaded graph; empty when whole, else the reason.
    static std::string validate(const GameSave& save);

    static std::string savePath();
    // Benchmarks measure the write without the flush to disk; the game always flushes.
    static void setSyncToDisk(bool on);
};
