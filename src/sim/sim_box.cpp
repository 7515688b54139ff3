/*
 * Simulates one box of either family. Each request report is checked for its header, length,
 * checksum and trailer before anything else happens. When PC control is on, the request is applied
 * as a command of the box's family to the status bytes, the two save slots or the name. Unless the
 * box is silent, it then answers with a status reply built from those bytes. ReplyModelOf gives
 * each family's reply code and byte positions, which both the constructor and the reply builder
 * use.
 */
#include "sim/sim_box.h"

#include <algorithm>
#include <stdexcept>

#include "link/kv4410_protocol.h"
#include "link/kv5820_protocol.h"
#include "link/report_frame.h"

namespace varnel::sim {

namespace {

// How the two families differ in their replies.
struct ReplyModel {
    std::uint8_t code;
    std::size_t inputPosition;
    const std::array<std::size_t, kSettingsSetSize>& settingsPositions;
};

ReplyModel ReplyModelOf(Family family)
{
    switch (family) {
    case Family::Kv4410: return {kv4410::kReplyCode, kv4410::status_byte::kInputFormat, kv4410::kSettingsSetPositions};
    case Family::Kv5820: return {kv5820::kReplyCode, kv5820::status_byte::kInputFormat, kv5820::kSettingsSetPositions};
    case Family::None: break;
    }
    // Family::None, or any value the switch does not list, throws; a box of no family therefore
    // cannot be constructed.
    throw std::invalid_argument("a simulated box of no family");
}

// Both families' replies open with the two firmware bytes.
static_assert(kv4410::status_byte::kVersionHigh == kv5820::status_byte::kVersionHigh &&
              kv4410::status_byte::kVersionLow == kv5820::status_byte::kVersionLow);

// At most `count` bytes from `offset`, never reaching into the checksum.
std::span<const std::uint8_t> BodyBytes(std::span<const std::uint8_t> report, std::size_t offset, std::size_t count)
{
    // `offset` must not be past the checksum offset, or the subtraction wraps around.
    return report.subspan(offset, std::min(count, kFrameChecksumOffset - offset));
}

}  // namespace

SimBoxConfig DefaultBoxConfig(Family family)
{
    const SimulatedBoxDefaults& defaults = InfoOf(family).simulated;
    SimBoxConfig config;
    config.family = family;
    config.vendorId = defaults.vendorId;
    config.productId = defaults.productId;
    // The interface version number is the family's enum value.
    config.versionNumber = static_cast<std::uint16_t>(family);
    config.versionHigh = defaults.versionHigh;
    config.versionLow = defaults.versionLow;
    config.inputFormat = defaults.inputFormat;
    return config;
}

SimBox::SimBox(SimBoxConfig config) : config_(std::move(config))
{
    // The version bytes can use kv4410's positions for both families, as the static_assert above
    // guarantees.
    status_[kv4410::status_byte::kVersionHigh] = config_.versionHigh;
    status_[kv4410::status_byte::kVersionLow] = config_.versionLow;
    status_[ReplyModelOf(config_.family).inputPosition] = config_.inputFormat;
    // A preset settings set is written into the family's settings positions after the input format
    // byte.
    if (config_.settings) {
        TakeSettingsSet(*config_.settings, ReplyModelOf(config_.family).settingsPositions);
    }
    name_ = config_.name.substr(0, kSimNameLimit);
}

bool SimBox::IsWellFormed(std::span<const std::uint8_t> report)
{
    if (report.size() != kFrameLength || !std::equal(kRequestHeader.begin(), kRequestHeader.end(), report.begin())) {
        return false;
    }
    const std::uint16_t sum = FrameChecksum(report.first<kFrameLength>());
    // The checksum is stored low byte first, then high byte, and is followed by the trailer byte.
    return report[kFrameChecksumOffset] == (sum & 0xFF) && report[kFrameChecksumOffset + 1] == (sum >> 8) &&
           report[kFrameTrailerOffset] == kFrameTrailer;
}

std::optional<std::vector<std::uint8_t>> SimBox::Receive(std::span<const std::uint8_t> report)
{
    if (!IsWellFormed(report)) {
        return std::nullopt;
    }
    // A malformed report changes nothing and gets no reply. With PC control off, the box still
    // replies but applies nothing. A silent box applies the command but never replies.
    if (config_.pcControl) {
        switch (config_.family) {
        case Family::Kv4410: ApplyKv4410(report); break;
        case Family::Kv5820: ApplyKv5820(report); break;
        case Family::None: break;
        }
    }
    if (config_.silent) {
        return std::nullopt;
    }
    return MakeStatusReply();
}

void SimBox::ApplyKv4410(std::span<const std::uint8_t> report)
{
    using namespace kv4410;
    const std::uint8_t command = report[kCodeOffset];
    const std::uint8_t value = report[kValueOffset];
    // A code that maps to a status byte is handled here, before the overlay-flag range, save, name
    // and settings-set codes are tried.
    if (const std::optional<std::size_t> position = StatusPositionOf(command)) {
        status_[*position] = value;
    } else if (command >= code::kOverlayFlagFirst && command < code::kOverlayFlagFirst + code::kOverlayFlagCount) {
        overlayFlags_[command - code::kOverlayFlagFirst] = value;
    } else if (command == code::kSaveToSlot) {
        SaveToSlot(value);
    } else if (command == code::kName) {
        // The name length comes from the count byte, clipped by BodyBytes so it stops before the
        // checksum.
        SetName(BodyBytes(report, kDataOffset, report[kCountOffset]));
    } else if (command == code::kSettingsSet && report[kCountOffset] == kSettingsSetSize) {
        TakeSettingsSet(report.subspan(kDataOffset, kSettingsSetSize), kSettingsSetPositions);
    }
}

void SimBox::ApplyKv5820(std::span<const std::uint8_t> report)
{
    using namespace kv5820;
    const std::uint8_t command = report[kCodeOffset];
    if (command == kBlockCode) {
        // The length byte must be at least kBlockLengthExtra, so the subtraction below cannot wrap
        // around; blocks that fail any of these checks are ignored.
        if (report[kBlockTagOffset] != kBlockTag || report[kBlockLengthOffset] < kBlockLengthExtra ||
            report[kBlockFlagOffset] != kBlockFlag) {
            return;
        }
        const std::size_t length = report[kBlockLengthOffset] - std::size_t{kBlockLengthExtra};
        const std::uint8_t kind = report[kBlockKindOffset];
        if (kind == kNameBlock) {
            SetName(BodyBytes(report, kBlockDataOffset, length));
        } else if (kind == kSettingsBlock && length == kSettingsSetSize) {
            TakeSettingsSet(report.subspan(kBlockDataOffset, kSettingsSetSize), kSettingsSetPositions);
        }
        return;
    }
    // Other commands must carry both tag bytes and repeat the command code; if not, they are
    // ignored.
    if (report[kTagOffset] != kTag1 || report[kTagOffset + 1] != kTag2 || report[kCodeAgainOffset] != command) {
        return;
    }
    const std::uint8_t value = report[kValueOffset];
    if (const std::optional<std::size_t> position = StatusPositionOf(command)) {
        status_[*position] = value;
    } else if (command == code::kSaveToSlot) {
        SaveToSlot(value);
    }
}

void SimBox::TakeSettingsSet(std::span<const std::uint8_t> settings,
                             const std::array<std::size_t, kSettingsSetSize>& positions)
{
    for (std::size_t i = 0; i < kSettingsSetSize; ++i) {
        status_[positions[i]] = settings[i];
    }
}

void SimBox::SetName(std::span<const std::uint8_t> bytes)
{
    // The name ends at the first zero byte and is then clipped to kSimNameLimit.
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    name_.assign(bytes.begin(), end);
    name_.resize(std::min(name_.size(), kSimNameLimit));
}

void SimBox::SaveToSlot(std::uint8_t slot)
{
    // Only slots 1 and 2 exist; each saves a copy of the whole status block, and any other slot
    // number is ignored.
    if (slot == 1 || slot == 2) {
        slots_[slot - 1] = status_;
    }
}

std::vector<std::uint8_t> SimBox::MakeStatusReply() const
{
    using R = StatusReply;
    // The area starts zeroed. Byte 0 is dropped on return, so the reply is one byte shorter than
    // the area.
    ReplyArea report{};  // report id at byte 0, left out below
    std::copy(kRequestHeader.begin(), kRequestHeader.end(), report.begin());
    report[R::kCodeOffset] = ReplyModelOf(config_.family).code;
    std::copy(status_.begin(), status_.end(), report.begin() + R::kStatusOffset);
    report[R::kNameMarkOffset] = R::kNameMark;
    std::copy(name_.begin(), name_.end(), report.begin() + R::kNameOffset);
    // The closing mark goes right after the name. The name never exceeds kSimNameLimit, because
    // both the constructor and SetName clip it.
    report[R::kNameOffset + name_.size()] = R::kNameMark;
    return {report.begin() + 1, report.end()};
}

}  // namespace varnel::sim
