#include "sim/sim_box.h"

#include <algorithm>

#include "link/device_commands.h"
#include "link/device_records.h"
#include "link/report_frame.h"
#include "link/status_reply.h"

namespace varnel::sim {

namespace {

constexpr std::array<std::uint8_t, 8> kRequestHeader{0x00, kFrameMagic1, kFrameMagic2, 0x14, 0x02, 0x81, 0x01, 0x03};

// Positions within the eleven status bytes.
constexpr std::size_t kVersionHigh = 0;
constexpr std::size_t kVersionLow = 1;
constexpr std::size_t kKv4410Input = 2;
constexpr std::size_t kKv4410Output = 3;  // then the seven settings up to the horizontal margin
constexpr std::size_t kKv5820Output = 2;
constexpr std::size_t kKv5820Input = 3;
constexpr std::size_t kKv5820Source = 4;  // then the six settings up to freeze

// KV5820 requests: code, 0xC9, 0xF0, code, value; blocks: 0x8A, 0xF9, n + 4, 0x09, kind.
constexpr std::uint8_t kKv5820Block = 0x8A;
constexpr std::uint8_t kKv5820NameBlock = 0x8A;
constexpr std::uint8_t kKv5820SettingsBlock = 0x8B;

std::optional<std::size_t> Kv4410StatusPosition(std::uint8_t code)
{
    using namespace kv4410_code;
    switch (code) {
    case kOutputFormat: return kKv4410Output;
    case kAudioDeEmbedding: return kKv4410Output + 1;
    case kAudioEmbedding: return kKv4410Output + 2;
    case kHdmiColorSpace: return kKv4410Output + 3;
    case kAvOutputType: return kKv4410Output + 4;
    case kOverlays: return kKv4410Output + 5;
    case kVerticalMargin: return kKv4410Output + 6;
    case kHorizontalMargin: return kKv4410Output + 7;
    default: return std::nullopt;
    }
}

std::optional<std::size_t> Kv5820StatusPosition(std::uint8_t code)
{
    using namespace kv5820_code;
    switch (code) {
    case kOutputFormat: return kKv5820Output;
    case kOutputSource: return kKv5820Source;
    case kAudioSource: return kKv5820Source + 1;
    case kOverlays: return kKv5820Source + 2;
    case kVerticalMargin: return kKv5820Source + 3;
    case kHorizontalMargin: return kKv5820Source + 4;
    case kImageFlip: return kKv5820Source + 5;
    case kFreeze: return kKv5820Source + 6;
    default: return std::nullopt;
    }
}

}  // namespace

SimBoxConfig DefaultBoxConfig(int family)
{
    SimBoxConfig config;
    config.family = family;
    config.vendorId = kKnownDeviceIds[1].vendorId;
    if (family == kFamilyKv4410) {
        config.productId = kKnownDeviceIds[1].productId;
        config.versionNumber = kFamilyKv4410;
        config.versionHigh = 12;
        config.versionLow = 44;
        config.inputFormat = 23;  // 1080i60
    } else {
        config.productId = kKnownDeviceIds[2].productId;
        config.versionNumber = kFamilyKv5820;
        config.versionHigh = 10;
        config.versionLow = 17;
        config.inputFormat = 57;  // 1080i60 on HDMI
    }
    return config;
}

SimBox::SimBox(SimBoxConfig config) : config_(std::move(config))
{
    status_[kVersionHigh] = config_.versionHigh;
    status_[kVersionLow] = config_.versionLow;
    status_[config_.family == kFamilyKv4410 ? kKv4410Input : kKv5820Input] = config_.inputFormat;
    name_ = config_.name.substr(0, kSimNameLimit);
}

bool SimBox::IsWellFormed(std::span<const std::uint8_t> report)
{
    if (report.size() != kFrameLength || !std::equal(kRequestHeader.begin(), kRequestHeader.end(), report.begin())) {
        return false;
    }
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < kFrameChecksumOffset; ++i) {
        sum = static_cast<std::uint16_t>(sum + report[i]);
    }
    return report[kFrameChecksumOffset] == (sum & 0xFF) && report[kFrameChecksumOffset + 1] == (sum >> 8) &&
           report[kFrameTrailerOffset] == kFrameTrailer;
}

std::optional<std::vector<std::uint8_t>> SimBox::Receive(std::span<const std::uint8_t> report)
{
    if (!IsWellFormed(report)) {
        return std::nullopt;
    }
    if (config_.pcControl) {
        if (config_.family == kFamilyKv4410) {
            ApplyKv4410(report);
        } else {
            ApplyKv5820(report);
        }
    }
    if (config_.silent) {
        return std::nullopt;
    }
    return StatusReply();
}

void SimBox::ApplyKv4410(std::span<const std::uint8_t> report)
{
    const std::uint8_t code = report[kFrameBodyOffset];
    const std::uint8_t value = report[kFrameBodyOffset + 1];
    if (const std::optional<std::size_t> position = Kv4410StatusPosition(code)) {
        status_[*position] = value;
    } else if (code >= kv4410_code::kOverlayFlagFirst && code < kv4410_code::kOverlayFlagFirst + 6) {
        overlayFlags_[code - kv4410_code::kOverlayFlagFirst] = value;
    } else if (code == kv4410_code::kSaveToSlot) {
        SaveToSlot(value);
    } else if (code == kv4410_code::kName) {
        SetName(report.subspan(kFrameBodyOffset + 2, std::min<std::size_t>(value, kFrameChecksumOffset - 19)));
    } else if (code == kv4410_code::kSettingsSet && value == kSettingsSetSize) {
        std::copy_n(report.begin() + kFrameBodyOffset + 2, kSettingsSetSize, status_.begin() + kKv4410Output);
    }
}

void SimBox::ApplyKv5820(std::span<const std::uint8_t> report)
{
    const std::uint8_t code = report[kFrameBodyOffset];
    if (code == kKv5820Block) {
        if (report[18] != 0xF9 || report[19] < 4 || report[20] != 0x09) {
            return;
        }
        const std::size_t length = report[19] - 4u;
        const std::uint8_t kind = report[21];
        if (kind == kKv5820NameBlock) {
            SetName(report.subspan(22, std::min<std::size_t>(length, kFrameChecksumOffset - 22)));
        } else if (kind == kKv5820SettingsBlock && length == kSettingsSetSize) {
            status_[kKv5820Output] = report[22];
            std::copy_n(report.begin() + 23, kSettingsSetSize - 1, status_.begin() + kKv5820Source);
        }
        return;
    }
    if (report[18] != 0xC9 || report[19] != 0xF0 || report[20] != code) {
        return;
    }
    const std::uint8_t value = report[21];
    if (const std::optional<std::size_t> position = Kv5820StatusPosition(code)) {
        status_[*position] = value;
    } else if (code == kv5820_code::kSaveToSlot) {
        SaveToSlot(value);
    }
}

void SimBox::SetName(std::span<const std::uint8_t> bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), 0);
    name_.assign(bytes.begin(), end);
    name_.resize(std::min(name_.size(), kSimNameLimit));
}

void SimBox::SaveToSlot(std::uint8_t slot)
{
    if (slot == 1 || slot == 2) {
        slots_[slot - 1] = status_;
    }
}

std::vector<std::uint8_t> SimBox::StatusReply() const
{
    using R = varnel::StatusReply;
    std::array<std::uint8_t, kReplyAreaSize> report{};  // report id at byte 0, left out below
    std::copy(kRequestHeader.begin(), kRequestHeader.end(), report.begin());
    report[R::kCodeOffset] = config_.family == kFamilyKv4410 ? R::kKv4410Code : R::kKv5820Code;
    std::copy(status_.begin(), status_.end(), report.begin() + R::kStatusOffset);
    report[R::kNameMarkOffset] = R::kNameMark;
    std::copy(name_.begin(), name_.end(), report.begin() + R::kNameOffset);
    report[R::kNameOffset + name_.size()] = R::kNameMark;
    return {report.begin() + 1, report.end()};
}

}  // namespace varnel::sim
