#include "link/report_frame.h"

#include <algorithm>
#include <initializer_list>

namespace varnel {

namespace {

constexpr std::uint8_t kKv4410NameCode = 0x5A;
constexpr std::uint8_t kKv4410ApplyCode = 0x5B;
// KV5820 requests carry these two bytes after the first code byte.
constexpr std::uint8_t kKv5820Tag1 = 0xC9;
constexpr std::uint8_t kKv5820Tag2 = 0xF0;
// KV5820 data blocks: 0x8A 0xF9, length + 4, 0x09, block kind.
constexpr std::uint8_t kKv5820BlockCode = 0x8A;
constexpr std::uint8_t kKv5820BlockTag = 0xF9;
constexpr std::uint8_t kKv5820BlockFlag = 0x09;
constexpr std::uint8_t kKv5820NameBlock = 0x8A;
constexpr std::uint8_t kKv5820SettingsBlock = 0x8B;

// Header and zero-filled body; the caller writes the body, then Seal().
void Open(ReportFrame& frame)
{
    frame.fill(0);
    const std::initializer_list<std::uint8_t> header{0x00, kFrameMagic1, kFrameMagic2, 0x14, 0x02, 0x81, 0x01, 0x03};
    std::copy(header.begin(), header.end(), frame.begin());
}

std::uint16_t Seal(ReportFrame& frame)
{
    const std::uint16_t sum = FrameChecksum(frame);
    frame[kFrameChecksumOffset] = static_cast<std::uint8_t>(sum & 0xFF);
    frame[kFrameChecksumOffset + 1] = static_cast<std::uint8_t>(sum >> 8);
    frame[kFrameTrailerOffset] = kFrameTrailer;
    return static_cast<std::uint16_t>(kFrameLength);
}

void Put(ReportFrame& frame, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Copies at most `limit` name bytes to `offset`, keeping a closing zero, and
// returns the count copied.
std::uint8_t PutName(ReportFrame& frame, std::size_t offset, std::span<const std::uint8_t> name, std::size_t limit)
{
    const std::size_t count = std::min(name.size(), limit);
    std::copy_n(name.begin(), count, frame.begin() + static_cast<std::ptrdiff_t>(offset));
    if (count < name.size()) {
        frame[offset + count - 1] = 0;
    }
    return static_cast<std::uint8_t>(count);
}

}  // namespace

std::uint16_t FrameChecksum(const ReportFrame& frame)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < kFrameChecksumOffset; ++i) {
        sum = static_cast<std::uint16_t>(sum + frame[i]);
    }
    return sum;
}

std::uint16_t BuildKv4410ParameterFrame(ReportFrame& frame, std::uint8_t code, std::uint8_t value)
{
    Open(frame);
    Put(frame, kFrameBodyOffset, {code, value});
    return Seal(frame);
}

std::uint16_t BuildKv5820ParameterFrame(ReportFrame& frame, std::uint8_t code, std::uint8_t value)
{
    Open(frame);
    Put(frame, kFrameBodyOffset, {code, kKv5820Tag1, kKv5820Tag2, code, value});
    return Seal(frame);
}

std::uint16_t BuildKv4410NameFrame(ReportFrame& frame, std::span<const std::uint8_t> name)
{
    Open(frame);
    const std::uint8_t count = PutName(frame, kFrameBodyOffset + 2, name, kKv4410NameFrameLimit);
    Put(frame, kFrameBodyOffset, {kKv4410NameCode, count});
    return Seal(frame);
}

std::uint16_t BuildKv5820NameFrame(ReportFrame& frame, std::span<const std::uint8_t> name)
{
    Open(frame);
    const std::uint8_t count = PutName(frame, kFrameBodyOffset + 5, name, kKv5820NameFrameLimit);
    Put(frame, kFrameBodyOffset,
        {kKv5820BlockCode, kKv5820BlockTag, static_cast<std::uint8_t>(count + 4), kKv5820BlockFlag, kKv5820NameBlock});
    return Seal(frame);
}

std::uint16_t BuildKv4410ApplyFrame(ReportFrame& frame, const SettingsSet& settings)
{
    Open(frame);
    Put(frame, kFrameBodyOffset, {kKv4410ApplyCode, static_cast<std::uint8_t>(kSettingsSetSize)});
    std::copy(settings.begin(), settings.end(), frame.begin() + kFrameBodyOffset + 2);
    return Seal(frame);
}

std::uint16_t BuildKv5820ApplyFrame(ReportFrame& frame, const SettingsSet& settings)
{
    Open(frame);
    Put(frame, kFrameBodyOffset,
        {kKv5820BlockCode, kKv5820BlockTag, static_cast<std::uint8_t>(kSettingsSetSize + 4), kKv5820BlockFlag,
         kKv5820SettingsBlock});
    std::copy(settings.begin(), settings.end(), frame.begin() + kFrameBodyOffset + 5);
    return Seal(frame);
}

}  // namespace varnel
