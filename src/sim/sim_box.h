#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/family.h"
#include "link/protocol.h"

namespace varnel::sim {

struct SimBoxConfig {
    Family family = Family::Kv4410;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;  // the family, as a real box reports it
    std::uint8_t versionHigh = 0;
    std::uint8_t versionLow = 0;
    std::uint8_t inputFormat = 0;
    std::string name;                                 // Latin-1 bytes
    bool pcControl = true;                            // off: answers every report but takes no write
    bool silent = false;                              // answers nothing
    bool denied = false;                              // cannot be opened, as a box without the udev rule
    std::chrono::milliseconds delay{0};               // answers this much later
    std::optional<int> unplugAfter;                   // gone after this many reports
    std::optional<std::chrono::milliseconds> arrive;  // plugged in this long after the boxes were made
    std::optional<std::chrono::milliseconds> leave;   // pulled out this long after the boxes were made
    // The settings it starts with, as a settings set carries them; none: all 0.
    std::optional<std::array<std::uint8_t, kSettingsSetSize>> settings;
};

// A box as it leaves the factory (the family's simulated defaults): its
// firmware, a signal on its input, no name.
SimBoxConfig DefaultBoxConfig(Family family);

// Longest name a box keeps: its status reply must still hold both '#' marks.
inline constexpr std::size_t kSimNameLimit = 224;

// Bytes of one input report as a box sends it: the report id is not part of
// it (the reports are unnumbered), so byte 0 here is 0xA5.
inline constexpr std::size_t kSimReplyLength = 255;

// One converter box: takes output reports, keeps its settings, answers with
// status replies of its family.
class SimBox {
public:
    explicit SimBox(SimBoxConfig config);

    const SimBoxConfig& Config() const { return config_; }

    // True when `report` is a well-formed request: 577 bytes, the constant
    // header, the checksum and the trailer.
    static bool IsWellFormed(std::span<const std::uint8_t> report);

    // Takes one output report and returns the reply, if the box answers.
    // A malformed report gets no answer.
    std::optional<std::vector<std::uint8_t>> Receive(std::span<const std::uint8_t> report);

    using StatusArray = std::array<std::uint8_t, StatusReply::kStatusCount>;

    // The eleven status bytes in the order of the family's status reply.
    const StatusArray& StatusBytes() const { return status_; }
    const std::string& Name() const { return name_; }
    // The six overlay flags of a KV4410 box; the box never reports them.
    const std::array<std::uint8_t, 6>& OverlayFlags() const { return overlayFlags_; }
    // What "save to custom slot" 1 and 2 stored: the status bytes of the moment.
    const std::array<std::optional<StatusArray>, 2>& Slots() const { return slots_; }

private:
    void ApplyKv4410(std::span<const std::uint8_t> report);
    void ApplyKv5820(std::span<const std::uint8_t> report);
    void TakeSettingsSet(std::span<const std::uint8_t> settings,
                         const std::array<std::size_t, kSettingsSetSize>& positions);
    void SetName(std::span<const std::uint8_t> bytes);
    void SaveToSlot(std::uint8_t slot);
    std::vector<std::uint8_t> MakeStatusReply() const;

    SimBoxConfig config_;
    StatusArray status_{};
    std::array<std::uint8_t, 6> overlayFlags_{};
    std::array<std::optional<StatusArray>, 2> slots_{};
    std::string name_;
};

}  // namespace varnel::sim
